/*
 * Builds the TradeOperation service request from a ticket, turns its reply into a trade answer,
 * and writes a reply's envelope to a file. The request carries the ticket as UTF-8 JSON text, with
 * its PIN and the Trade completion form. Decoding needs the reply data and its response body to be
 * JSON objects and throws std::runtime_error otherwise. It then fills the ticket message and turns
 * the ticket's change into a double.
 */
#include "service/operationcalls.h"

#include "model/jsonmapper.h"

#include <QSaveFile>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace vantorix::calls {

ServiceRequest tradeOperation(const TSimpleTicketRequest& ticket) {
    ServiceRequest request;
    request.method = u"TradeOperation"_s;
    request.body = QString::fromUtf8(json::requestBody(ticket));
    request.pin = ticket.pin;
    request.completion = CompletionForm::Trade;
    return request;
}

TradeAnswer decodeTradeOperation(const ServiceReply& reply) {
    const auto& data = reply.data();
    if (!data.is_object())
        throw std::runtime_error("the answer to the receipt holds no receipt");
    TradeAnswer answer;
    json::fromJson(data, answer.response);
    if (!answer.response.body.is_object())
        throw std::runtime_error("the answer to the receipt holds no fiscal receipt");
    // The decoded ticket is always tagged as a ticket command, whatever the reply says.
    answer.message.command = COMMAND_TICKET;
    json::fromJson(answer.response.body, answer.message.ticket);
    answer.change = MoneyToDouble(answer.message.ticket.amounts.change);
    return answer;
}

// QSaveFile writes to a temporary file and replaces the target only when commit succeeds, so a
// failed write leaves any old file in place. The function returns the error text on failure and an
// empty string on success.
QString saveAnswer(const ServiceReply& reply, const QString& path) {
    const QByteArray text = json::dump(reply.envelope, true);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    file.write(text);
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace vantorix::calls
