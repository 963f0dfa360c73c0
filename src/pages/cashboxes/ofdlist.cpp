#include "pages/cashboxes/ofdlist.h"

#include "model/jsonmapper.h"
#include "ui/servicecall.h"
#include "ui/waitlayout.h"

#include <QComboBox>

#include <algorithm>
#include <cctype>
#include <stdexcept>

void RefreshOFDList(QWidget* form, QComboBox* list, TWaitLayout* wait) {
    Q_UNUSED(form);
    Q_UNUSED(wait); // the call shows and hides the busy indicator of the list's own form
    vantorix::ServiceRequest request;
    request.method = QStringLiteral("GetOFDList");
    // The list is the call's context: a window closed before the answer arrives takes the completion with it.
    vantorix::callService(list, std::move(request), [list](const vantorix::ServiceReply& reply) {
        const auto& data = reply.data();
        if (!data.is_array())
            throw std::runtime_error("the list of fiscal data operators is not an array");
        list->clear();
        for (const auto& entry : data)
            list->addItem(vantorix::cashbox::memberText(entry, "name"), vantorix::cashbox::memberText(entry, "uid"));
        list->setCurrentIndex(-1);
    });
}

namespace vantorix::cashbox {

const json::Json* memberValue(const json::Json& object, std::string_view key) {
    if (!object.is_object())
        return nullptr;
    const auto sameIgnoringAsciiCase = [key](const std::string& candidate) {
        return std::equal(candidate.begin(), candidate.end(), key.begin(), key.end(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
    };
    // The first matching key wins, as everywhere the configurator reads the cash core's JSON.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (sameIgnoringAsciiCase(it.key()))
            return &it.value();
    }
    return nullptr;
}

QString memberText(const json::Json& object, std::string_view key) {
    const json::Json* value = memberValue(object, key);
    return value && value->is_string() ? QString::fromStdString(value->get<std::string>()) : QString();
}

QString chosenOfdUid(const QComboBox* list) {
    return list->currentIndex() < 0 ? QString() : list->currentData(Qt::UserRole).toString();
}

} // namespace vantorix::cashbox
