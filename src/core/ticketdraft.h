// A sales receipt being composed, without any widget: the positions, the receipt-wide modifier and VAT, the payments
// and the buyer, as the receipt page and the position editor hold them; the running totals they show and the
// TradeOperation request the receipt becomes. All arithmetic is in Money (four decimals, exact sums).
//
//     vantorix::receipt::TicketDraft draft;
//     draft.items = positions;                 // the rows' records, in list order
//     draft.modifierKind = DiscountInTenge; draft.modifierText = u"30"_s; draft.taxation = Vat12;
//     TicketTotals t = draft.totals();         // t.total 450.0000, t.tax 48.2143 ...
//     TSimpleTicketRequest request = draft.request();
#pragma once

#include "core/money.h"
#include "model/operationrecords.h"

#include <QList>
#include <QString>

namespace vantorix::receipt {

// Entries of the modifier lists ("Скидка в тенге", "Наценка в тенге").
enum ModifierKind { DiscountInTenge = 0, MarkupInTenge = 1 };
// Entries of the VAT lists ("Без НДС", "НДС 0%", "НДС 12%"); -1 where nothing is chosen.
enum VatChoice { NoVat = 0, Vat0 = 1, Vat12 = 2 };

inline constexpr quint32 kVatTaxationType = 101;
inline constexpr int kVatPercent = 12;

// price × quantity, rounded to four decimals.
Money positionSum(Money price, double quantity);
// The VAT shown for `sum` under `vat`: the 12 % contained in it, else 0.
Money shownTax(Money sum, int vat);

// One position as the position editor holds it when confirmed.
struct PositionInput {
    QString name;
    QString sectionCaption;
    QString barcode;
    QString exciseStamp;
    QString physicalLabel;
    QString productId;
    QString measureUnitCode;
    Money price;
    double quantity = 0;
    Money sum; // the editor's commodity_sum
    int vat = NoVat;
    int modifierKind = DiscountInTenge;
    QString modifierText; // as typed; empty: no modifier
};

TSimpleItem buildPosition(const PositionInput& input);

struct TicketTotals {
    Money positions; // S: the positions' amounts before their own modifiers
    Money discounts; // D: the positions' discounts
    Money markups;   // M: the positions' markups
    Money total;     // TicketTotal, the amount to pay
    Money discountLine;
    Money markupLine;
    Money tax; // the VAT contained in the total under the receipt's VAT choice
};

class TicketDraft {
public:
    QList<TSimpleItem> items;
    int modifierKind = DiscountInTenge;
    QString modifierText;
    int taxation = -1;
    QString cash;
    QString card;
    QString mobile;
    QString clientId;
    quint32 kkmOfdId = 0;
    int operation = -1;
    QString pin;

    TicketTotals totals() const;
    TSimpleTicketRequest request() const;
};

} // namespace vantorix::receipt
