// Amounts the wire cannot carry (base/money/money.h, Money::fitsWire), and quantities beyond what it carries
// (base/money/ticketdraft.h, quantityFitsWire): the receipt page and the position editor mark the edit that holds
// one, keep their finishing button disabled and say why.
#pragma once

#include <QString>

class QLabel;
class QVBoxLayout;
class QWidget;

namespace vantorix::receipt {

// Marks `edit` (red frame from the style book, the reason as its accessible description; tooLargeText() unless
// another is given) or takes the mark away.
void markTooLarge(QWidget* edit, bool tooLarge, const QString& reason = {});
bool markedTooLarge(const QWidget* edit);
// Why such an amount is refused, in the interface language.
QString tooLargeText();
// Why such a quantity is refused.
QString quantityTooLargeText();
// The hidden line above the finishing button that says it (`lbAmountError`), added to `form`.
QLabel* addAmountErrorLine(QWidget* content, QVBoxLayout* form);

} // namespace vantorix::receipt
