/*
 * Turns a composed receipt into the records the wire carries and computes its running totals.
 * Amounts stay in Money and become doubles only when written into a record; totals() reads the
 * records' doubles back into Money before summing. The VAT helpers map a list index to a percent
 * by the layout vatEntries() produces. request() calls totals() itself, so both use the same
 * total.
 */
#include "base/money/ticketdraft.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace vantorix::receipt {

namespace {

// The VAT contained in `amount` at `percent`, unrounded, as the records carry it.
double containedVat(Money amount, int percent) {
    // Computed in doubles and left unrounded, unlike Money::containedTax: 450 at 12 gives 450 × 12
    // / 112 = 48.214285..., where the shown tax is 48.2143.
    return amount.toDouble() * percent / (percent + 100);
}

TSimpleTax vatEntry(int percent, Money amount) {
    TSimpleTax tax;
    tax.taxation_type = kVatTaxationType;
    tax.percent = percent;
    // Vat0 still yields an entry, with percent 0 and sum 0; only NoVat, for which vatPercentOf
    // gives nothing, adds no entry.
    tax.sum = percent > 0 ? containedVat(amount, percent) : 0;
    tax.is_in_total_sum = true;
    return tax;
}

} // namespace

QStringList vatEntries(const QList<int>& rates) {
    // The order matches VatChoice: index 0 is NoVat, 1 is Vat0, and from 2 the rates follow, so
    // rates {12, 16} put 16 at index 3.
    QStringList entries{u"Без НДС"_s, u"НДС 0%"_s};
    for (int percent : rates)
        entries.append(u"НДС %1%"_s.arg(percent));
    return entries;
}

std::optional<int> vatPercentOf(int choice, const QList<int>& rates) {
    // Checked before the rates, so 0 always means Vat0; NoVat, -1 and any index past the list give
    // nullopt, e.g. choice 3 with rates {12}.
    if (choice == Vat0)
        return 0;
    if (choice >= FirstVatRate && choice - FirstVatRate < rates.size())
        return rates.at(choice - FirstVatRate);
    return std::nullopt;
}

int vatChoiceOf(int percent, const QList<int>& rates) {
    if (percent == 0)
        return Vat0;
    // indexOf finds the first match, so a rate listed twice maps to its first entry; a percent of
    // 0 never reaches here.
    const qsizetype at = rates.indexOf(percent);
    return at < 0 ? -1 : FirstVatRate + static_cast<int>(at);
}

Money positionSum(Money price, double quantity) {
    // The quantity is rounded to four decimals first, then the product is: 150.5 × 2 gives
    // 301.0000.
    return price.times(Money::fromDouble(quantity));
}

bool quantityFitsWire(double quantity) {
    // The comparison in thousandths, as the quantity travels: 4294967.2954 still rounds to the limit.
    if (!std::isfinite(quantity) || quantity < 0 || quantity > 5e6)
        return false;
    // The 5e6 bound above keeps quantity × 1000 far inside llround's range; llround rounds halves
    // away from zero.
    return std::llround(quantity * 1000) <= qint64(kWireQuantityThousandthsLimit);
}

QString wireQuantityLimitText() {
    return QString::number(kWireQuantityThousandthsLimit / 1000) + u'.' +
           QString::number(kWireQuantityThousandthsLimit % 1000).rightJustified(3, u'0');
}

QString shownQuantity(double quantity, const QLocale& locale) {
    const Money value = Money::fromDouble(quantity);
    // Quantities are typed with three decimals at most; the fourth is only the double's noise.
    const qint64 thousandths = divideRoundingAwayFromZero(value.units(), Money::kScale / 1000);
    // Units are rounded to thousandths with ties away from zero: 0.125 gives 1250 units and 125
    // thousandths, third decimal 5, so "0.125"; 2 gives 2000 thousandths, so format() shows
    // "2.00".
    if (thousandths % 10 == 0)
        return value.format(locale);
    const bool negative = thousandths < 0;
    const qint64 magnitude = negative ? -thousandths : thousandths;
    const QString text = QString::number(magnitude / 1000) + locale.decimalPoint() +
                         QString::number(magnitude % 1000).rightJustified(3, u'0');
    return negative ? u"-"_s + text : text;
}

Money positionNet(Money sum, Money discount, Money markup) {
    const Money net = sum - discount + markup;
    // Sum 100 with a discount of 150 gives 0, not -50.
    return net < Money() ? Money() : net;
}

Money shownTax(Money sum, int vat, const QList<int>& rates) {
    const std::optional<int> percent = vatPercentOf(vat, rates);
    // NoVat, no choice and 0% all show 0; 450 at 12% shows 48.2143.
    return percent && *percent > 0 ? sum.containedTax(*percent) : Money();
}

