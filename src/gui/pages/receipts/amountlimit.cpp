#include "gui/pages/receipts/amountlimit.h"

#include "base/money/money.h"

#include "gui/toolkit/stylebook.h"

#include <QCoreApplication>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>

namespace vantorix::receipt {

namespace {
constexpr char kProperty[] = "amountTooLarge";
}

void markTooLarge(QWidget* edit, bool tooLarge) {
    if (markedTooLarge(edit) == tooLarge)
        return;
    edit->setProperty(kProperty, tooLarge);
    edit->setAccessibleDescription(tooLarge ? tooLargeText() : QString());
    // The style book matches the property; a changed property takes effect only after a new polish.
    edit->style()->unpolish(edit);
    edit->style()->polish(edit);
    edit->update();
}

bool markedTooLarge(const QWidget* edit) {
    return edit->property(kProperty).toBool();
}

QString tooLargeText() {
    return QCoreApplication::translate("ReceiptAmounts",
                                       "Сумма слишком велика: кассовое ядро принимает суммы не больше %1 ₸")
        .arg(Money::wireLimit().toPlainText());
}

QLabel* addAmountErrorLine(QWidget* content, QVBoxLayout* form) {
    auto* line = new QLabel(content);
    line->setObjectName(QStringLiteral("lbAmountError"));
    line->setWordWrap(true);
    setStyleLookup(line, QStringLiteral("RequiredMarkStyle"));
    line->hide();
    form->addWidget(line);
    return line;
}

} // namespace vantorix::receipt
