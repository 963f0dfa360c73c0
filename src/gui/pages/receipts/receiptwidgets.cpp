/*
 * Supplies the VAT entry texts for the receipt and position pick lists, and renames a list's
 * entries in place.
 */
#include "gui/pages/receipts/receiptwidgets.h"

#include <QComboBox>
#include <QCoreApplication>

namespace vantorix::receipt {

QStringList vatEntryTexts(const QList<int>& rates) {
    // For example, rates {12} give "Без НДС", "НДС 0%", "НДС 12%"; no rates give only the first
    // two.
    QStringList entries{QCoreApplication::translate("ReceiptWidgets", "Без НДС"),
                        QCoreApplication::translate("ReceiptWidgets", "НДС 0%")};
    for (int percent : rates)
        entries.append(QCoreApplication::translate("ReceiptWidgets", "НДС %1%").arg(percent));
    return entries;
}

void setEntryTexts(QComboBox* list, const QStringList& texts) {
    // Stops at the shorter of the two, so entries beyond the texts keep their old names; the
    // current index is left untouched.
    for (int i = 0; i < texts.size() && i < list->count(); ++i)
        list->setItemText(i, texts.at(i));
}

} // namespace vantorix::receipt
