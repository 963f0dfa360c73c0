/*
 * Marks an edit whose amount or quantity exceeds the wire limit with a dynamic property that the
 * style book selects on, and puts the reason in its accessible description. Also provides the two
 * translated reason texts, filled in from Money::wireLimit and wireQuantityLimitText, and the
 * hidden error line that forms place above their finishing button.
 */
#include "gui/pages/receipts/amountlimit.h"

#include "base/money/money.h"
#include "base/money/ticketdraft.h"

#include "gui/toolkit/stylebook.h"

#include <QCoreApplication>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>

namespace vantorix::receipt {

namespace {
// The style book selects on this property name, and markedTooLarge reads the same one.
constexpr char kProperty[] = "amountTooLarge";
}

void markTooLarge(QWidget* edit, bool tooLarge, const QString& reason) {
    // When marking with an empty reason, the amount text is used; unmarking clears the
    // description.
    const QString description = tooLarge ? (reason.isEmpty() ? tooLargeText() : reason) : QString();
    // A call that keeps the mark only refreshes the description and skips the costly repolish.
    if (markedTooLarge(edit) == tooLarge) {
        // The same mark may stand for another reason.
        if (edit->accessibleDescription() != description)
            edit->setAccessibleDescription(description);
        return;
    }
    edit->setProperty(kProperty, tooLarge);
    edit->setAccessibleDescription(description);
    // The style book matches the property; a changed property takes effect only after a new polish.
    edit->style()->unpolish(edit);
    edit->style()->polish(edit);
    edit->update();
}

bool markedTooLarge(const QWidget* edit) {
    // A property never set reads as an invalid QVariant, which converts to false.
    return edit->property(kProperty).toBool();
}

QString tooLargeText() {
    return QCoreApplication::translate("ReceiptAmounts",
                                       "Сумма слишком велика: кассовое ядро принимает суммы не больше %1 ₸")
        .arg(Money::wireLimit().toPlainText());
}

QString quantityTooLargeText() {
    return QCoreApplication::translate("ReceiptAmounts",
                                       "Количество слишком велико: кассовое ядро принимает количество не больше %1")
        .arg(wireQuantityLimitText());
}

QLabel* addAmountErrorLine(QWidget* content, QVBoxLayout* form) {
    // Starts hidden; the caller sets its text and visibility.
    auto* line = new QLabel(content);
    line->setObjectName(QStringLiteral("lbAmountError"));
    line->setWordWrap(true);
    setStyleLookup(line, QStringLiteral("RequiredMarkStyle"));
    line->hide();
    form->addWidget(line);
    return line;
}

} // namespace vantorix::receipt
