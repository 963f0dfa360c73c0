// The fiscal ledger: receipts, cash movements and shift reports of the simulated cash core.
//
// Each operation first checks the whole request, then changes the cash box, its shift totals and the document
// table inside one transaction, so the totals of a shift are always the sum of its documents.
#include "simulator/service.h"

#include <QCryptographicHash>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>

namespace vantorix::sim {

namespace {

// These values are also array indices: nonNullable, perOperation and the report loops all index
// arrays of four by them, and checkReceipt limits the request's operation to kBuy through
// kSellReturn.
enum Operation { kBuy = 0, kBuyReturn = 1, kSell = 2, kSellReturn = 3 };
// readPosition reads a type from 0 to kStornoDiscount but accepts only kCommodity. kDiscount and
// kMarkup are what receiptBody writes for a position's own modifier.
enum ItemType { kCommodity = 1, kMarkup = 3, kDiscount = 5, kStornoDiscount = 6 };
// Stored with each document by insertDocument, to tell receipts, cash placements and reports
// apart.
enum DocumentKind { kTicketDocument = 1, kPlacementDocument = 2, kReportDocument = 3 };
// kReportOperators turns the sections list into per-cashier lines. Only kReportZ closes the shift.
enum ReportType { kReportZ = 0, kReportX = 1, kReportSections = 2, kReportOperators = 3 };
// Cash is the only payment type that may go above the total and give change.
constexpr int kPaymentCash = 0;
constexpr int kPaymentTypes = 5; // Service::reportBody counts as many

// Money comes in for sales and returned purchases, goes out for purchases and returned sales.
int cashDirection(int operation) {
    // A sale of 500 tiyn adds 500 to the drawer, and a purchase takes 500 out. tradeOperation and
    // ticketOperationsJson multiply by this sign.
    return (operation == kSell || operation == kBuyReturn) ? 1 : -1;
}

// Amounts are computed as the receipt page computes them: each as the request wrote it, to four decimals (sums and
// differences exact, a contained tax rounded to four decimals, ties to even), and in tiyn only where the cash core
// states an amount, rounded as the page shows it (a half tiyn away from zero). 0.5 × 2.01 = 1.005 is charged 1.01,
// as the page showed it.
struct Tax {
    // 12 percent is 12000 here. readTaxes converts the request's percent and accepts only the
    // service's rates.
    std::int64_t percent = 0; // thousandths of a percent
    // The VAT contained in the owner's exact amount, in tiyn, from containedTax.
    Tiyn sum = 0;
    // The tiyn amount the tax was taken on. The tax report shows turnover minus sum as the
    // turnover without tax.
    Tiyn turnover = 0;
};

// One commodity line after every check. Its amounts stay as Money at four decimals; only charged
// and the tax sums are in tiyn.
struct Position {
    Json commodity; // the request's commodity, for the texts passed through
    // Never empty. It keys the shift's section totals.
    std::string section;
    std::int64_t quantity = 0; // thousandths
    Money price;
    Money sum;
    // readPosition keeps the discount no larger than sum. readModifiers keeps at most one of
    // discount and markup above zero.
    Money discount;
    Money markup;
    std::string discountName;
    std::string markupName;
    std::vector<Tax> taxes;
    Money receiptShare; // this position's part of the receipt's markup (above 0) or discount (below 0)
    Tiyn charged = 0;   // its part of the receipt's total in tiyn; the parts add up to the total
    // After the position's own modifier.
    Money net() const { return sum - discount + markup; }
    // What the buyer pays for the position: after its own modifier and its part of the receipt's.
    Money amount() const { return net() + receiptShare; }
};

// A discount or markup as the request names it. Its sum is never negative once readModifiers has
// accepted it.
struct Modifier {
    std::string name;
    Money sum;
};

// Reads both objects of one owner, a position or the receipt's amounts. It refuses a negative sum
// on either, and it refuses both above zero at once, so at most one of them applies.
std::pair<Modifier, Modifier> readModifiers(const Json& owner) {
    const Json& d = readObject(owner, "discount");
    const Json& m = readObject(owner, "markup");
    Modifier discount{readText(d, "name"), readAmount(d, "sum")};
    Modifier markup{readText(m, "name"), readAmount(m, "sum")};
    if (discount.sum < Money())
        refuse(code::kDiscountNegative, "negative discount");
    if (markup.sum < Money())
        refuse(code::kMarkupNegative, "negative markup");
    if (discount.sum > Money() && markup.sum > Money())
        refuse(code::kDiscountAndMarkup, "discount and markup together");
    return {discount, markup};
}

// VAT contained in an amount: amount × p / (100 + p), p in thousandths of a percent; to four decimals as the page
// computes it, then in tiyn.
Tiyn containedTax(Money amount, std::int64_t percent) {
    // Example: 112.0000 at 12 percent (percent 12000) gives 112 × 12000 / 112000 = 12.0000, which
    // is 1200 tiyn.
    return toTiyn(scaled(amount, percent, 100000 + percent));
}

// The taxes an owner names, without their sums yet: the cash core computes them.
std::vector<Tax> readTaxes(const Json& owner, const std::vector<std::int64_t>& acceptedRates) {
    // Each entry is checked in turn: percent from 0 to 100, a rate the cash core applies, and no
    // rate named twice.
    std::vector<Tax> taxes;
    for (const auto& entry : readArray(owner, "taxes")) {
        if (!entry.is_object())
            throwBadMember("taxes", "an array of objects");
        const Money percent = readAmount(entry, "percent");
        if (percent < Money() || percent > Money::fromUnits(100 * Money::kScale))
            refuse(code::kInvalidFields, "tax percent out of range");
        Tax tax;
        // Money keeps kScale units per whole, so dividing by kScale/1000 gives thousandths of a
        // percent: 12 percent becomes 12000.
        tax.percent = divideRoundingAwayFromZero(percent.units(), Money::kScale / 1000);
        // acceptedRates is the service's m_vatRates, compared in the same thousandths.
        if (std::find(acceptedRates.begin(), acceptedRates.end(), tax.percent) == acceptedRates.end())
            refuse(code::kTaxationTypeIncorrect, "a VAT rate this cash core does not apply");
        // The check is quadratic, but an owner names only a few taxes.
        for (const auto& other : taxes)
            if (other.percent == tax.percent)
                refuse(code::kTaxPercentTwice, "the same tax percent twice");
        taxes.push_back(tax);
    }
    return taxes;
}

// Every tax of one owner gets the same tiyn turnover, and its sum is taken from the exact Money
// amount, not from the rounded turnover.
void setTaxes(std::vector<Tax>& taxes, Money amount, Tiyn turnover) {
    for (Tax& t : taxes) {
        t.turnover = turnover;
        t.sum = containedTax(amount, t.percent);
    }
}

// Checks one request item and turns it into a Position. Any failure refuses the whole receipt
// before anything is recorded.
Position readPosition(const Json& item, const std::vector<std::int64_t>& acceptedRates) {
    if (!item.is_object())
        throwBadMember("items", "an array of objects");
    // The type must be an integer from 0 to kStornoDiscount to be read at all, and only a
    // commodity gets past this check.
    if (readInteger(item, "type", 0, kStornoDiscount) != kCommodity)
        refuse(code::kUnknownItemType, "only commodity positions are accepted");
    Position p;
    const Json& c = readObject(item, "commodity");
    p.commodity = c;
    p.section = readText(c, "section_code");
    if (p.section.empty())
        refuse(code::kSectionCodeEmpty, "no section");
    if (readText(c, "measure_unit_code").empty())
        refuse(code::kMeasureUnitEmpty, "no unit of measure");
    // The values are thrown away. commodityJson reads these texts again from the stored commodity,
    // so reading them here makes any readText failure happen during the checks, before the
    // transaction.
    readText(c, "name"), readText(c, "barcode"), readText(c, "excise_stamp");
    readText(c, "physical_label"), readText(c, "product_id");
    const Money quantity = readAmount(c, "quantity");
    if (quantity < Money())
        refuse(code::kQuantityNegative, "negative quantity");
    // Thousandths, rounded away from zero as divideRoundingAwayFromZero does. A quantity of 1.5
    // becomes 1500.
    p.quantity = divideRoundingAwayFromZero(quantity.units(), Money::kScale / 1000);
    // A quantity that comes out as zero is refused. The upper bound keeps the count of thousandths
    // within an unsigned 32-bit value.
    if (p.quantity <= 0 || p.quantity > std::int64_t(UINT32_MAX))
        refuse(code::kInvalidFields, "quantity out of range");
    p.price = readAmount(c, "price");
    p.sum = readAmount(c, "sum");
    if (p.price < Money() || p.sum < Money())
        refuse(code::kInvalidFields, "negative price or sum");
    // The sum is price times quantity; a tiyn of slack covers a sender that rounds the product to the tiyn.
    const __int128 product = __int128(p.price.units()) * quantity.units();
    const __int128 stated = __int128(p.sum.units()) * Money::kScale;
    // One hundredth of a whole in the same squared scale, that is one tiyn. Price 0.5 by quantity
    // 2.01 gives 1.005, so a stated sum of 1.01 is 0.005 off and accepted.
    const __int128 slack = __int128(Money::kScale / 100) * Money::kScale;
    if (product - stated > slack || stated - product > slack)
        refuse(code::kInvalidFields, "sum is not price times quantity");
    auto [discount, markup] = readModifiers(item);
    // A markup has no such bound. A discount equal to the sum leaves the position at zero.
    if (discount.sum > p.sum)
        refuse(code::kDiscountGreaterThanTotal, "discount above the position sum");
    p.discount = discount.sum;
    p.markup = markup.sum;
    p.discountName = discount.name;
    p.markupName = markup.name;
    p.taxes = readTaxes(c, acceptedRates);
    return p;
}

// Splits `amount` (whole tiyn or ten-thousandths) in proportion to `weights` without losing a unit: each share is
// rounded towards zero, and the units left over go one each to the shares with the largest remainders (the earlier
// position on a tie), so the shares add up to the amount exactly. Without any weight the amount is split evenly.
std::vector<std::int64_t> largestRemainderShares(std::int64_t amount, const std::vector<std::int64_t>& weights) {
    // Example: 10 over weights 1, 1, 1 gives 3 each with remainder 1 each. The one unit left goes
    // to the first position on the tie, so the shares are 4, 3, 3. Example: -5 over weights 3 and
    // 1 splits 5 into 3 (remainder 3) and 1 (remainder 1). The spare unit goes to the first,
    // giving 4 and 1, and the signs are flipped to -4 and -1.
    std::vector<std::int64_t> shares(weights.size(), 0);
    if (weights.empty() || amount == 0)
        return shares;
    __int128 total = 0;
    for (std::int64_t w : weights)
        total += w;
    // When the weights add up to zero or less, each weight counts as 1, so five units over two
    // zero-weight positions become 3 and 2.
    const bool even = total <= 0;
    if (even)
        total = __int128(weights.size());
    // The absolute value is split and the sign is put back at the end, so rounding towards zero
    // works the same for a markup and for a discount.
    const std::int64_t magnitude = amount < 0 ? -amount : amount;
    std::vector<__int128> remainders(weights.size());
    std::int64_t given = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        const __int128 exact = __int128(magnitude) * (even ? 1 : weights[i]);
        shares[i] = std::int64_t(exact / total);
        remainders[i] = exact % total;
        given += shares[i];
    }
    std::vector<size_t> order(weights.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return remainders[a] > remainders[b]; });
    // With weights that are not negative, the units left over equal the remainders' sum divided by
    // the total. That is fewer than the number of weights, so k stays in range.
    for (size_t k = 0; given < magnitude; ++k, ++given)
        shares[order[k]] += 1;
    if (amount < 0)
        for (std::int64_t& share : shares)
            share = -share;
    return shares;
}

