// The rows form pages are built from beside the field caption and the pick list: section headings, caption/amount
// lines and the money edit. The receipt page, the position editor and the cash operation pages share them.
#pragma once

#include "gui/toolkit/translation.h"

#include <QString>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace vantorix {
class Money;
}

namespace vantorix::kit {

// A heading inside a form ("Итого", "Способ оплаты").
QLabel* sectionHeading(TextFn text, QWidget* parent, bool required = false);
// A caption on the left and `value` (named `valueName`, "0.00 ₸") on the right; returns the line's layout.
// The caption follows the interface language while it is shown (gui/toolkit/translation.h showText).
QHBoxLayout* amountLine(TextFn caption, QLabel* value, const QString& valueName, QWidget* parent,
                        QLabel** captionLabel = nullptr);
// An amount edit: digits and "." only, numeric keypad, prompt "0", clear button while it holds text.
void setUpAmountEdit(QLineEdit* edit, const QString& objectName, const QString& clearName, TextFn accessibleName);
// "%.2f ₸" of an amount in the current locale.
QString shownAmount(const Money& amount);

} // namespace vantorix::kit
