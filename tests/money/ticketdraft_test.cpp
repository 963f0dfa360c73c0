// The receipt arithmetic and the TradeOperation request built from a composed receipt, without any widget.
#include "base/money/ticketdraft.h"

#include "base/model/jsonmapper.h"

#include <gtest/gtest.h>

using namespace vantorix::receipt;
using vantorix::Money;

namespace {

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
    d.modifierText = QStringLiteral("30");
    d.taxation = Vat12;
    d.kkmOfdId = 100101;
    d.operation = OPERATION_SELL;
    d.pin = QStringLiteral("6183");
    return d;
}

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
    for (const auto& c : cases) {
        TicketDraft d = example();
        d.modifierKind = c.modifierKind;
        d.modifierText = c.modifier;
        d.taxation = c.taxation;
        const TicketTotals t = d.totals();
        EXPECT_EQ(t.positions.units(), 5000000) << c.what;
        EXPECT_EQ(t.discounts.units(), 200000) << c.what;
        EXPECT_EQ(t.total.units(), c.total) << c.what;
        EXPECT_EQ(t.discountLine.units(), c.discountLine) << c.what;
        EXPECT_EQ(t.markupLine.units(), c.markupLine) << c.what;
        EXPECT_EQ(t.tax.units(), c.tax) << c.what;
    }
}

TEST(TicketPosition, RecordOfTheEditor) {
    const TSimpleItem plain = position(QStringLiteral("Кофе"), u"0.335", 3);
    EXPECT_EQ(plain.type, ITEM_TYPE_COMMODITY);
    EXPECT_EQ(Money::fromDouble(plain.commodity.sum).units(), 10050);
    EXPECT_TRUE(plain.commodity.taxes.isEmpty());
    EXPECT_TRUE(plain.discount.name.isEmpty());

    const TSimpleItem zero = position(QStringLiteral("Кофе"), u"10", 1, Vat0);
    ASSERT_EQ(zero.commodity.taxes.size(), 1);
    EXPECT_EQ(zero.commodity.taxes[0].taxation_type, 101u);
    EXPECT_EQ(zero.commodity.taxes[0].percent, 0);
    EXPECT_EQ(zero.commodity.taxes[0].sum, 0);
    EXPECT_TRUE(zero.commodity.taxes[0].is_in_total_sum);

    const TSimpleItem vat = position(QStringLiteral("Чай"), u"150", 2, Vat12, MarkupInTenge, QStringLiteral("25"));
    ASSERT_EQ(vat.commodity.taxes.size(), 1);
    EXPECT_EQ(vat.commodity.taxes[0].percent, 12);
    EXPECT_DOUBLE_EQ(vat.commodity.taxes[0].sum, 300.0 * 12 / 112); // unrounded
    EXPECT_EQ(vat.markup.name, QStringLiteral("Наценка на позицию Чай"));
    EXPECT_EQ(vat.markup.sum, 25);
    EXPECT_EQ(vat.discount.sum, 0);
    EXPECT_EQ(shownTax(Money::fromDouble(vat.commodity.sum), Vat12).formatDot(), QStringLiteral("32.14"));
}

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
    EXPECT_NE(vantorix::json::write(small.request()).indexOf("\"taxes\":[]"), -1);
}

} // namespace

// Rates taken from the settings: the entries follow the list, and every rate is computed as 12 % is.
TEST(VatRates, EntriesAndAmountsFollowTheConfiguredRates) {
    EXPECT_EQ(vatEntries(standardVatRates()),
              (QStringList{QStringLiteral("Без НДС"), QStringLiteral("НДС 0%"), QStringLiteral("НДС 12%")}));
    const QList<int> rates{16, 12};
    EXPECT_EQ(vatEntries(rates), (QStringList{QStringLiteral("Без НДС"), QStringLiteral("НДС 0%"),
                                              QStringLiteral("НДС 16%"), QStringLiteral("НДС 12%")}));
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
    EXPECT_EQ(d.totals().tax.units(), 620690);
    const TSimpleTicketRequest r = d.request();
    ASSERT_EQ(r.taxes.size(), 1);
    EXPECT_EQ(r.taxes[0].percent, 16);
    EXPECT_DOUBLE_EQ(r.taxes[0].sum, 450.0 * 16 / 116);
    d.taxation = FirstVatRate + 1;
    EXPECT_EQ(d.totals().tax.units(), 482143);
}
