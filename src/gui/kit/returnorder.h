// A return against a kept receipt, handed from the journal page to the receipt page: the journal page leaves the
// order here and asks the session for the receipt page, whose choice takes the order and fills the page from it.
// Neither page knows the other.
//
//     vantorix::kit::ReturnOrder order{.fiscalNumber = row.fiscalNumber, .cashBoxId = row.cashBoxId,
//                                      .request = record.request};
//     if (!vantorix::kit::requestReturn(m_session, std::move(order))) ...;     // no receipt page to open
//     ...
//     if (auto order = vantorix::kit::takeReturnOrder()) page->fillReturn(*order);   // in the page's `chosen`
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace vantorix {
class Session;
}

namespace vantorix::kit {

struct ReturnOrder {
    QString fiscalNumber; // the original's
    quint32 cashBoxId = 0;
    QString cashBoxName;
    QByteArray request; // the original's request as kept (without its PIN)
};

// Leaves the order and opens the receipt page through the session. False (and the order dropped) when there is no
// page to open.
bool requestReturn(const Session& session, ReturnOrder order);
// The order left and not yet taken; taking it leaves none.
std::optional<ReturnOrder> takeReturnOrder();

} // namespace vantorix::kit
