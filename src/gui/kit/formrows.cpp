#include "gui/kit/formrows.h"

#include "base/money/money.h"
#include "gui/toolkit/stylebook.h"
#include "gui/toolkit/widgethelpers.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpressionValidator>

using namespace Qt::StringLiterals;

namespace vantorix::kit {

QLabel* sectionHeading(TextFn text, QWidget* parent, bool required) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    setStyleLookup(label, u"PageTitleStyle"_s);
    // The mark belongs to the heading's text line; a rich-text span keeps them together when it wraps.
    if (required)
        label->setTextFormat(Qt::RichText);
    retranslate(label, [label, required, text = std::move(text)] {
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
    value->setText(u"0.00 ₸"_s);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setStyleLookup(value, u"DetailValueStyle"_s);
    line->addWidget(left, 1);
    line->addWidget(value);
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
    retranslate(edit, [edit, accessibleName] { edit->setAccessibleName(accessibleName()); });
    addClearAction(edit, clearName, [accessibleName] {
        return QCoreApplication::translate("FormRows", "Очистить: %1").arg(accessibleName());
    });
}

QString shownAmount(const Money& amount) {
    return amount.format(QLocale()) + u" ₸"_s;
}

} // namespace vantorix::kit
