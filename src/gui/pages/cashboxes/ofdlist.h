#pragma once

// Lists of fiscal data operators (ОФД) in the windows that register cash boxes, and the pick-list behaviour the
// cash box pages share.

#include <QString>

class QComboBox;
class QWidget;
class TWaitLayout;

namespace vantorix {
class Session;
}

// An entry's text is the operator's name; its text tag (Qt::UserRole) is the operator's uid.
void RefreshOFDList(const vantorix::Session& session, QWidget* form, QComboBox* list, TWaitLayout* wait);

namespace vantorix::cashbox {

// The uid of the chosen operator; empty while nothing is chosen.
QString chosenOfdUid(const QComboBox* list);

// The same identifier decides the only operator that reaches its servers through the software VPN.
inline constexpr char kSoftwareVpnOfdUid[] = "76A41602F148468EA85FA0ECBA8B4BBB";

} // namespace vantorix::cashbox
