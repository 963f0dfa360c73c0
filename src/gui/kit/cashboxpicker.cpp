/*
 * Gives a cash box the two texts of its pick-list row, and fills a combo box from an asynchronous
 * kkmList call. The completion clears the list and installs the two-line delegate. It then adds
 * one entry per decoded cash box, with its ofd_id, advertising text and detail under their roles,
 * and selects the entry it chose while filling.
 */
#include "gui/kit/cashboxpicker.h"

#include "base/model/kkmobject.h"
#include "base/service/cashcorecalls.h"
#include "gui/toolkit/servicecall.h"

#include <QComboBox>
#include <QCoreApplication>

namespace vantorix::cashbox {

QString rowText(const TKKMObject& kkm) {
    return kkm.local_name.isEmpty() ? kkm.vendor_id : kkm.local_name;
}

QString rowDetail(const TKKMObject& kkm) {
    // Without reg_info there is no registered number, so an unregistered cash box gets no detail
    // line.
    if (!kkm.reg_info)
        return {};
    return QCoreApplication::translate("CashBoxRows", "ID:%1 РНМ:%2").arg(kkm.ofd_id).arg(kkm.reg_info->kkm.fns_kkm_id);
}

} // namespace vantorix::cashbox

void RefreshKKMList(const vantorix::Session& session, QComboBox* list, quint32 kkmID, bool onlyThat) {
    using namespace vantorix::cashbox;
    // The index kept when no entry matches. A nonzero kkmID without onlyThat gives 0, the first
    // entry; otherwise it is -1, no selection. With kkmID 5 and boxes 3 and 7 the first entry is
    // chosen.
    const int absent = kkmID == 0 || onlyThat ? -1 : 0;
    // The list is the call's context: a page closed before the answer arrives takes the completion with it.
    vantorix::callService(session, list, vantorix::calls::kkmList(),
                          [list, kkmID, absent](const vantorix::ServiceReply& reply) {
                              const auto cashBoxes = vantorix::calls::decodeKKMList(reply);
                              list->clear();
                              // Set only when another delegate is in place, so repeated refreshes
                              // keep the one already installed.
                              if (!qobject_cast<vantorix::kit::TwoLineRowDelegate*>(list->itemDelegate()))
                                  list->setItemDelegate(new vantorix::kit::TwoLineRowDelegate(kRowMetrics, list));
                              int preselected = absent;
                              for (const auto& kkm : cashBoxes) {
                                  list->addItem(rowText(*kkm));
                                  const int index = list->count() - 1;
                                  list->setItemData(index, kkm->ofd_id, OfdIdRole);
                                  list->setItemData(index, vantorix::calls::advertisingText(*kkm), AdvertisingTextRole);
                                  const QString detail = rowDetail(*kkm);
                                  if (!detail.isEmpty())
                                      list->setItemData(index, detail, DetailRole);
                                  // No break, so a later cash box with the same ofd_id wins.
                                  if (kkmID != 0 && kkm->ofd_id == kkmID)
                                      preselected = index;
                              }
                              // An empty answer leaves no current entry even when absent is 0.
                              list->setCurrentIndex(list->count() == 0 ? -1 : preselected);
                          });
}
