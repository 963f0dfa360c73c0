// The few building blocks the receipt page and the position editor share: field captions with the required mark,
// section headings, caption/amount lines and the money and pick-list set-up. Kept in one place so that a common
// page kit can replace them without touching the forms.
#pragma once

#include "gui/toolkit/translation.h"

#include <QString>

class QComboBox;
class QHBoxLayout;
#include "gui/kit/caption.h"
#include "gui/kit/picklist.h"

class QLabel;
class QLineEdit;
class QWidget;

namespace vantorix {
class Money;
}

namespace vantorix::receipt {

using kit::fieldCaption;
// A heading inside a form ("Итого", "Способ оплаты").
QLabel* sectionHeading(TextFn text, QWidget* parent, bool required = false);
// A caption on the left and `value` (named `valueName`, "0.00 ₸") on the right; returns the line's layout.
// The caption follows the interface language while it is shown (gui/toolkit/translation.h showText).
QHBoxLayout* amountLine(TextFn caption, QLabel* value, const QString& valueName, QWidget* parent,
                        QLabel** captionLabel = nullptr);
// An amount edit: digits and "." only, numeric keypad, prompt "0", clear button while it holds text.
void setUpAmountEdit(QLineEdit* edit, const QString& objectName, const QString& clearName, TextFn accessibleName);
// A pick list: ignores the wheel, shows `prompt` while nothing is chosen.
using kit::setUpPickList;

// The receipt-wide and position VAT entries ("Без НДС", "НДС 0%", "НДС p%" for each rate) in the interface language.
QStringList vatEntryTexts(const QList<int>& rates);
// Sets the texts of a list's entries in order, keeping its choice.
void setEntryTexts(QComboBox* list, const QStringList& texts);

// "%.2f ₸" of an amount in the current locale.
QString shownAmount(const Money& amount);

} // namespace vantorix::receipt
