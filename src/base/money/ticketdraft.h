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

#include "base/model/operationrecords.h"
#include "base/money/money.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vantorix::receipt {

// Entries of the modifier lists ("Скидка в тенге", "Наценка в тенге").
enum ModifierKind { DiscountInTenge = 0, MarkupInTenge = 1 };
// Entries of the VAT lists: "Без НДС", "НДС 0%", then "НДС p%" for each configured rate in its order (with the
// standard rates that is "НДС 12%" alone, at Vat12); -1 where nothing is chosen.
enum VatChoice { NoVat = 0, Vat0 = 1, FirstVatRate = 2, Vat12 = FirstVatRate };

inline constexpr quint32 kVatTaxationType = 101;
inline constexpr int kVatPercent = 12;

// The rates offered when the settings name none.
inline QList<int> standardVatRates() {
    return {kVatPercent};
}
// The entries of a VAT list for `rates`.
QStringList vatEntries(const QList<int>& rates);
// The percent of the entry `choice` under `rates`: none for "Без НДС", nothing chosen or an entry beyond the list.
std::optional<int> vatPercentOf(int choice, const QList<int>& rates);
// The entry of a list under `rates` that carries `percent` (Vat0 for 0); -1 when the rate is not offered.
int vatChoiceOf(int percent, const QList<int>& rates);

// price × quantity, rounded to four decimals (at the clamp when far too large: check fitsWire()).
Money positionSum(Money price, double quantity);
// The largest quantity a position can carry: the fiscal bodies hold it in thousandths of the unit, in 32 bits.
inline constexpr quint32 kWireQuantityThousandthsLimit = 4'294'967'295u;
// Whether the wire carries `quantity` (to the thousandth, not negative, not above 4 294 967.295).
bool quantityFitsWire(double quantity);
// 4294967.295, as it is shown in the interface.
QString wireQuantityLimitText();
// What the buyer pays for a position: its sum less its own discount plus its own markup, never below 0. Its VAT is
// the share contained in this amount.
Money positionNet(Money sum, Money discount, Money markup);
// A quantity as the rows and the position editor show it: two decimals ("2.00"), three when the third is not 0
// ("0.125", a weighed quantity), with the locale's decimal separator and no grouping.
QString shownQuantity(double quantity, const QLocale& locale);
// The VAT shown for `sum` under the entry `vat`: the rate's share contained in it, else 0.
Money shownTax(Money sum, int vat, const QList<int>& rates = standardVatRates());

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
    Money sum;       // the editor's commodity_sum
    int vat = NoVat; // an entry of the VAT list under vatRates
    QList<int> vatRates = standardVatRates();
    int modifierKind = DiscountInTenge;
    QString modifierText; // as typed; empty: no modifier
};

TSimpleItem buildPosition(const PositionInput& input);
// Whether the wire cannot carry some of the input: the price, the sum, the modifier or the quantity.
bool exceedsWire(const PositionInput& input);

struct TicketTotals {
    Money positions; // S: the positions' amounts before their own modifiers
    Money discounts; // D: the positions' discounts
    Money markups;   // M: the positions' markups
    Money total;     // TicketTotal, the amount to pay
    Money discountLine;
    Money markupLine;
    Money tax; // the VAT contained in the total under the receipt's VAT choice
    // Some amount of the receipt (a position's, a sum, the modifier, a payment) or a position's quantity is beyond
    // what the wire carries: the receipt cannot be sent.
    bool exceedsWire = false;
};

class TicketDraft {
public:
    QList<TSimpleItem> items;
    int modifierKind = DiscountInTenge;
    QString modifierText;
    int taxation = -1; // an entry of the VAT list under vatRates
    QList<int> vatRates = standardVatRates();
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
