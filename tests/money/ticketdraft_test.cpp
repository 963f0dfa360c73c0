// The receipt arithmetic and the TradeOperation request built from a composed receipt, without any widget.
#include "base/money/ticketdraft.h"

#include "base/model/jsonmapper.h"

#include <gtest/gtest.h>

#include <limits>

using namespace vantorix::receipt;
using vantorix::Money;

namespace {

// Builds a position record the way the editor does, with a fixed section and unit code. The sum
// handed to buildPosition is price × quantity before any modifier. The record keeps that sum,
// while its tax is taken on the amount after the position's own discount or markup.
TSimpleItem position(const QString& name, const char16_t* price, double quantity, int vat = NoVat,
                     int modifierKind = DiscountInTenge, const QString& modifier = {}) {
    PositionInput in;
    in.name = name;
    in.sectionCaption = QStringLiteral("Секция 1");
    in.measureUnitCode = QStringLiteral("796");
    in.price = Money::parseOrZero(QStringView(price));
    in.quantity = quantity;
    in.sum = positionSum(in.price, quantity);
    in.vat = vat;
    in.modifierKind = modifierKind;
    in.modifierText = modifier;
    return buildPosition(in);
}

// Two positions of 300 and 200, a discount of 20 on the first.
TicketDraft example() {
    TicketDraft d;
    d.items = {position(QStringLiteral("Хлеб"), u"300", 1, NoVat, DiscountInTenge, QStringLiteral("20")),
               position(QStringLiteral("Молоко"), u"200", 1)};
    // A receipt modifier of 30 of the default kind. The request test reads it as a discount, so
    // the example pays 300 + 200 − 20 − 30 = 450.
    d.modifierText = QStringLiteral("30");
    d.taxation = Vat12;
    d.kkmOfdId = 100101;
    d.operation = OPERATION_SELL;
    d.pin = QStringLiteral("6183");
    return d;
}

// Amounts are compared in units of 0.0001, so 5000000 units is 500. The VAT is the part contained
// in the total, total × 12 / 112, kept to four decimals: 450 × 12 / 112 = 48.2142857… gives
// 482143.
TEST(TicketTotals, DiscountsMarkupsAndVatAsThePageShowsThem) {
    struct Case {
        const char* what;
        int modifierKind;
        QString modifier;
        int taxation;
        qint64 total, discountLine, markupLine, tax;
    } cases[] = {
        {"receipt discount", DiscountInTenge, QStringLiteral("30"), Vat12, 4500000, 300000, 0, 482143},
        {"receipt markup", MarkupInTenge, QStringLiteral("30"), Vat12, 5100000, 0, 300000, 546429},
        {"discount above the receipt", DiscountInTenge, QStringLiteral("1000"), Vat12, 0, 10000000, 0, 0},
        {"no VAT", DiscountInTenge, QStringLiteral("30"), NoVat, 4500000, 300000, 0, 0},
        {"VAT 0", DiscountInTenge, QStringLiteral("30"), Vat0, 4500000, 300000, 0, 0},
        {"not a number", DiscountInTenge, QStringLiteral("1.2.3"), Vat12, 4800000, 0, 0, 514286},
    };
    // A markup of 30 gives 480 + 30 = 510 and 510 × 12 / 112 = 54.6428…, so 546429. A discount of
    // 1000 floors the total at 0, while discountLine keeps the full 1000. The unparsable "1.2.3"
    // acts as no receipt modifier, leaving 480 and 514286. No VAT and 0 % both give a tax of 0.
    for (const auto& c : cases) {
        TicketDraft d = example();
        d.modifierKind = c.modifierKind;
        d.modifierText = c.modifier;
        d.taxation = c.taxation;
        const TicketTotals t = d.totals();
        // positions sums price × quantity before any modifier, and discounts sums the positions'
        // own discounts, so neither changes from case to case.
        EXPECT_EQ(t.positions.units(), 5000000) << c.what;
        EXPECT_EQ(t.discounts.units(), 200000) << c.what;
        EXPECT_EQ(t.total.units(), c.total) << c.what;
        EXPECT_EQ(t.discountLine.units(), c.discountLine) << c.what;
        EXPECT_EQ(t.markupLine.units(), c.markupLine) << c.what;
        EXPECT_EQ(t.tax.units(), c.tax) << c.what;
    }
}

// 0.335 × 3 = 1.005, that is 10050 units. Without VAT the record carries no tax entry, and without
// a modifier its discount has no name.
TEST(TicketPosition, RecordOfTheEditor) {
    const TSimpleItem plain = position(QStringLiteral("Кофе"), u"0.335", 3);
    EXPECT_EQ(plain.type, ITEM_TYPE_COMMODITY);
    EXPECT_EQ(Money::fromDouble(plain.commodity.sum).units(), 10050);
    EXPECT_TRUE(plain.commodity.taxes.isEmpty());
    EXPECT_TRUE(plain.discount.name.isEmpty());

    // Choosing 0 % still writes exactly one tax entry, with percent and sum 0, marked as contained
    // in the total.
    const TSimpleItem zero = position(QStringLiteral("Кофе"), u"10", 1, Vat0);
    ASSERT_EQ(zero.commodity.taxes.size(), 1);
    EXPECT_EQ(zero.commodity.taxes[0].taxation_type, 101u);
    EXPECT_EQ(zero.commodity.taxes[0].percent, 0);
    EXPECT_EQ(zero.commodity.taxes[0].sum, 0);
    EXPECT_TRUE(zero.commodity.taxes[0].is_in_total_sum);

    // Two at 150 with a markup of 25: the tax is on the 325 paid, 325 × 12 / 112 = 34.82…,
    // unrounded. shownTax on the bare sum of 300 gives 32.142…, shown as 32.14. The markup is
    // named after the position.
    const TSimpleItem vat = position(QStringLiteral("Чай"), u"150", 2, Vat12, MarkupInTenge, QStringLiteral("25"));
    ASSERT_EQ(vat.commodity.taxes.size(), 1);
    EXPECT_EQ(vat.commodity.taxes[0].percent, 12);
    EXPECT_DOUBLE_EQ(vat.commodity.taxes[0].sum, 325.0 * 12 / 112); // on what is paid, unrounded
    EXPECT_EQ(vat.markup.name, QStringLiteral("Наценка на позицию Чай"));
    EXPECT_EQ(vat.markup.sum, 25);
    EXPECT_EQ(vat.discount.sum, 0);
    EXPECT_EQ(shownTax(Money::fromDouble(vat.commodity.sum), Vat12).formatDot(), QStringLiteral("32.14"));
}

// The request's total is 450, and its discount carries only the receipt's own 30, not the
// positions' 20. The receipt-level tax is the unrounded 450 × 12 / 112.
TEST(TicketRequest, FilledAsTheReceiptTableSays) {
    TicketDraft d = example();
    d.cash = QStringLiteral("0");
    d.card = QStringLiteral("200");
    d.mobile = QStringLiteral("250.5");
    const TSimpleTicketRequest r = d.request();
    EXPECT_EQ(r.kkm_ofd_id, 100101u);
    EXPECT_EQ(r.pin, QStringLiteral("6183"));
    EXPECT_EQ(r.operation, OPERATION_SELL);
    EXPECT_FALSE(r.is_printable);
    EXPECT_TRUE(r.customer_iin_or_bin.isEmpty());
    ASSERT_EQ(r.taxes.size(), 1);
    EXPECT_DOUBLE_EQ(r.taxes[0].sum, 450.0 * 12 / 112);
    EXPECT_EQ(r.items.size(), 2);
    EXPECT_EQ(r.amounts.total, 450);
    EXPECT_EQ(r.amounts.discount.name, QStringLiteral("Сумма общей скидки"));
    EXPECT_EQ(r.amounts.discount.sum, 30);
    EXPECT_TRUE(r.amounts.markup.name.isEmpty());
    // Nothing is taken and no change is given, although card and mobile add up to 450.50.
    EXPECT_EQ(r.amounts.taken, 0);
    EXPECT_EQ(r.amounts.change, 0);
    // cash 0 sends nothing; card, then mobile
    ASSERT_EQ(r.payments.size(), 2);
    EXPECT_EQ(r.payments[0].type, PAYMENT_CARD);
    EXPECT_EQ(r.payments[0].sum, 200);
    EXPECT_EQ(r.payments[1].type, PAYMENT_MOBILE);
    EXPECT_EQ(r.payments[1].sum, 250.5);

    // 112 to pay with 12 % VAT carries 12 exactly; no VAT sends an empty array
    TicketDraft small;
    small.items = {position(QStringLiteral("Вода"), u"112", 1)};
    small.taxation = Vat12;
    EXPECT_EQ(small.request().taxes.value(0).sum, 12);
    small.taxation = NoVat;
    EXPECT_TRUE(small.request().taxes.isEmpty());
    // Checked on the written JSON itself, so the taxes key must be present even when its array is
    // empty.
    EXPECT_NE(vantorix::json::write(small.request()).indexOf("\"taxes\":[]"), -1);
}

// A position's VAT is contained in what the buyer pays for it, after its own discount or markup; with one position
// it is the VAT the same rate on the whole receipt gives.
TEST(TicketPosition, VatOnTheAmountAfterItsOwnModifier) {
    const struct {
        const char* what;
        const char16_t* price;
        int modifierKind;
        QString modifier;
        QString receiptModifier;
        double positionTax; // unrounded, as the record carries it
        const char* shownPositionTax;
        qint64 total;
        qint64 receiptTax;
    } cases[] = {
        {"no modifier", u"1000", DiscountInTenge, {}, {}, 1000.0 * 12 / 112, "107.14", 10000000, 1071429},
        {"position discount",
         u"1000",
         DiscountInTenge,
         QStringLiteral("200"),
         {},
         800.0 * 12 / 112,
         "85.71",
         8000000,
         857143},
        {"position markup",
         u"1000",
         MarkupInTenge,
         QStringLiteral("50"),
         {},
         1050.0 * 12 / 112,
         "112.50",
         10500000,
         1125000},
        {"discount above the position", u"100", DiscountInTenge, QStringLiteral("150"), {}, 0, "0.00", 0, 0},
        {"position discount and receipt discount", u"1000", DiscountInTenge, QStringLiteral("200"),
         QStringLiteral("100"), 800.0 * 12 / 112, "85.71", 7000000, 750000},
    };
    // Each case has one position at 12 %. Its tax is on the price after its own modifier: 1000 −
    // 200 = 800 gives 85.714…, shown as 85.71. The receipt's tax also takes the receipt modifier:
    // 800 − 100 = 700 gives exactly 75, 750000 units. A discount of 150 on 100 leaves 0, not a
    // negative amount.
    for (const auto& c : cases) {
        TicketDraft d;
        d.items = {position(QStringLiteral("Сыр"), c.price, 1, Vat12, c.modifierKind, c.modifier)};
        d.taxation = Vat12;
        d.modifierText = c.receiptModifier;
        const TSimpleItem& item = d.items.first();
        ASSERT_EQ(item.commodity.taxes.size(), 1) << c.what;
        EXPECT_DOUBLE_EQ(item.commodity.taxes[0].sum, c.positionTax) << c.what;
        EXPECT_EQ(Money::fromDouble(item.commodity.taxes[0].sum).formatDot(), QString::fromLatin1(c.shownPositionTax))
            << c.what;
        EXPECT_EQ(Money::fromDouble(item.commodity.sum).units(), Money::parseOrZero(QStringView(c.price)).units())
            << c.what << ": the position's sum stays price × quantity";
        const TicketTotals t = d.totals();
        EXPECT_EQ(t.total.units(), c.total) << c.what;
        EXPECT_EQ(t.tax.units(), c.receiptTax) << c.what;
        // The request carries the item record as built, so its tax equals the unrounded position
        // tax.
        EXPECT_DOUBLE_EQ(d.request().items.value(0).commodity.taxes.value(0).sum, c.positionTax) << c.what;
    }
}

// 8.82 at 12 % contains 0.945 exactly: shown 0.95, as the printed receipt rounds it.
TEST(TicketTotals, TieOfTheVatShowsAwayFromZero) {
    TicketDraft d;
    d.items = {position(QStringLiteral("Вода"), u"8.82", 1, Vat12)};
    d.taxation = Vat12;
    // totals keeps the tax to four decimals, 9450 units. Only formatDot rounds the tie, away from
    // zero, to 0.95.
    EXPECT_EQ(d.totals().tax.units(), 9450);
    EXPECT_EQ(d.totals().tax.formatDot(), QStringLiteral("0.95"));
    EXPECT_EQ(shownTax(Money::parseOrZero(u"8.82"), Vat12).formatDot(), QStringLiteral("0.95"));
}

// 10000000 × 1e9 = 1e16 to pay. positionSum must still give a positive amount, and exceedsWire
// flags the input.
TEST(TicketTotals, AmountsBeyondTheWireAreFlaggedNeverWrapped) {
    PositionInput huge;
    huge.name = QStringLiteral("Слиток");
    huge.price = Money::parseOrZero(u"10000000");
    huge.quantity = 1e9;
    huge.sum = positionSum(huge.price, huge.quantity);
    EXPECT_GT(huge.sum, Money()); // no wrap to a negative amount
    EXPECT_TRUE(exceedsWire(huge));

    PositionInput fine = huge;
    fine.quantity = 1;
    fine.sum = positionSum(fine.price, 1);
    EXPECT_FALSE(exceedsWire(fine));
    // A modifier text alone can flag a position whose own sum fits.
    fine.modifierText = QStringLiteral("999999999999999999");
    EXPECT_TRUE(exceedsWire(fine));

    const struct {
        const char* what;
        QList<const char16_t*> prices;
        QString modifier;
        int modifierKind;
        QString cash;
        bool exceeds;
    } cases[] = {
        {"an ordinary receipt", {u"300", u"200"}, QStringLiteral("30"), DiscountInTenge, QStringLiteral("500"), false},
        {"at the limit", {u"549755813887.9999"}, {}, DiscountInTenge, QStringLiteral("1"), false},
        {"two positions beyond it together",
         {u"300000000000", u"300000000000"},
         {},
         DiscountInTenge,
         QStringLiteral("1"),
         true},
        {"a markup on top", {u"549755813887.9999"}, QStringLiteral("1"), MarkupInTenge, QStringLiteral("1"), true},
        {"a discount beyond it", {u"10"}, QStringLiteral("600000000000"), DiscountInTenge, QStringLiteral("1"), true},
        {"a payment beyond it", {u"10"}, {}, DiscountInTenge, QStringLiteral("12345678901234567"), true},
    };
    // 549755813887.9999 is the largest amount that passes. Each of these crosses it: a markup of 1
    // on top of it, two positions of 300000000000 together, a discount of 600000000000, or a cash
    // payment of 12345678901234567. In every case the total stays at or above zero.
    for (const auto& c : cases) {
        TicketDraft d;
        for (const char16_t* price : c.prices)
            d.items.append(position(QStringLiteral("Товар"), price, 1));
        d.modifierText = c.modifier;
        d.modifierKind = c.modifierKind;
        d.cash = c.cash;
        EXPECT_EQ(d.totals().exceedsWire, c.exceeds) << c.what;
        EXPECT_GE(d.totals().total, Money()) << c.what;
    }
}

// The fiscal bodies carry a quantity in thousandths of its unit, in 32 bits: 4 294 967.295 at most.
TEST(TicketPosition, QuantitiesBeyondWhatTheWireCarriesAreFlagged) {
    const struct {
        double quantity;
        bool fits;
    } cases[] = {
        {0, true},
        {0.001, true},
        {4294967.295, true},
        {4294967.2954, true}, // still 4294967295 thousandths
        {4294967.2956, false},
        {4294967.296, false},
        {4294967.3, false}, // a counted unit's box with one decimal
        {999999999, false}, // the top of the quantity box
        {-1, false},
        {std::numeric_limits<double>::quiet_NaN(), false},
        {std::numeric_limits<double>::infinity(), false},
    };
    // 4294967.2954 rounds to 4294967295 thousandths and fits, while 4294967.2956 rounds to
    // 4294967296 and does not. Negatives, NaN and infinity fail.
    for (const auto& c : cases)
        EXPECT_EQ(quantityFitsWire(c.quantity), c.fits) << c.quantity;
    EXPECT_EQ(wireQuantityLimitText(), QStringLiteral("4294967.295"));

    // A quantity beyond it makes the position and the receipt unsendable, however small the amounts.
    PositionInput in;
    in.name = QStringLiteral("Гвозди");
    in.price = Money::parseOrZero(u"0.0001");
    in.quantity = 4294967.296;
    // 0.0001 × 4294967.296 = 429.4967296, an amount that fits, so only the quantity flags the
    // position and the receipt.
    in.sum = positionSum(in.price, in.quantity);
    ASSERT_TRUE(in.sum.fitsWire());
    EXPECT_TRUE(exceedsWire(in));
    TicketDraft d;
    d.items = {buildPosition(in)};
    d.cash = QStringLiteral("1000");
    EXPECT_TRUE(d.totals().exceedsWire);
    // One thousandth less brings the quantity within the limit. The receipt's item is rebuilt,
    // since the earlier record does not follow changes to `in`.
    in.quantity = 4294967.295;
    d.items = {buildPosition(in)};
    EXPECT_FALSE(exceedsWire(in));
    EXPECT_FALSE(d.totals().exceedsWire);
}

// A quantity shows at least two decimals, and more when it has them, with the locale's separator:
// 2 gives 2.00, and 0.125 gives 0.125 or 0,125.
TEST(TicketPosition, QuantityShownWithTheDecimalsItHas) {
    const QLocale comma(QLocale::Russian, QLocale::Russia);
    EXPECT_EQ(shownQuantity(2, QLocale::c()), QStringLiteral("2.00"));
    EXPECT_EQ(shownQuantity(1.5, QLocale::c()), QStringLiteral("1.50"));
    EXPECT_EQ(shownQuantity(0.125, QLocale::c()), QStringLiteral("0.125"));
    EXPECT_EQ(shownQuantity(0.125, comma), QStringLiteral("0,125"));
    EXPECT_EQ(shownQuantity(1000.001, QLocale::c()), QStringLiteral("1000.001"));
}

} // namespace

