#include "gui/pages/cashboxes/ofdlist.h"

#include "base/model/kkmobject.h"
#include "base/service/cashcorecalls.h"
#include "gui/toolkit/servicecall.h"
#include "gui/toolkit/waitlayout.h"

#include <QComboBox>

void RefreshOFDList(const vantorix::Session& session, QWidget* form, QComboBox* list, TWaitLayout* wait) {
    Q_UNUSED(form);
    Q_UNUSED(wait); // the call shows and hides the busy indicator of the list's own form
    // The list is the call's context: a window closed before the answer arrives takes the completion with it.
    vantorix::callService(session, list, vantorix::calls::ofdList(), [list](const vantorix::ServiceReply& reply) {
        const auto operators = vantorix::calls::decodeOfdList(reply);
        list->clear();
        for (const TOfdRecord& ofd : operators)
            list->addItem(ofd.name, ofd.uid);
        list->setCurrentIndex(-1);
    });
}

namespace vantorix::cashbox {

QString chosenOfdUid(const QComboBox* list) {
    return list->currentIndex() < 0 ? QString() : list->currentData(Qt::UserRole).toString();
}

} // namespace vantorix::cashbox
