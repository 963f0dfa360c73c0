// The rows form pages are built from beside the field caption and the pick list: fields under their captions,
// section headings, caption/amount lines and the money edit. The receipt page, the position editor and the cash
// operation pages share them.
//
//     kit::addTextField(form, {.caption = [] { return tr("Баркод"); }, .helpText = [] { return tr("Введите ..."); },
//                              .helpName = u"btnHelpBarcode"_s},
//                       u"edBarcode"_s, u"btnBarcodeClear"_s, [] { return u"0000000000000"_s; });
#pragma once

#include "gui/toolkit/translation.h"

#include <QString>

class QBoxLayout;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace vantorix {
class Money;
}

namespace vantorix::kit {

// A field of a form, told by its caption: the caption line above the control, with the required mark and, for a
// field with a help text, the help button. The caption is the field's one text: it also names the control for a
// screen reader, its clear button ("Очистить: …") and the help button ("Справка: …"), and titles the help dialog.
struct Field {
    TextFn caption;
    bool required = false;
    TextFn helpText = {};  // none: no help button
    QString helpName = {}; // the help button's objectName
};

// Adds the caption line of `field` to `form` and `control` under it, named by the caption.
void addField(QBoxLayout* form, const Field& field, QWidget* control);
// A one-line edit with its clear button and its prompt, as a field.
QLineEdit* addTextField(QBoxLayout* form, const Field& field, const QString& objectName, const QString& clearName,
                        TextFn prompt);
// An amount edit (setUpAmountEdit) as a field.
QLineEdit* addAmountField(QBoxLayout* form, const Field& field, const QString& objectName, const QString& clearName);
// A pick list (setUpPickList, with `prompt` while nothing is chosen) as a field.
void addPickListField(QBoxLayout* form, const Field& field, QComboBox* list, const QString& objectName, TextFn prompt);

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
