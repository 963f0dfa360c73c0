// What has been taken back against a kept sale or purchase receipt, from the returns the journal names it in, and
// which positions of a return about to be issued would take back more than the receipt sold.
//
//     const Result<ReturnSummary> summary = summarize(original.request, journal.returnsOf(original.row.fiscalNumber));
//     summary->amount;                                       // hundredths of a tenge, all returns together
//     for (const ReturnedPosition& p : overReturned(*summary, returnItems)) ...  // ask before sending
//
// A position is the same goods when its name and price agree: a return's rows come from the receipt's own, and a
// row renamed or repriced on the way is no longer what was sold.
#pragma once

#include "base/journal/journal.h"
#include "base/model/operationrecords.h"

#include <QList>
#include <QString>

namespace vantorix::journal {

struct ReturnedPosition {
    QString name;
    double price = 0;
    QString unitCode;    // the unit it was sold in (measure_unit_code), for showing its quantities
    double sold = 0;     // by the original receipt (0: not on it)
    double returned = 0; // by the returns so far (or with the return in question, from overReturned)
};

struct ReturnSummary {
    int returns = 0;
    qint64 amount = 0;                 // hundredths of a tenge
    QList<ReturnedPosition> positions; // the original's, in its order, then goods it never had
};

// Fails when the original request cannot be read; a return whose request cannot be read counts by its amount alone.
Result<ReturnSummary> summarize(const QByteArray& originalRequest, const QList<Record>& returns);

// The positions that `items` (a return being composed) would take back beyond what was sold, together with what
// the summary's returns took already; `returned` then includes `items`.
QList<ReturnedPosition> overReturned(const ReturnSummary& summary, const QList<TSimpleItem>& items);

} // namespace vantorix::journal
