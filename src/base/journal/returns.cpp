/*
 * Tallies what a receipt sold and what its returns took back, keyed by goods, and finds the
 * positions where a return being composed would take back more than was sold. summarize decodes
 * the original request's items into sold quantities, then each return's items into returned
 * quantities. Both go through count, which finds or appends a position and adds in thousandths.
 * overReturned works on a copy of the summary's positions, adds the new items as returned and
 * keeps only those of this return whose returned total passes the sold one.
 */
#include "base/journal/returns.h"

#include "base/model/jsonmapper.h"
#include "base/money/money.h"

#include <algorithm>
#include <cmath>

namespace vantorix::journal {

namespace {

// Quantities are typed with three decimals at most: compared in thousandths, a sum of returns of 0.1 each reaches
// a sold 0.3 exactly.
qint64 thousandths(double quantity) {
    // llround removes binary error, so 0.1 * 1000 gives exactly 100 and a sold 0.3 gives exactly
    // 300.
    return qint64(std::llround(quantity * 1000));
}

bool sameGoods(const ReturnedPosition& position, const TSimpleCommodity& commodity) {
    // Prices are compared in Money units rather than as raw doubles.
    return position.name == commodity.name &&
           Money::fromDouble(position.price).units() == Money::fromDouble(commodity.price).units();
}

ReturnedPosition& positionOf(QList<ReturnedPosition>& positions, const TSimpleCommodity& commodity) {
    for (ReturnedPosition& position : positions)
        if (sameGoods(position, commodity))
            return position;
    // Goods not yet seen are appended with sold and returned at 0, so a returned item that the
    // original lacks shows sold 0.
    positions.append({.name = commodity.name, .price = commodity.price, .unitCode = commodity.measure_unit_code});
    return positions.last();
}

// Adds the quantities of `items` to `field` (sold or returned) of their positions.
void count(QList<ReturnedPosition>& positions, const QList<TSimpleItem>& items, double ReturnedPosition::*field) {
    for (const TSimpleItem& item : items) {
        ReturnedPosition& position = positionOf(positions, item.commodity);
        // Adding in thousandths and dividing once keeps the stored double at its three-decimal
        // value: 0.2 + 0.1 becomes (200 + 100) / 1000 = 0.3, not 0.30000000000000004.
        position.*field = double(thousandths(position.*field) + thousandths(item.commodity.quantity)) / 1000;
    }
}

} // namespace

Result<ReturnSummary> summarize(const QByteArray& originalRequest, const QList<Record>& returns) {
    ReturnSummary summary;
    try {
        count(summary.positions, json::decode<TSimpleTicketRequest>(json::parse(originalRequest)).items,
              &ReturnedPosition::sold);
    } catch (const json::Error& error) {
        return Result<ReturnSummary>::failed(QString::fromUtf8(error.what()));
    }
    for (const Record& record : returns) {
        ++summary.returns;
        summary.amount += record.row.total;
        try {
            count(summary.positions, json::decode<TSimpleTicketRequest>(json::parse(record.request)).items,
                  &ReturnedPosition::returned);
        } catch (const json::Error&) {
            // Its amount is known from the row; its goods are not.
        }
    }
    return {std::move(summary), {}};
}

QList<ReturnedPosition> overReturned(const ReturnSummary& summary, const QList<TSimpleItem>& items) {
    QList<ReturnedPosition> positions = summary.positions;
    count(positions, items, &ReturnedPosition::returned);
    QList<ReturnedPosition> beyond;
    for (const ReturnedPosition& position : positions) {
        const bool inThisReturn = std::any_of(items.begin(), items.end(), [&position](const TSimpleItem& item) {
            return sameGoods(position, item.commodity);
        });
        // Goods already over-returned by earlier returns but absent from `items` are not reported.
        if (inThisReturn && thousandths(position.returned) > thousandths(position.sold))
            beyond.append(position);
    }
    return beyond;
}

} // namespace vantorix::journal
