/*
 * Fills a cash box pick list from the cash core's answer to the KKM list call, and picks the entry
 * whose ofd_id matches the one asked for. Each entry carries its ofd_id, advertising text and,
 * when present, a detail line in item data roles, so pages read the chosen cash box from the list
 * and keep no objects of their own.
 */
#include "gui/pages/cashboxes/kkmpicker.h"

#include "base/model/kkmobject.h"
#include "base/service/cashcorecalls.h"
#include "gui/pages/cashboxes/cashboxrows.h"
#include "gui/toolkit/servicecall.h"

#include <QComboBox>

void RefreshKKMList(QComboBox* list, quint32 kkmID) {
    using namespace vantorix::cashbox;
    // The list is the call's context: a page closed before the answer arrives takes the completion with it.
    vantorix::callService(list, vantorix::calls::kkmList(), [list, kkmID](const vantorix::ServiceReply& reply) {
        const auto cashBoxes = vantorix::calls::decodeKKMList(reply);
        list->clear();
        // The row delegate is installed on the first refresh only, so later refreshes keep the
        // delegate they already have.
        if (!qobject_cast<vantorix::kit::TwoLineRowDelegate*>(list->itemDelegate()))
            list->setItemDelegate(newRowDelegate(list));
        // Starts at -1 when no cash box is asked for. Otherwise it starts at 0, so the first entry
        // is the fallback: for kkmID 7 and entries with ofd_id 3 and 7, the loop moves it to index
        // 1.
        int preselected = kkmID == 0 ? -1 : 0;
        for (const auto& kkm : cashBoxes) {
            list->addItem(rowText(*kkm));
            const int index = list->count() - 1;
            list->setItemData(index, kkm->ofd_id, OfdIdRole);
            list->setItemData(index, vantorix::calls::advertisingText(*kkm), AdvertisingTextRole);
            const QString detail = rowDetail(*kkm);
            if (!detail.isEmpty())
                list->setItemData(index, detail, DetailRole);
            if (kkmID != 0 && kkm->ofd_id == kkmID)
                preselected = index;
        }
        // An empty list has no index 0, so it gets -1 whatever the preselection.
        list->setCurrentIndex(list->count() == 0 ? -1 : preselected);
    });
}
