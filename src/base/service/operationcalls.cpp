/*
 * Builds the service requests for the three fiscal operations and decodes their replies into typed
 * answers. Each builder fills in the method name, the body taken from the wire record, how the PIN
 * travels, the completion form and an optional key header. The decoders throw when the answer has
 * a shape they cannot read. OperationKey pairs a random key with a SHA-256 digest of the last
 * request's body and PIN, so a request can be built first and then handed its key through
 * setIdempotencyKey.
 */
#include "base/service/operationcalls.h"

#include "base/model/jsonmapper.h"

#include <QCryptographicHash>
#include <QSaveFile>
#include <QUuid>

#include <stdexcept>
#include <string>

using namespace Qt::StringLiterals;

namespace vantorix::calls {

ServiceRequest tradeOperation(const TSimpleTicketRequest& ticket, const QString& idempotencyKey) {
    ServiceRequest request;
    request.method = u"TradeOperation"_s;
    request.body = QString::fromUtf8(json::requestBody(ticket));
    request.pin = ticket.pin;
    request.completion = CompletionForm::Trade;
    setIdempotencyKey(request, idempotencyKey);
    return request;
}

// The key is a header: the body stays byte for byte what the record writes.
void setIdempotencyKey(ServiceRequest& request, const QString& idempotencyKey) {
    // An empty key leaves the headers untouched, so a request carries the header only when the
    // caller has a key.
    if (!idempotencyKey.isEmpty())
        request.headers.append({u"Idempotency-Key"_s, idempotencyKey});
}

QString OperationKey::keyFor(const ServiceRequest& trade) {
    // Only a digest is kept: the body holds the PIN.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(trade.body.toUtf8());
    // A request without a PIN is hashed as if its PIN were empty, so the two give the same digest.
    hash.addData(trade.pin.value_or(QString()).toUtf8());
    const QByteArray digest = hash.result();
    // On the first call the key is empty, so a UUID is made. Sending the same body and PIN again
    // returns that UUID, but a change of a single byte in either replaces it with a fresh one.
    if (m_key.isEmpty() || digest != m_digest) {
        m_key = QUuid::createUuid().toString(QUuid::WithoutBraces);
        m_digest = digest;
    }
    return m_key;
}

// Clearing the digest as well as the key means even an identical next request gets a new UUID.
void OperationKey::forget() {
    m_key.clear();
    m_digest.clear();
}

TradeAnswer decodeTradeOperation(const ServiceReply& reply) {
    const auto& data = reply.data();
    if (!data.is_object())
        throw std::runtime_error("the answer to the receipt holds no receipt");
    TradeAnswer answer;
    json::fromJson(data, answer.response);
    // The body is checked before the ticket is read from it, so a missing receipt ends up as
    // runtime_error rather than as a mapper error.
    if (!answer.response.body.is_object())
        throw std::runtime_error("the answer to the receipt holds no fiscal receipt");
    answer.message.command = COMMAND_TICKET;
    json::fromJson(answer.response.body, answer.message.ticket);
    answer.change = MoneyToDouble(answer.message.ticket.amounts.change);
    return answer;
}

ServiceRequest moneyPlacement(const TSimpleMoneyPlacementRequest& placement, const QString& idempotencyKey) {
    ServiceRequest request;
    request.method = u"MoneyPlacement"_s;
    request.body = QString::fromUtf8(json::requestBody(placement));
    // Unlike tradeOperation, the request's pin is left unset here, since the PIN goes in the
    // record only.
    request.sendPin = false;
    request.completion = CompletionForm::OutcomeAsked;
    setIdempotencyKey(request, idempotencyKey);
    return request;
}

MoneyPlacementAnswer decodeMoneyPlacement(const ServiceReply& reply) {
    const auto& data = reply.data();
    if (!data.is_object())
        throw std::runtime_error("the answer to the cash placement holds no document");
    MoneyPlacementAnswer answer;
    json::fromJson(data, answer.response);
    if (!answer.response.body.is_object())
        throw std::runtime_error("the answer to the cash placement holds no fiscal document");
    json::fromJson(answer.response.body, answer.document);
    return answer;
}

ServiceRequest zxReport(const TSimpleReportRequest& report, const QString& idempotencyKey) {
    ServiceRequest request;
    request.method = u"ZXReport"_s;
    request.body = QString::fromUtf8(json::requestBody(report));
    request.sendPin = false;
    // Every other report type keeps the completion form that ServiceRequest starts with.
    if (report.report_type == REPORT_Z)
        request.completion = CompletionForm::OutcomeAsked;
    setIdempotencyKey(request, idempotencyKey);
    return request;
}

bool outcomeUnknown(const ServiceReply& reply) {
    // classifyReply works on a copy, so the caller's reply is never passed to it.
    ServiceReply read = reply;
    const ReplyOutcome outcome = classifyReply(read, CompletionForm::Standard);
    return outcome == ReplyOutcome::ConnectionFailed || outcome == ReplyOutcome::Ignored;
}

UnknownReportType::UnknownReportType(int type)
    : std::runtime_error("the cash core answered with a report of unknown type " + std::to_string(type)), m_type(type) {
}

ReportAnswer decodeZXReport(const ServiceReply& reply) {
    const auto& data = reply.data();
    if (!data.is_object())
        throw std::runtime_error("the answer to the report holds no report");
    ReportAnswer answer;
    json::fromJson(data, answer.response);
    // The type is checked before the body is read, so an unknown report throws UnknownReportType
    // even when its body is malformed too.
    if (answer.response.report_type > REPORT_OPERATORS)
        throw UnknownReportType(answer.response.report_type);
    if (!answer.response.body.is_object())
        throw std::runtime_error("the answer to the report holds no fiscal report");
    json::fromJson(answer.response.body, answer.report);
    return answer;
}

QString saveAnswer(const ServiceReply& reply, const QString& path) {
    const QByteArray text = json::dump(reply.envelope, true);
    QSaveFile file(path);
    // QSaveFile replaces the target only on commit, so if open or commit fails the old file stays
    // as it was and the error text is returned.
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    file.write(text);
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace vantorix::calls