// Spreads the receipt's markup or discount over its positions by their amounts, so that sections and taxes are
// counted on what was paid: the taxes on each position's exact amount, the sections on its part of the total in
// tiyn, so that they add up to the total the receipt states.
void spreadReceiptModifier(std::vector<Position>& positions, Money markupLessDiscount, Tiyn total) {
    // Example: nets of 3.0000 and 1.0000 with a receipt discount of 1.0000 get shares of -0.7500
    // and -0.2500, which leaves amounts of 2.2500 and 0.7500. The 300-tiyn total is then split 225
    // and 75.
    std::vector<std::int64_t> weights;
    for (const auto& p : positions)
        weights.push_back(p.net().units());
    // The first split works in ten-thousandths of the receipt's markup minus discount, weighted by
    // each position's net after its own modifier.
    const std::vector<std::int64_t> shares = largestRemainderShares(markupLessDiscount.units(), weights);
    std::vector<std::int64_t> amounts;
    for (size_t i = 0; i < positions.size(); ++i) {
        positions[i].receiptShare = Money::fromUnits(shares[i]);
        amounts.push_back(positions[i].amount().units());
    }
    // The second split divides the receipt's tiyn total by the amounts found above, so the charged
    // parts add up to exactly r.total.
    const std::vector<std::int64_t> charged = largestRemainderShares(total, amounts);
    for (size_t i = 0; i < positions.size(); ++i) {
        Position& p = positions[i];
        p.charged = charged[i];
        // The taxes are taken on the exact amount, and the turnover is the rounded part of the
        // total.
        setTaxes(p.taxes, p.amount(), p.charged);
    }
}

