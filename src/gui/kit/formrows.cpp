/*
 * Builds the rows of a form: a caption row over each control, headings, caption/amount lines and
 * amount edits. Every visible text comes from a TextFn and is reapplied through retranslate, so it
 * follows the interface language. The field's caption also gives the control its accessible name
 * and its clear button its text. Controls are created as children of the layout's parent widget.
 */
#include "gui/kit/formrows.h"

#include "base/money/money.h"
#include "gui/kit/caption.h"
#include "gui/kit/picklist.h"
#include "gui/toolkit/stylebook.h"
#include "gui/toolkit/widgethelpers.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>

using namespace Qt::StringLiterals;

namespace vantorix::kit {

namespace {

QString clearText(const TextFn& caption) {
    // The caption function is called each time, so for "Баркод" the result is the translated
    // "Очистить: Баркод" in the current language.
    return QCoreApplication::translate("FormRows", "Очистить: %1").arg(caption());
}

// The caption line, then the control; the control's names are its own business.
void addCaptionAndControl(QBoxLayout* form, const Field& field, QWidget* control) {
    QWidget* parent = form->parentWidget();
    QWidget* help = field.helpText ? createHelpButton(parent, field.caption, field.helpText, field.helpName) : nullptr;
    form->addWidget(fieldCaption(field.caption, field.required, parent, help));
    form->addWidget(control);
    // The help button sits on the caption line above its field: reading order takes it first.
    if (help)
        QWidget::setTabOrder(help, control);
}

} // namespace

void addField(QBoxLayout* form, const Field& field, QWidget* control) {
    // Only addField sets the name here. addAmountField and addPickListField pass the caption to
    // setUpAmountEdit and setUpPickList, so they skip this step.
    retranslate(control, [control, caption = field.caption] { control->setAccessibleName(caption()); });
    addCaptionAndControl(form, field, control);
}

QLineEdit* addTextField(QBoxLayout* form, const Field& field, const QString& objectName, const QString& clearName,
                        TextFn prompt) {
    auto* edit = new QLineEdit(form->parentWidget());
    edit->setObjectName(objectName);
    retranslate(edit, [edit, prompt = std::move(prompt)] { edit->setPlaceholderText(prompt()); });
    addClearAction(edit, clearName, [caption = field.caption] { return clearText(caption); });
    addField(form, field, edit);
    return edit;
}

QLineEdit* addAmountField(QBoxLayout* form, const Field& field, const QString& objectName, const QString& clearName) {
    auto* edit = new QLineEdit(form->parentWidget());
    // setUpAmountEdit already names the edit and its clear button from the caption, so this goes
    // straight to the caption row rather than through addField.
    setUpAmountEdit(edit, objectName, clearName, field.caption);
    addCaptionAndControl(form, field, edit);
    return edit;
}

void addPickListField(QBoxLayout* form, const Field& field, QComboBox* list, const QString& objectName, TextFn prompt) {
    setUpPickList(list, objectName, std::move(prompt), field.caption);
    addCaptionAndControl(form, field, list);
}

QLabel* sectionHeading(TextFn text, QWidget* parent, bool required) {
    auto* label = new QLabel(parent);
    // Plain text by default, so a caption with markup characters is shown as typed.
    label->setTextFormat(Qt::PlainText);
    setStyleLookup(label, u"PageTitleStyle"_s);
    // The mark belongs to the heading's text line; a rich-text span keeps them together when it wraps.
    if (required)
        label->setTextFormat(Qt::RichText);
    retranslate(label, [label, required, text = std::move(text)] {
        // In the rich-text form the caption is HTML-escaped, so a "<" in a translation stays
        // literal. "Итого" becomes "Итого", a space, then the red "*" span.
        label->setText(required ? text().toHtmlEscaped() + u" <span style=\"color:#D82040\">*</span>"_s : text());
    });
    label->setWordWrap(true);
    return label;
}

QHBoxLayout* amountLine(TextFn caption, QLabel* value, const QString& valueName, QWidget* parent,
                        QLabel** captionLabel) {
    auto* line = new QHBoxLayout;
    auto* left = new QLabel(parent);
    showText(left, std::move(caption));
    left->setWordWrap(true);
    setStyleLookup(left, u"DetailCaptionStyle"_s);
    value->setObjectName(valueName);
    // The text shown until the page writes an amount.
    value->setText(u"0.00 ₸"_s);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setStyleLookup(value, u"DetailValueStyle"_s);
    line->addWidget(left, 1);
    line->addWidget(value);
    // A caller that passes captionLabel gets the caption label back; nullptr skips this.
    if (captionLabel)
        *captionLabel = left;
    return line;
}

void setUpAmountEdit(QLineEdit* edit, const QString& objectName, const QString& clearName, TextFn accessibleName) {
    edit->setObjectName(objectName);
    edit->setPlaceholderText(u"0"_s);
    edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // A character filter only: "1.2.3" can be typed and reads as 0, as the page's rules say.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9.]{0,18}"_s), edit));
    // accessibleName is copied into both lambdas, because it is needed again after the first.
    retranslate(edit, [edit, accessibleName] { edit->setAccessibleName(accessibleName()); });
    addClearAction(edit, clearName, [accessibleName] { return clearText(accessibleName); });
}

QString shownAmount(const Money& amount) {
    // Money::format with the default QLocale picks the separators; the tenge sign follows after a
    // space.
    return amount.format(QLocale()) + u" ₸"_s;
}

} // namespace vantorix::kit
