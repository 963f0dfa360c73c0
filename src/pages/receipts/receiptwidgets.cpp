/*
 * Provides small widget builders shared by the receipt forms: a section heading with an optional
 * required mark, a caption-and-value amount row, the setup of an amount field, and formatting of
 * Money in tenge. Each one styles its widgets through named setStyleLookup entries and hands them
 * back to the caller to place.
 */
#include "pages/receipts/receiptwidgets.h"

#include "core/money.h"
#include "ui/stylebook.h"
#include "ui/widgethelpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpressionValidator>

using namespace Qt::StringLiterals;

namespace vantorix::receipt {

// Plain text comes first so that characters such as "<" in the heading show as written; the
// required branch escapes the text before switching to rich text.
QLabel* sectionHeading(const QString& text, QWidget* parent, bool required) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    setStyleLookup(label, u"PageTitleStyle"_s);
    if (required) {
        // The mark belongs to the heading's text line; a rich-text span keeps them together when it wraps.
        label->setTextFormat(Qt::RichText);
        label->setText(text.toHtmlEscaped() + u" <span style=\"color:#D82040\">*</span>"_s);
    }
    label->setWordWrap(true);
    return label;
}

QHBoxLayout* amountLine(const QString& caption, QLabel* value, const QString& valueName, QWidget* parent,
                        QLabel** captionLabel) {
    auto* line = new QHBoxLayout;
    auto* left = new QLabel(caption, parent);
    left->setWordWrap(true);
    setStyleLookup(left, u"DetailCaptionStyle"_s);
    value->setObjectName(valueName);
    // Starts at "0.00 ₸" until the caller sets a real amount.
    value->setText(u"0.00 ₸"_s);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setStyleLookup(value, u"DetailValueStyle"_s);
    line->addWidget(left, 1);
    line->addWidget(value);
    // Optional: when a pointer is given, it receives the caption label so the caller can rewrite
    // the caption later.
    if (captionLabel)
        *captionLabel = left;
    return line;
}

void setUpAmountEdit(QLineEdit* edit, const QString& objectName, const QString& clearName,
                     const QString& accessibleName) {
    edit->setObjectName(objectName);
    edit->setPlaceholderText(u"0"_s);
    edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // A character filter only: "1.2.3" can be typed and reads as 0, as the page's rules say.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9.]{0,18}"_s), edit));
    edit->setAccessibleName(accessibleName);
    addClearAction(edit, clearName, u"Очистить: "_s + accessibleName);
}

// Formats with the application's default locale and appends " ₸", the form used by every amount
// label on the receipt pages.
QString shownAmount(const Money& amount) {
    return amount.format(QLocale()) + u" ₸"_s;
}

} // namespace vantorix::receipt