// Every tax is written as included in the total sum, since containedTax takes it out of an amount
// that already holds it.
Json taxesJson(const std::vector<Tax>& taxes) {
    Json list = Json::array();
    for (const auto& t : taxes)
        list.push_back({{"percent", t.percent}, {"sum", money(t.sum)}, {"is_in_total_sum", true}});
    return list;
}

// Modifiers are written with empty taxesList and auxiliaryList, whatever the request held for
// them.
Json modifierJson(const std::string& name, Tiyn sum) {
    return {{"name", name}, {"sum", money(sum)}, {"taxesList", Json::array()}, {"auxiliaryList", Json::array()}};
}

// The price and sum are rounded to tiyn only here. The texts come back from the request's
// commodity, and code is always 0.
Json commodityJson(const Position& p) {
    const Json& c = p.commodity;
    Json j = Json::object();
    j["code"] = 0;
    j["name"] = readText(c, "name");
    j["section_code"] = p.section;
    // In thousandths, as stored: 1.5 is written as 1500.
    j["quantity"] = p.quantity;
    j["price"] = money(toTiyn(p.price));
    j["sum"] = money(toTiyn(p.sum));
    j["taxesList"] = taxesJson(p.taxes);
    j["excise_stamp"] = readText(c, "excise_stamp");
    j["auxiliaryList"] = Json::array();
    j["physical_label"] = readText(c, "physical_label");
    j["product_id"] = readText(c, "product_id");
    j["barcode"] = readText(c, "barcode");
    j["measure_unit_code"] = readText(c, "measure_unit_code");
    return j;
}

Json operatorMessage(const Operator& who) {
    return {{"code", who.id}, {"name", who.name}};
}

// Depends only on the cash box's ofdId and printedDocumentNumber, so the same pair always gives
// the same ten-digit sign. tradeOperation calls it after raising the printed number.
std::string fiscalSign(const CashBox& box) {
    const std::uint64_t mixed =
        (std::uint64_t(box.ofdId) * 1000003u + std::uint64_t(box.printedDocumentNumber) * 2654435761u) % 10000000000ull;
    // Ten digits plus the terminator fit in 16 bytes.
    char text[16];
    std::snprintf(text, sizeof text, "%010llu", static_cast<unsigned long long>(mixed));
    return text;
}

// Turns tiyn into a decimal text for the QR code: 12345 becomes "123.45" and 7 becomes "0.07".
std::string amountText(Tiyn tiyn) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%02lld", static_cast<long long>(tiyn / 100),
                  static_cast<long long>(std::llabs(tiyn % 100)));
    return text;
}

} // namespace

// Finds the cash box named by kkm_ofd_id and checks that the operator may use it. The checks run
// in order: the box exists, the operator has a role, the operator is an administrator or is bound
// to the box, the box is registered, and it is not blocked. It returns a copy that callers change
// and write back with updateCashBox.
CashBox Service::operableCashBox(const Operator& who, const Json& request) {
    const std::int64_t ofdId = readInteger(request, "kkm_ofd_id", 0, UINT32_MAX);
    std::optional<CashBox> box;
    // An id of 0 is never looked up, so it is refused like an unknown one.
    if (ofdId > 0)
        box = m_store.cashBoxByOfdId(std::uint32_t(ofdId));
    if (!box)
        refuse(code::kInvalidKkmOfdId, "no cash box with this system identifier");
    if (who.role == 0)
        deny(code::kKkmInvalidBindings, "the operator has no role");
    if (who.role != kRoleAdministrator &&
        std::find(who.bindings.begin(), who.bindings.end(), box->id) == who.bindings.end())
        deny(code::kKkmAccessDenied, "the cash box is not bound to the operator");
    if (!box->regInfo.is_object())
        refuse(code::kInvalidKkmOfdId, "the cash box is not registered");
    if (box->isBlocked)
        refuse(code::kKkmIsBlocked, "the fiscal data operator has blocked the cash box");
    return *box;
}

// A shiftState of 1 means open. Opening resets the shift's document number and revenue and records
// nonNullable as the shift's starting sums. The callers run it inside their transaction, before
// they take a document number.
void Service::openShiftIfClosed(CashBox& box, const QDateTime& now) {
    if (box.shiftState == 1)
        return;
    box.shiftState = 1;
    box.shiftOpenDate = dateTimeText(now);
    box.shiftCloseDate.clear();
    box.shiftDocumentNumber = 1;
    box.revenue = 0;
    box.startNonNullable = box.nonNullable;
}

