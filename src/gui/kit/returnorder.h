// A return against a kept receipt, handed from the journal page to the receipt page as the payload of
// Session::openPage; the receipt page's choice fills the page from it. Neither page knows the other.
//
//     vantorix::kit::ReturnOrder order{.fiscalNumber = row.fiscalNumber, .cashBoxId = row.cashBoxId,
//                                      .request = record.request};
//     if (!m_session.openPage(vantorix::PageId::Receipt, QVariant::fromValue(order))) ...;   // no receipt page now
//     ...
//     if (const auto order = vantorix::kit::returnOrderOf(payload)) page->fillReturn(*order);  // in its `chosen`
#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <optional>

namespace vantorix::kit {

struct ReturnOrder {
    QString fiscalNumber; // the original's
    quint32 cashBoxId = 0;
    QString cashBoxName;
    QByteArray request; // the original's request as kept (without its PIN)
};

// The order a page choice was handed; none for any other payload.
inline std::optional<ReturnOrder> returnOrderOf(const QVariant& payload) {
    if (payload.metaType() != QMetaType::fromType<ReturnOrder>())
        return std::nullopt;
    return payload.value<ReturnOrder>();
}

} // namespace vantorix::kit