TSimpleItem buildPosition(const PositionInput& input) {
    TSimpleItem item;
    item.type = ITEM_TYPE_COMMODITY;
    TSimpleCommodity& c = item.commodity;
    c.name = input.name;
    c.section_code = input.sectionCaption;
    c.price = input.price.toDouble();
    c.quantity = input.quantity;
    c.sum = input.sum.toDouble();
    c.excise_stamp = input.exciseStamp;
    c.physical_label = input.physicalLabel;
    c.product_id = input.productId;
    c.barcode = input.barcode;
    c.measure_unit_code = input.measureUnitCode;
    Money discount, markup;
    // Only the two modifier kinds fill a record; the text goes through parseOrZero, so text that
    // does not parse gives a sum of 0.
    if (!input.modifierText.isEmpty()) {
        const Money amount = Money::parseOrZero(input.modifierText);
        if (input.modifierKind == DiscountInTenge) {
            item.discount.name = u"Скидка на позицию %1"_s.arg(input.name);
            item.discount.sum = amount.toDouble();
            discount = amount;
        } else if (input.modifierKind == MarkupInTenge) {
            item.markup.name = u"Наценка на позицию %1"_s.arg(input.name);
            item.markup.sum = amount.toDouble();
            markup = amount;
        }
    }
    // The VAT of what is paid for the position, after its own discount or markup: the amount the cash core
    // prints, and the same as one rate for the whole receipt gives.
    if (const std::optional<int> percent = vatPercentOf(input.vat, input.vatRates))
        c.taxes.append(vatEntry(*percent, positionNet(input.sum, discount, markup)));
    return item;
}

bool exceedsWire(const PositionInput& input) {
    // Money::exceedsWire gives false for an empty text, so a position without a modifier passes
    // that check.
    return !input.price.fitsWire() || !input.sum.fitsWire() || Money::exceedsWire(input.modifierText) ||
           !quantityFitsWire(input.quantity);
}

TicketTotals TicketDraft::totals() const {
    TicketTotals t;
    // Amounts are read back from the records' doubles, so every item is summed the same way,
    // however it was filled.
    for (const TSimpleItem& item : items) {
        const Money price = Money::fromDouble(item.commodity.price);
        const Money sum = Money::fromDouble(item.commodity.sum);
        const Money markup = Money::fromDouble(item.markup.sum);
        const Money discount = Money::fromDouble(item.discount.sum);
        t.exceedsWire = t.exceedsWire || !price.fitsWire() || !sum.fitsWire() || !markup.fitsWire() ||
                        !discount.fitsWire() || !quantityFitsWire(item.commodity.quantity);
        t.positions += sum;
        t.markups += markup;
        t.discounts += discount;
    }
    if (t.positions < Money())
        t.positions = Money();
    t.total = t.positions - t.discounts + t.markups;
    const Money modifier = Money::parseOrZero(modifierText);
    if (modifierKind == DiscountInTenge)
        t.total -= modifier;
    else if (modifierKind == MarkupInTenge)
        t.total += modifier;
    // With positions 480 and a receipt discount of 30 the total is 450; a discount above it gives
    // 0.
    if (t.total < Money())
        t.total = Money();
    t.discountLine = modifierKind == DiscountInTenge ? modifier : Money();
    t.markupLine = modifierKind == MarkupInTenge ? modifier : Money();
    t.tax = shownTax(t.total, taxation, vatRates);
    // The sums are checked before the total is clamped at 0: a discount beyond the wire is no smaller for it.
    const Money raw = t.positions - t.discounts + t.markups;
    t.exceedsWire = t.exceedsWire || !t.positions.fitsWire() || !t.discounts.fitsWire() || !t.markups.fitsWire() ||
                    !raw.fitsWire() || !t.total.fitsWire() || Money::exceedsWire(modifierText) ||
                    Money::exceedsWire(cash) || Money::exceedsWire(card) || Money::exceedsWire(mobile);
    return t;
}

TSimpleTicketRequest TicketDraft::request() const {
    const TicketTotals t = totals();
    TSimpleTicketRequest r;
    r.pin = pin;
    r.operation = TOperationTypeEnum(operation);
    r.is_printable = false;
    r.kkm_ofd_id = kkmOfdId;
    if (!clientId.isEmpty())
        r.customer_iin_or_bin = clientId;
    if (const std::optional<int> percent = vatPercentOf(taxation, vatRates))
        r.taxes.append(vatEntry(*percent, t.total));
    r.items = items;
    r.amounts.total = t.total.toDouble();
    const Money modifier = Money::parseOrZero(modifierText);
    // Only a positive modifier is sent; an empty or unparseable text parses to 0 and adds nothing.
    if (modifier > Money()) {
        if (modifierKind == DiscountInTenge) {
            r.amounts.discount.name = u"Сумма общей скидки"_s;
            r.amounts.discount.sum = modifier.toDouble();
        } else if (modifierKind == MarkupInTenge) {
            r.amounts.markup.name = u"Сумма общей наценки"_s;
            r.amounts.markup.sum = modifier.toDouble();
        }
    }
    // The references to the member strings stay valid because the array lives only within this
    // call; its order sets the order of the payments.
    const struct {
        const QString& text;
        TPaymentTypeEnum type;
    } payments[] = {{cash, PAYMENT_CASH}, {card, PAYMENT_CARD}, {mobile, PAYMENT_MOBILE}};
    for (const auto& p : payments) {
        const Money amount = Money::parseOrZero(p.text);
        // Zero and unparseable payment texts are left out.
        if (amount > Money())
            r.payments.append(TSimplePayment{p.type, amount.toDouble()});
    }
    return r;
}

} // namespace vantorix::receipt