// The frame shared by every answer. body starts empty for the caller to fill, and the VAT
// certificate comes from the box's settings or falls back to an empty, non-printable one.
Json Service::responseFrame(const CashBox& box, const Operator& who, int commandType) const {
    Json j = Json::object();
    j["command_type"] = commandType;
    j["is_offline"] = box.isOffline;
    j["is_invalid_token"] = false;
    j["kkm_local_name"] = box.localName;
    j["operator_name"] = who.name;
    j["fr_shift_number"] = box.frShiftNumber;
    j["shift_document_number"] = box.shiftDocumentNumber;
    j["shift_state"] = box.shiftState;
    j["reg_info"] = box.regInfo;
    const auto vat = box.settings.find("vat_certificate");
    j["vat_certificate"] =
        vat != box.settings.end() ? *vat : Json{{"series", ""}, {"number", ""}, {"is_printable", false}};
    j["body"] = Json::object();
    j["ads_info"] = Json::array();
    return j;
}

namespace {

// What makes two sends "the same operation": the request as the wire model writes it (its amounts as they were
// written), PIN included, hashed so that the ledger keeps no PIN.
std::string requestDigest(const Json& request) {
    // A hex SHA-256 of the request's wire text. Two sends match only if that text is the same byte
    // for byte.
    const std::string text = requestText(request);
    return QCryptographicHash::hash(QByteArrayView(text.data(), qsizetype(text.size())), QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

void checkIdempotencyKey(const std::string& key) {
    // Only bytes from 33 to 126 count, so a space, a control character or any non-ASCII byte makes
    // the key invalid.
    const bool printable = std::all_of(key.begin(), key.end(), [](char c) { return c > ' ' && c < 127; });
    if (key.empty() || key.size() > 255 || !printable)
        refuse(code::kInvalidFields, "an idempotency key is 1 to 255 printable characters");
}

} // namespace

namespace {

// A receipt that passed every check, with what recording and answering need.
struct CheckedReceipt {
    // The request's operation, from kBuy to kSellReturn.
    int operation = 0;
    std::vector<Position> positions;
    Modifier discount;
    Modifier markup;
    Tiyn total = 0;
    std::vector<Tax> receiptTaxes;
    // The sum of every payment of each type in tiyn; a type may appear more than once.
    std::array<Tiyn, kPaymentTypes> paid{};
    // Whether a type appeared at all, so a zero payment still reaches the totals and the answer.
    std::array<bool, kPaymentTypes> present{};
    Tiyn cashNet = 0; // the cash part of the total
    Tiyn taken = 0;   // the cash handed over
    Tiyn change = 0;
    // +1 when cash comes in and -1 when it goes out, from cashDirection.
    int direction = 1;
    // Empty, or up to 12 digits.
    std::string customer;

    // What a payment type counts for: the cash part of the total for cash, the sum paid otherwise.
    Tiyn counted(int type) const { return type == kPaymentCash ? cashNet : paid[size_t(type)]; }
};

// Positions, modifiers and the receipt's total; refuses what the cash core refuses.
void checkPositions(CheckedReceipt& r, const Json& request, const std::vector<std::int64_t>& vatRates) {
    // An absent items member and an empty one are refused with different codes.
    if (!hasMember(request, "items"))
        refuse(code::kItemsListUndefined, "no items");
    const Json& items = readArray(request, "items");
    if (items.empty())
        refuse(code::kItemsListIsEmpty, "no positions");
    // Records whether any position names taxes, so that taxes on both positions and the receipt
    // can be refused at the end.
    bool positionTaxes = false;
    Money positionsNet;
    for (const auto& item : items) {
        r.positions.push_back(readPosition(item, vatRates));
        positionTaxes = positionTaxes || !r.positions.back().taxes.empty();
        positionsNet += r.positions.back().net();
    }
    const Json& amounts = readObject(request, "amounts");
    std::tie(r.discount, r.markup) = readModifiers(amounts);
    // The exact total in Money. It can only go below zero through the receipt's own discount,
    // because each position's net is never negative.
    const Money total = positionsNet - r.discount.sum + r.markup.sum;
    if (total < Money())
        refuse(code::kDiscountGreaterThanTotal, "the discount exceeds the receipt");
    // The tiyn total the cash core states. The positions' charged parts are split from it next.
    r.total = toTiyn(total);
    // Needs r.total, so it comes after the rounding. The receipt's modifier is markup minus
    // discount, which is negative for a discount.
    spreadReceiptModifier(r.positions, r.markup.sum - r.discount.sum, r.total);
    const Money requestedTotal = readAmount(amounts, "total");
    if (requestedTotal < Money())
        refuse(code::kAmountsTotalNegative, "negative total");
    // A tiyn per position and one more of slack, for a sender that rounds each position and the total to the tiyn.
    const Money slack = Money::fromUnits((std::int64_t(r.positions.size()) + 1) * (Money::kScale / 100));
    if (requestedTotal - total > slack || total - requestedTotal > slack)
        refuse(code::kInvalidFields, "the total does not match the positions");
    // The receipt's own taxes are taken on the exact total, with the tiyn total as their turnover.
    r.receiptTaxes = readTaxes(request, vatRates);
    setTaxes(r.receiptTaxes, total, r.total);
    if (positionTaxes && !r.receiptTaxes.empty())
        refuse(code::kItemAndTicketTaxes, "taxes on positions and on the receipt");
}

// Payments against the total and the drawer, and the buyer's number.
void checkPayments(CheckedReceipt& r, const Json& request, const CashBox& box) {
    // The type is 0 (cash) to 4, and its sums are rounded to tiyn before they are added up.
    for (const auto& payment : readArray(request, "payments")) {
        if (!payment.is_object())
            throwBadMember("payments", "an array of objects");
        const std::int64_t type = readInteger(payment, "type", 0, kPaymentTypes - 1);
        const Tiyn sum = toTiyn(readAmount(payment, "sum"));
        if (sum < 0)
            refuse(code::kPaidSumNegative, "negative payment");
        r.paid[size_t(type)] += sum;
        r.present[size_t(type)] = true;
    }
    Tiyn nonCash = 0;
    for (int t = 1; t < kPaymentTypes; ++t)
        nonCash += r.paid[size_t(t)];
    // Non-cash payments may not go above the total, so only cash can give change.
    if (nonCash > r.total)
        refuse(code::kCardSumGreaterThanTotal, "non-cash payments exceed the total");
    if (nonCash + r.paid[kPaymentCash] < r.total)
        refuse(code::kPaidSumLessThanTotal, "the payments do not cover the total");
    // Example: a total of 1000 with 400 by card and 1000 in cash gives cashNet 600, taken 1000 and
    // change 400.
    r.cashNet = r.total - nonCash;
    r.taken = r.paid[kPaymentCash];
    r.change = r.taken - r.cashNet;
    r.direction = cashDirection(r.operation);
    // For a purchase or a returned sale, the drawer must hold the cash part that goes out.
    if (r.direction < 0 && box.cash < r.cashNet)
        refuse(code::kNotEnoughCash, "not enough cash in the drawer");
    r.customer = readText(request, "customer_iin_or_bin");
    // An empty number passes, since all_of is true on an empty string.
    if (r.customer.size() > 12 ||
        !std::all_of(r.customer.begin(), r.customer.end(), [](char c) { return c >= '0' && c <= '9'; }))
        refuse(code::kInvalidFields, "the buyer's number is up to 12 digits");
}

// The order matters: the operation is read first because checkPayments uses it for the direction,
// and payments are checked against the total that checkPositions computes.
CheckedReceipt checkReceipt(const Json& request, const CashBox& box, const std::vector<std::int64_t>& vatRates) {
    CheckedReceipt r;
    r.operation = int(readInteger(request, "operation", kBuy, kSellReturn));
    checkPositions(r, request, vatRates);
    checkPayments(r, request, box);
    return r;
}

// The shift's running totals that the reports are made of.
void addReceiptTotals(Store& store, const CashBox& box, int shift, const Operator& who, const CheckedReceipt& r) {
    const int op = r.operation;
    // The receipt's own modifier counts once, and each position's own modifier is added in the
    // loop.
    Tiyn discounts = toTiyn(r.discount.sum), markups = toTiyn(r.markup.sum);
    // A bool converts to 0 or 1, so each modifier above zero counts once.
    std::int64_t discountCount = r.discount.sum > Money(), markupCount = r.markup.sum > Money();
    for (const auto& p : r.positions) {
        // Sections are counted on the tiyn part each position was charged, so they add up to the
        // receipt's total.
        store.addTotal(box.id, shift, {"section", p.section, op, 1, p.charged, 0});
        for (const auto& t : p.taxes)
            store.addTotal(box.id, shift, {"tax", std::to_string(t.percent), op, 1, t.sum, t.turnover});
        discounts += toTiyn(p.discount);
        markups += toTiyn(p.markup);
        discountCount += p.discount > Money();
        markupCount += p.markup > Money();
    }
    for (const auto& t : r.receiptTaxes)
        store.addTotal(box.id, shift, {"tax", std::to_string(t.percent), op, 1, t.sum, t.turnover});
    // A ticket line's extra is the change, which the report shows as change_sum.
    store.addTotal(box.id, shift, {"ticket", "", op, 1, r.total, r.change});
    store.addTotal(box.id, shift, {"discount", "", op, discountCount, discounts, 0});
    store.addTotal(box.id, shift, {"markup", "", op, markupCount, markups, 0});
    store.addTotal(box.id, shift, {"operator", std::to_string(who.id), op, 1, r.total, 0});
    // Only the types present are counted, and cash counts the cash part of the total rather than
    // what was handed over.
    for (int t = 0; t < kPaymentTypes; ++t)
        if (r.present[size_t(t)])
            store.addTotal(box.id, shift, {"payment", std::to_string(t), op, 1, r.counted(t), 0});
}

// The fiscal message of the receipt as the answer's body carries it.
Json receiptBody(const CheckedReceipt& r, const CashBox& box, const Operator& who, const QDateTime& now,
                 int documentNumber, const std::string& sign) {
    // Each commodity is followed by its own discount or markup item when that is above zero.
    Json itemsList = Json::array();
    for (const auto& p : r.positions) {
        itemsList.push_back({{"type", kCommodity}, {"commodity", commodityJson(p)}});
        if (p.discount > Money())
            itemsList.push_back({{"type", kDiscount}, {"discount", modifierJson(p.discountName, toTiyn(p.discount))}});
        if (p.markup > Money())
            itemsList.push_back({{"type", kMarkup}, {"markup", modifierJson(p.markupName, toTiyn(p.markup))}});
    }
    Json paymentsList = Json::array();
    for (int t = 0; t < kPaymentTypes; ++t)
        if (r.present[size_t(t)])
            paymentsList.push_back({{"type", t}, {"sum", money(r.counted(t))}});
    Json body = Json::object();
    body["operation"] = r.operation;
    body["date_time"] = dateTimeMessage(now);
    body["operator"] = operatorMessage(who);
    body["domain"] = {{"type", 0}};
    body["itemsList"] = std::move(itemsList);
    body["paymentsList"] = std::move(paymentsList);
    body["taxesList"] = taxesJson(r.receiptTaxes);
    body["amounts"] = {{"total", money(r.total)},
                       {"taken", money(r.taken)},
                       {"change", money(r.change)},
                       {"markup", modifierJson(r.markup.name, toTiyn(r.markup.sum))},
                       {"discount", modifierJson(r.discount.name, toTiyn(r.discount.sum))}};
    body["extension_options"] = {{"customer_email", ""}, {"customer_phone", ""}, {"customer_iin_or_bin", r.customer}};
    // 0 for an online box. Offline, the number was already raised by tradeOperation.
    body["offline_ticket_number"] = box.isOffline ? box.offlineTicketNumber : 0;
    // Carries the fiscal sign from fiscalSign.
    body["printed_document_number_old"] = sign;
    body["fr_shift_number"] = box.frShiftNumber;
    body["shift_document_number"] = documentNumber;
    // Already raised for this receipt by tradeOperation.
    body["printed_document_number"] = box.printedDocumentNumber;
    return body;
}

} // namespace

// Without a key it returns nothing and leaves digest empty. With a key it checks the key and
// computes the digest, which the caller stores with the new document. A stored key with the same
// digest replays the stored answer, and one with another digest is refused.
std::optional<Json> Service::keyedAnswer(const std::string* idempotencyKey, const Json& request, std::string& digest) {
    if (!idempotencyKey)
        return std::nullopt;
    checkIdempotencyKey(*idempotencyKey);
    digest = requestDigest(request);
    // Answered before any other check: the operation stands even if the cash box has been blocked since.
    if (const auto stored = m_store.answerByKey(*idempotencyKey)) {
        if (stored->digest != digest)
            refuse(code::kDuplicates, "the idempotency key belongs to another operation");
        return Json::parse(stored->answer);
    }
    return std::nullopt;
}

// Every check runs before the transaction: the replay, the cash box and the whole receipt. Inside
// the transaction, the shift is opened if needed, the counters and money are updated, the totals
// are added, the answer is built, and the box, the document and any key are written before the
// commit.
Json Service::tradeOperation(const Operator& who, const Json& request, const std::string* idempotencyKey) {
    std::string digest;
    if (auto stored = keyedAnswer(idempotencyKey, request, digest))
        return std::move(*stored);
    CashBox box = operableCashBox(who, request);
    const CheckedReceipt receipt = checkReceipt(request, box, m_vatRates);

    // Everything is checked; from here on the operation is recorded.
    const QDateTime now = QDateTime::currentDateTime();
    Transaction tx(m_db);
    openShiftIfClosed(box, now);
    // A post-increment: on a freshly opened shift the receipt is document 1 and the box moves on
    // to 2.
    const int documentNumber = box.shiftDocumentNumber++;
    box.printedDocumentNumber += 1;
    // Offline, receipts are numbered within the offline period until they reach the fiscal data operator.
    if (box.isOffline)
        box.offlineTicketNumber += 1;
    // The drawer changes by the cash part of the total, not by what was taken, since the change
    // goes back out. Taking 1000 for a 600 cash sale adds 600.
    box.cash += receipt.direction * receipt.cashNet;
    box.revenue += receipt.direction * receipt.total;
    // The non-nullable sum of each operation only grows, whatever the direction of the cash.
    box.nonNullable[size_t(receipt.operation)] += receipt.total;
    // Taken before the answer is built; addReceiptTotals and insertDocument both file under this
    // shift.
    const int shift = box.frShiftNumber;
    addReceiptTotals(m_store, box, shift, who, receipt);

    const std::string sign = fiscalSign(box);
    const auto ofd = m_store.ofd(box.ofdUid);
    const std::string ofdUrl = ofd ? ofd->consumerAddress : std::string();
    const std::string rnm = box.regInfo["kkm"].value("fns_kkm_id", "");
    Json answer = Json::object();
    answer["fiscal_id"] = sign;
    // The QR link is the OFD consumer address followed by the sign, the registration number from
    // reg_info, the total and the time. The address is empty when no OFD record is found.
    answer["qr_code"] = ofdUrl + "?i=" + sign + "&f=" + rnm + "&s=" + amountText(receipt.total) +
                        "&t=" + now.toString(QStringLiteral("yyyyMMddTHHmmss")).toStdString();
    answer["ofd_name"] = ofd ? ofd->name : std::string();
    answer["ofd_url"] = ofdUrl;
    // Command type 1 marks a receipt answer.
    Json frame = responseFrame(box, who, 1);
    // The frame carries the box's next number, so it is overwritten with this receipt's number.
    frame["shift_document_number"] = documentNumber;
    frame["body"] = receiptBody(receipt, box, who, now, documentNumber, sign);
    // The frame's keys are merged into the answer and override any key with the same name.
    answer.update(frame);

    m_store.updateCashBox(box);
    const std::int64_t document =
        m_store.insertDocument(box.id, shift, documentNumber, kTicketDocument, receipt.operation, who.id,
                               dateTimeText(now), receipt.total, receipt.direction * receipt.cashNet, wireText(answer));
    if (idempotencyKey)
        m_store.insertOperationKey(*idempotencyKey, digest, document);
    tx.commit();
    return answer;
}

// Operation 0 puts cash into the drawer and 1 takes it out. The checks run before the transaction,
// as in tradeOperation.
Json Service::moneyPlacement(const Operator& who, const Json& request, const std::string* idempotencyKey) {
    std::string digest;
    if (auto stored = keyedAnswer(idempotencyKey, request, digest))
        return std::move(*stored);
    CashBox box = operableCashBox(who, request);
    const std::int64_t operation = readInteger(request, "operation", 0, 1);
    const Tiyn sum = toTiyn(readAmount(request, "sum"));
    // The check runs after rounding to tiyn, so a sum below half a tiyn is refused as well.
    if (sum <= 0)
        refuse(code::kMoneyValueNegative, "the sum must be above zero");
    const bool withdrawal = operation == 1;
    // A withdrawal cannot take more than the drawer holds.
    if (withdrawal && sum > box.cash)
        refuse(code::kNotEnoughCash, "not enough cash in the drawer");

    const QDateTime now = QDateTime::currentDateTime();
    Transaction tx(m_db);
    openShiftIfClosed(box, now);
    const int documentNumber = box.shiftDocumentNumber++;
    box.printedDocumentNumber += 1;
    const Tiyn delta = withdrawal ? -sum : sum;
    box.cash += delta;
    // The placement totals are keyed by operation 0 or 1, which placementsJson reads back.
    m_store.addTotal(box.id, box.frShiftNumber, {"placement", "", int(operation), 1, sum, 0});

    Json body = Json::object();
    body["datetime"] = dateTimeMessage(now);
    body["operation"] = operation;
    body["sum"] = money(sum);
    body["is_offline"] = box.isOffline;
    body["fr_shift_number"] = box.frShiftNumber;
    body["printed_document_number"] = documentNumber;
    body["operator"] = operatorMessage(who);
    // Command type 6 marks a cash placement answer.
    Json answer = responseFrame(box, who, 6);
    answer["shift_document_number"] = documentNumber;
    answer["body"] = std::move(body);

    m_store.updateCashBox(box);
    const std::int64_t document =
        m_store.insertDocument(box.id, box.frShiftNumber, documentNumber, kPlacementDocument, int(operation), who.id,
                               dateTimeText(now), sum, delta, wireText(answer));
    if (idempotencyKey)
        m_store.insertOperationKey(*idempotencyKey, digest, document);
    tx.commit();
    return answer;
}

namespace {

Json operationJson(int operation, std::int64_t count, Tiyn sum) {
    return {{"operation", operation}, {"count", count}, {"sum", money(sum)}};
}

// Always four entries, one per receipt operation in order.
Json nonNullableList(const std::array<Tiyn, 4>& sums) {
    Json list = Json::array();
    for (int op = 0; op < 4; ++op)
        list.push_back({{"operation", op}, {"sum", money(sums[size_t(op)])}});
    return list;
}

} // namespace

namespace {

// The shift's running totals, grouped as the reports read them.
class ShiftTotals {
public:
    // Holds every total line of one shift.
    explicit ShiftTotals(std::vector<TotalLine> lines) : m_lines(std::move(lines)) {}

    // A linear scan, repeated for each dimension a report reads.
    std::vector<TotalLine> select(const std::string& dimension) const {
        std::vector<TotalLine> chosen;
        for (const auto& l : m_lines)
            if (l.dimension == dimension)
                chosen.push_back(l);
        return chosen;
    }
    // Per-operation totals of one dimension, keyed by the line's key.
    std::map<std::string, std::vector<TotalLine>> byKey(const std::string& dimension) const {
        // std::map orders keys as text, so a section "10" comes before "9". The operator and tax
        // groups are re-sorted by number afterwards.
        std::map<std::string, std::vector<TotalLine>> grouped;
        for (const auto& l : select(dimension))
            grouped[l.key].push_back(l);
        return grouped;
    }
    // One line per receipt operation (buy, buy return, sell, sell return); empty lines where none.
    std::array<TotalLine, 4> perOperation(const std::string& dimension) const {
        // Expects at most one line per operation in a dimension; a later line would replace an
        // earlier one. Operations outside 0 to 3 would index past the array.
        std::array<TotalLine, 4> lines{};
        for (const auto& l : select(dimension))
            lines[size_t(l.operation)] = l;
        return lines;
    }

private:
    std::vector<TotalLine> m_lines;
};

// One entry per line of the group, in the order the group holds them.
Json operationsJson(const std::vector<TotalLine>& group) {
    Json ops = Json::array();
    for (const auto& l : group)
        ops.push_back(operationJson(l.operation, l.count, l.sum));
    return ops;
}

// By cashier ("[id] name", in id order) for the cashier report, by section otherwise.
Json sectionsJson(const ShiftTotals& totals, bool byOperator, Store& store) {
    Json sections = Json::array();
    if (!byOperator) {
        for (const auto& [key, group] : totals.byKey("section"))
            sections.push_back({{"section_code", key}, {"operationsList", operationsJson(group)}});
        return sections;
    }
    std::vector<std::pair<std::int64_t, std::vector<TotalLine>>> operators;
    for (auto& [key, group] : totals.byKey("operator"))
        operators.emplace_back(std::stoll(key), group);
    std::sort(operators.begin(), operators.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [id, group] : operators) {
        const auto op = store.operatorById(id);
        sections.push_back({{"section_code", "[" + std::to_string(id) + "] " + (op ? op->name : std::string())},
                            {"operationsList", operationsJson(group)}});
    }
    return sections;
}

// Highest rate first.
Json taxesReportJson(const ShiftTotals& totals) {
    std::vector<std::pair<std::int64_t, std::vector<TotalLine>>> taxGroups;
    for (auto& [key, group] : totals.byKey("tax"))
        taxGroups.emplace_back(std::stoll(key), group);
    // Tax keys are parsed as numbers, so 12000 sorts above 5000 even though it sorts lower as
    // text.
    std::sort(taxGroups.begin(), taxGroups.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    Json taxes = Json::array();
    for (const auto& [percent, group] : taxGroups) {
        Json ops = Json::array();
        for (const auto& l : group)
            ops.push_back({{"operation", l.operation},
                           {"turnover", money(l.extra)},
                           {"sum", money(l.sum)},
                           {"turnover_without_tax", money(l.extra - l.sum)}});
        taxes.push_back({{"percent", percent}, {"operationsList", ops}});
    }
    return taxes;
}

// The receipts of each operation with their payments; adds what each payment type brought in or paid out to
// `paymentTotals`.
Json ticketOperationsJson(const ShiftTotals& totals, std::array<Tiyn, kPaymentTypes>& paymentTotals) {
    // All four operations are listed even with no receipts, using the empty lines perOperation
    // returns.
    const auto tickets = totals.perOperation("ticket");
    const auto discounts = totals.perOperation("discount");
    const auto markups = totals.perOperation("markup");
    std::array<std::array<TotalLine, kPaymentTypes>, 4> payments{};
    for (const auto& l : totals.select("payment"))
        payments[size_t(l.operation)][size_t(std::stoi(l.key))] = l;
    Json ticketOperations = Json::array();
    for (int op = 0; op < 4; ++op) {
        Json paid = Json::array();
        for (int t = 0; t < kPaymentTypes; ++t) {
            const auto& l = payments[size_t(op)][size_t(t)];
            if (l.count == 0)
                continue;
            paid.push_back({{"payment", t}, {"sum", money(l.sum)}, {"count", l.count}});
            // Sales and returned purchases add to a type's total, and purchases and returned sales
            // take from it. zxReport turns these totals into total_payments.
            paymentTotals[size_t(t)] += cashDirection(op) * l.sum;
        }
        const auto& t = tickets[size_t(op)];
        ticketOperations.push_back({{"operation", op},
                                    {"tickets_total_count", t.count},
                                    {"tickets_count", t.count},
                                    {"tickets_sum", money(t.sum)},
                                    {"paymentsList", paid},
                                    {"offline_count", 0},
                                    {"discount_sum", money(discounts[size_t(op)].sum)},
                                    {"markup_sum", money(markups[size_t(op)].sum)},
                                    {"change_sum", money(t.extra)}});
    }
    return ticketOperations;
}

Json placementsJson(const ShiftTotals& totals) {
    // Deposits and withdrawals are always both listed, with zeros where there were none.
    std::array<TotalLine, 2> placements{};
    for (const auto& l : totals.select("placement"))
        placements[size_t(l.operation)] = l;
    Json placementList = Json::array();
    for (int op = 0; op < 2; ++op)
        placementList.push_back({{"operation", op},
                                 {"operations_total_count", placements[size_t(op)].count},
                                 {"operations_count", placements[size_t(op)].count},
                                 {"operations_sum", money(placements[size_t(op)].sum)},
                                 {"offline_count", 0}});
    return placementList;
}

} // namespace

// Only an open shift reads its stored totals; a closed one reports every count and sum as zero.
// paymentTotals collects each payment type's signed totals for the caller.
Json Service::reportBody(const CashBox& box, std::int64_t reportType, const QDateTime& now,
                         std::array<std::int64_t, 5>& paymentTotals) {
    const ShiftTotals totals(box.shiftState == 1 ? m_store.totals(box.id, box.frShiftNumber)
                                                 : std::vector<TotalLine>{});
    const auto tickets = totals.perOperation("ticket");
    const auto discounts = totals.perOperation("discount");
    const auto markups = totals.perOperation("markup");
    Json totalsList = Json::array(), discountsList = Json::array(), markupsList = Json::array();
    for (int op = 0; op < 4; ++op) {
        totalsList.push_back(operationJson(op, tickets[size_t(op)].count, tickets[size_t(op)].sum));
        // Discounts and markups are listed only for operations where their sum is above zero,
        // while totals list all four operations.
        if (discounts[size_t(op)].sum > 0)
            discountsList.push_back(operationJson(op, discounts[size_t(op)].count, discounts[size_t(op)].sum));
        if (markups[size_t(op)].sum > 0)
            markupsList.push_back(operationJson(op, markups[size_t(op)].count, markups[size_t(op)].sum));
    }

    Json report = Json::object();
    report["date_time"] = dateTimeMessage(now);
    report["shift_number"] = box.frShiftNumber;
    report["sectionsList"] = sectionsJson(totals, reportType == kReportOperators, m_store);
    report["operationsList"] = totalsList;
    report["discountsList"] = std::move(discountsList);
    report["markupsList"] = std::move(markupsList);
    // The same list as operationsList.
    report["total_resultList"] = totalsList;
    report["taxesList"] = taxesReportJson(totals);
    // For an open shift this is the sums recorded when it opened; for a closed one it is the
    // current sums.
    report["start_shift_non_nullable_sumsList"] =
        nonNullableList(box.shiftState == 1 ? box.startNonNullable : box.nonNullable);
    report["ticket_operationsList"] = ticketOperationsJson(totals, paymentTotals);
    report["money_placementsList"] = placementsJson(totals);
    report["annulled_tickets"] = {
        {"annulled_tickets_total_count", 0}, {"annulled_tickets_count", 0}, {"annulled_operationsList", Json::array()}};
    // The drawer's cash is not tied to the shift and is never reset by a Z report.
    report["cash_sum"] = money(box.cash);
    report["revenue"] = {{"sum", money(box.revenue)}, {"is_negative", box.revenue < 0}};
    report["non_nullable_sumsList"] = nonNullableList(box.nonNullable);
    // The open time is written only while the shift is open, and the close time only for a Z
    // report.
    if (box.shiftState == 1)
        report["open_shift_time"] = dateTimeMessage(parseDateTimeText(box.shiftOpenDate));
    if (reportType == kReportZ)
        report["close_shift_time"] = dateTimeMessage(now);
    report["checksum"] = "";
    return report;
}

// Builds the report from the shift as it stands. Only a Z report then closes the shift, inside a
// transaction.
Json Service::zxReport(const Operator& who, const Json& request, const std::string* idempotencyKey) {
    std::string digest;
    if (auto stored = keyedAnswer(idempotencyKey, request, digest))
        return std::move(*stored);
    CashBox box = operableCashBox(who, request);
    // Reports need an administrator or a senior cashier, even on a bound cash box.
    if (who.role != kRoleAdministrator && who.role != kRoleSeniorCashier)
        deny(code::kKkmInvalidBindings, "reports need a senior cashier");
    // Read without bounds, so the range is checked right after.
    const std::int64_t reportType = readInteger(request, "report_type");
    if (reportType < kReportZ || reportType > kReportOperators)
        refuse(code::kInvalidReportType, "unknown report type");
    // An X report on a closed shift is allowed and shows an empty shift.
    if (reportType == kReportZ && box.shiftState != 1)
        refuse(code::kOperationFailed, "the shift is already closed");

    const QDateTime now = QDateTime::currentDateTime();
    // Taken before a Z report raises the number, so the Z document is filed under the shift it
    // closes.
    const int shift = box.frShiftNumber;
    std::array<Tiyn, kPaymentTypes> paymentTotals{};
    Json report = reportBody(box, reportType, now, paymentTotals);

    Json answer = Json::object();
    answer["report_type"] = reportType;
    Json totalPayments = Json::array();
    for (Tiyn t : paymentTotals)
        totalPayments.push_back(toTenge(t));
    answer["total_payments"] = std::move(totalPayments);
    // Command type 2 marks a Z report and 3 any other report.
    Json frame = responseFrame(box, who, reportType == kReportZ ? 2 : 3);
    frame["body"] = std::move(report);
    answer.update(frame);

    // The Z report closes the shift; X and the others change nothing.
    if (reportType == kReportZ) {
        Transaction tx(m_db);
        box.shiftState = 0;
        box.shiftCloseDate = dateTimeText(now);
        // The shift is closed under the next number, so the next receipt or placement reopens it
        // through openShiftIfClosed with document 1.
        box.frShiftNumber += 1;
        box.shiftDocumentNumber = 1;
        box.revenue = 0;
        // The frame was built while the shift was open, so the answer's state is corrected to
        // closed.
        answer["shift_state"] = 0;
        m_store.updateCashBox(box);
        // A report document has shift document number 0 and no sums.
        const std::int64_t document = m_store.insertDocument(box.id, shift, 0, kReportDocument, int(reportType), who.id,
                                                             dateTimeText(now), 0, 0, wireText(answer));
        // Only the Z report changes anything; the others are made afresh each time, whatever their key.
        if (idempotencyKey)
            m_store.insertOperationKey(*idempotencyKey, digest, document);
        tx.commit();
    }
    return answer;
}

} // namespace vantorix::sim
