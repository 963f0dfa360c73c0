#pragma once

// Lists of fiscal data operators (ОФД) in the windows that register cash boxes, and the pick-list behaviour the
// cash box pages share.

#include "model/jsonmapper.h"

#include <QString>

#include <string_view>

class QComboBox;
class QWidget;
class TWaitLayout;

// An entry's text is the operator's name; its text tag (Qt::UserRole) is the operator's uid.
void RefreshOFDList(QWidget* form, QComboBox* list, TWaitLayout* wait);

namespace vantorix::cashbox {

// The member of a JSON object whose key matches without regard to ASCII case; null when there is none.
const json::Json* memberValue(const json::Json& object, std::string_view key);
// A text member of a JSON object, its key matched without regard to ASCII case; empty when absent or not a text.
QString memberText(const json::Json& object, std::string_view key);

// The uid of the chosen operator; empty while nothing is chosen.
QString chosenOfdUid(const QComboBox* list);

// The same identifier decides the only operator that reaches its servers through the software VPN.
inline constexpr char kSoftwareVpnOfdUid[] = "76A41602F148468EA85FA0ECBA8B4BBB";

} // namespace vantorix::cashbox
