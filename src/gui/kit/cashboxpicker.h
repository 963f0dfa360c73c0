#pragma once

// How a cash box reads as a row, and the cash box pick lists of the receipt, money placement and report pages.
//
//     RefreshKKMList(m_session, cbTicketCashBoxList, m_session.settings()->DefaultTicketFieldsValue()->KKMId);
//     quint32 ofdId = cbTicketCashBoxList->currentData(vantorix::cashbox::OfdIdRole).toUInt();
//     QString ads = cbTicketCashBoxList->currentData(vantorix::cashbox::AdvertisingTextRole).toString();
//
// The call runs asynchronously with the busy indicator of the list's window; the list is filled when the answer
// arrives (nothing happens if the list is gone by then). Entries show the cash box's name (or serial number) with
// the "ID:%d РНМ:%s" detail line of registered cash boxes (vantorix::cashbox::DetailRole). Pages identify the cash
// box by its ofd_id; the entries keep no cash box objects.

#include "gui/kit/rowdelegate.h"

#include <QString>
#include <Qt>
#include <QtGlobal>

class QComboBox;
class TKKMObject;

namespace vantorix {
class Session;
}

namespace vantorix::cashbox {

inline constexpr int OfdIdRole = Qt::UserRole;               // the entry's integer tag
inline constexpr int AdvertisingTextRole = Qt::UserRole + 1; // the entry's text tag
// Shared by the cash box page's rows and the pick-list entries: "ID:%d РНМ:%s"; absent for an unregistered cash box.
inline constexpr int DetailRole = kit::DetailRole;
// Text over detail line, 4 px above and below: the cash box page's list and the pick lists alike.
inline constexpr kit::RowMetrics kRowMetrics{.contentHeight = 0, .marginTop = 4, .marginBottom = 4};

// The name, or the serial number for a cash box nobody named.
QString rowText(const TKKMObject& kkm);
// "ID:<ofd_id> РНМ:<fns_kkm_id>" for a registered cash box, empty otherwise.
QString rowDetail(const TKKMObject& kkm);

} // namespace vantorix::cashbox

// Fills `list` and chooses an entry: none when kkmID is 0; otherwise the last entry whose ofd_id is kkmID, or the
// first entry when no cash box has it (none with `onlyThat`: a return belongs to the cash box of its receipt).
void RefreshKKMList(const vantorix::Session& session, QComboBox* list, quint32 kkmID, bool onlyThat = false);
