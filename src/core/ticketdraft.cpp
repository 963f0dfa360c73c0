/*
 * Builds receipt records and their totals from what the position editor and the receipt page hold.
 * buildPosition turns one confirmed position into a commodity item with its VAT entry and its own
 * discount or markup. TicketDraft::totals sums the items and applies the receipt-wide modifier to
 * get the amounts shown. request calls totals again to fill the TradeOperation request with taxes,
 * amounts and payments.
 */
#include "core/ticketdraft.h"

using namespace Qt::StringLiterals;

namespace vantorix::receipt {

namespace {

TSimpleTax vatEntry(int vat, double sum) {
    TSimpleTax tax;
    tax.taxation_type = kVatTaxationType;
    // Only Vat12 carries a percent and a sum; Vat0 gives an entry with both zero.
    tax.percent = vat == Vat12 ? kVatPercent : 0;
    tax.sum = vat == Vat12 ? sum : 0;
    tax.is_in_total_sum = true;
    return tax;
}

// The VAT contained in `amount`, unrounded, as the records carry it.
double containedVat(Money amount) {
    // amount × 12 / 112 as a double: 450 gives 48.2142857…, while shownTax gives 48.2143 in Money.
    return amount.toDouble() * kVatPercent / (kVatPercent + 100);
}

} // namespace

Money positionSum(Money price, double quantity) {
    return price.times(Money::fromDouble(quantity));
}

Money shownTax(Money sum, int vat) {
    return vat == Vat12 ? sum.containedTax(kVatPercent) : Money();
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
    // NoVat, or -1, adds no tax entry.
    if (input.vat == Vat0 || input.vat == Vat12)
        c.taxes.append(vatEntry(input.vat, containedVat(input.sum)));
    c.excise_stamp = input.exciseStamp;
    c.physical_label = input.physicalLabel;
    c.product_id = input.productId;
    c.barcode = input.barcode;
    c.measure_unit_code = input.measureUnitCode;
    if (!input.modifierText.isEmpty()) {
        // Text that does not parse counts as 0; a kind other than the two leaves both discount and
        // markup empty.
        const double amount = Money::parseOrZero(input.modifierText).toDouble();
        if (input.modifierKind == DiscountInTenge) {
            item.discount.name = u"Скидка на позицию %1"_s.arg(input.name);
            item.discount.sum = amount;
        } else if (input.modifierKind == MarkupInTenge) {
            item.markup.name = u"Наценка на позицию %1"_s.arg(input.name);
            item.markup.sum = amount;
        }
    }
    return item;
}

TicketTotals TicketDraft::totals() const {
    TicketTotals t;
    for (const TSimpleItem& item : items) {
        // Each item's sums pass back from double into Money.
        t.positions += Money::fromDouble(item.commodity.sum);
        t.markups += Money::fromDouble(item.markup.sum);
        t.discounts += Money::fromDouble(item.discount.sum);
    }
    // Only the positions' sum and the final total are clamped at zero; a negative discount or
    // markup sum is kept.
    if (t.positions < Money())
        t.positions = Money();
    // Example: positions 480 with no modifiers of their own and a receipt discount of 30 give a
    // total of 450 and a tax of 48.2143.
    t.total = t.positions - t.discounts + t.markups;
    const Money modifier = Money::parseOrZero(modifierText);
    if (modifierKind == DiscountInTenge)
        t.total -= modifier;
    else if (modifierKind == MarkupInTenge)
        t.total += modifier;
    if (t.total < Money())
        t.total = Money();
    t.discountLine = modifierKind == DiscountInTenge ? modifier : Money();
    t.markupLine = modifierKind == MarkupInTenge ? modifier : Money();
    t.tax = shownTax(t.total, taxation);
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
    // The request's VAT comes from the total as an unrounded double, not from t.tax.
    if (taxation == Vat0 || taxation == Vat12)
        r.taxes.append(vatEntry(taxation, containedVat(t.total)));
    r.items = items;
    r.amounts.total = t.total.toDouble();
    const Money modifier = Money::parseOrZero(modifierText);
    // Unlike totals, the request carries the receipt modifier only when it is above zero.
    if (modifier > Money()) {
        if (modifierKind == DiscountInTenge) {
            r.amounts.discount.name = u"Сумма общей скидки"_s;
            r.amounts.discount.sum = modifier.toDouble();
        } else if (modifierKind == MarkupInTenge) {
            r.amounts.markup.name = u"Сумма общей наценки"_s;
            r.amounts.markup.sum = modifier.toDouble();
        }
    }
    // References to the members, not copies, in a fixed order: cash, card, mobile.
    const struct {
        const QString& text;
        TPaymentTypeEnum type;
    } payments[] = {{cash, PAYMENT_CASH}, {card, PAYMENT_CARD}, {mobile, PAYMENT_MOBILE}};
    for (const auto& p : payments) {
        const Money amount = Money::parseOrZero(p.text);
        // A payment that is zero or does not parse is left out of the request.
        if (amount > Money())
            r.payments.append(TSimplePayment{p.type, amount.toDouble()});
    }
    return r;
}

} // namespace vantorix::receipt
