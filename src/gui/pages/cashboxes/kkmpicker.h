#pragma once

// The cash box pick lists of the receipt, money placement and report pages.
//
//     RefreshKKMList(cbTicketCashBoxList, Settings->DefaultTicketFieldsValue()->KKMId);
//     quint32 ofdId = cbTicketCashBoxList->currentData(vantorix::cashbox::OfdIdRole).toUInt();
//     QString ads = cbTicketCashBoxList->currentData(vantorix::cashbox::AdvertisingTextRole).toString();
//
// The call runs asynchronously with the busy indicator of the list's window; the list is filled when the answer
// arrives (nothing happens if the list is gone by then). Entries show the cash box's name (or serial number) with
// the "ID:%d РНМ:%s" detail line of registered cash boxes (vantorix::cashbox::DetailRole). Pages identify the cash
// box by its ofd_id; the entries keep no cash box objects.

#include <Qt>
#include <QtGlobal>

class QComboBox;

namespace vantorix::cashbox {

inline constexpr int OfdIdRole = Qt::UserRole;               // the entry's integer tag
inline constexpr int AdvertisingTextRole = Qt::UserRole + 1; // the entry's text tag

} // namespace vantorix::cashbox

// Fills `list` and chooses an entry: none when kkmID is 0; otherwise the last entry whose ofd_id is kkmID, or the
// first entry when no cash box has it.
void RefreshKKMList(QComboBox* list, quint32 kkmID);