// Rates taken from the settings: the entries follow the list, and every rate is computed as 12 % is.
TEST(VatRates, EntriesAndAmountsFollowTheConfiguredRates) {
    // The entries are "no VAT", "0 %", then one per configured rate in list order. A rate's choice
    // is FirstVatRate plus its place in the list.
    EXPECT_EQ(vatEntries(standardVatRates()),
              (QStringList{QStringLiteral("Без НДС"), QStringLiteral("НДС 0%"), QStringLiteral("НДС 12%")}));
    const QList<int> rates{16, 12};
    EXPECT_EQ(vatEntries(rates), (QStringList{QStringLiteral("Без НДС"), QStringLiteral("НДС 0%"),
                                              QStringLiteral("НДС 16%"), QStringLiteral("НДС 12%")}));
    // vatPercentOf maps a choice to a percent: no VAT, negative choices and choices past the list
    // give nothing. vatChoiceOf goes the other way and gives -1 for a rate not on the list.
    EXPECT_EQ(vatPercentOf(NoVat, rates), std::nullopt);
    EXPECT_EQ(vatPercentOf(-1, rates), std::nullopt);
    EXPECT_EQ(vatPercentOf(Vat0, rates), 0);
    EXPECT_EQ(vatPercentOf(FirstVatRate, rates), 16);
    EXPECT_EQ(vatPercentOf(FirstVatRate + 1, rates), 12);
    EXPECT_EQ(vatPercentOf(FirstVatRate + 2, rates), std::nullopt);
    EXPECT_EQ(vatChoiceOf(12, rates), FirstVatRate + 1);
    EXPECT_EQ(vatChoiceOf(0, rates), Vat0);
    EXPECT_EQ(vatChoiceOf(5, rates), -1);

    // 116 to pay at 16 % contains 16; 450 contains 62.0689655… shown as 62.07 (the same rounding as 12 %)
    PositionInput in;
    in.name = QStringLiteral("Сахар");
    in.price = Money::parseOrZero(u"116");
    in.quantity = 1;
    in.sum = positionSum(in.price, 1);
    in.vat = FirstVatRate;
    in.vatRates = rates;
    const TSimpleItem item = buildPosition(in);
    ASSERT_EQ(item.commodity.taxes.size(), 1);
    EXPECT_EQ(item.commodity.taxes[0].percent, 16);
    EXPECT_DOUBLE_EQ(item.commodity.taxes[0].sum, 16);

    TicketDraft d = example();
    d.vatRates = rates;
    d.taxation = FirstVatRate;
    // 450 × 16 / 116 = 62.0689655… kept to four decimals is 620690 units, while the request
    // carries the unrounded quotient. The second rate, 12, gives the 482143 of the first test.
    EXPECT_EQ(d.totals().tax.units(), 620690);
    const TSimpleTicketRequest r = d.request();
    ASSERT_EQ(r.taxes.size(), 1);
    EXPECT_EQ(r.taxes[0].percent, 16);
    EXPECT_DOUBLE_EQ(r.taxes[0].sum, 450.0 * 16 / 116);
    d.taxation = FirstVatRate + 1;
    EXPECT_EQ(d.totals().tax.units(), 482143);
}
