#include "base/service/serviceprotocol.h"

#include "base/service/calllog.h"

#include <QElapsedTimer>

#include <utility>

using namespace Qt::StringLiterals;

namespace vantorix {

namespace {

const nlohmann::ordered_json kNull;

bool statusCarriesEnvelope(int status) {
    return status == 200 || status == 400 || status == 403 || status == 500 || status == 501;
}

// The cash core's answers nest a few levels deep. One nested far deeper is no answer of it, and copying, writing
// or comparing such a tree recurses once per level: 100 000 levels overflow the stack.
constexpr int kMaxAnswerDepth = 256;

bool nestedTooDeep(const std::string& text) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxAnswerDepth)
                return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// The body as a JSON tree; null when it is no JSON or nests too deep.
nlohmann::ordered_json parseBody(const QString& text) {
    const std::string body = text.toStdString();
    if (nestedTooDeep(body))
        return nullptr;
    try {
        return nlohmann::ordered_json::parse(body);
    } catch (const nlohmann::json::exception&) {
        return nullptr;
    }
}

// The body's tree, taken from the call log's reading when that was of the same text.
nlohmann::ordered_json takeParsedBody(ServiceReply& reply) {
    ServiceReply::ParsedBody parsed = std::exchange(reply.parsedBody, {});
    const QString& body = reply.response.Response_Body;
    // The reading holds a reference to the text, so a body changed since has other data.
    if (!parsed.tree || parsed.text.constData() != body.constData() || parsed.text.size() != body.size())
        return parseBody(body);
    return std::move(*parsed.tree);
}

// Reads the body as a JSON object; with `needCode`, it must also hold an integer "response_code".
bool readEnvelope(ServiceReply& reply, bool needCode) {
    reply.envelope = takeParsedBody(reply);
    if (!reply.envelope.is_object())
        return false;
    if (!needCode)
        return true;
    const auto code = reply.envelope.find("response_code");
    return code != reply.envelope.end() && code->is_number_integer();
}

} // namespace

const nlohmann::ordered_json& ServiceReply::data() const {
    if (!envelope.is_object())
        return kNull;
    const auto it = envelope.find("response_data");
    return it == envelope.end() ? kNull : *it;
}

qint32 ServiceReply::responseCode() const {
    if (!envelope.is_object())
        return 0;
    const auto it = envelope.find("response_code");
    if (it == envelope.end() || !it->is_number_integer())
        return 0;
    return static_cast<qint32>(it->get<qint64>());
}

ReplyOutcome classifyReply(ServiceReply& reply, CompletionForm completion) {
    const int status = reply.response.Status_Code;
    if (status == 0)
        return ReplyOutcome::ConnectionFailed;

    const bool trade = completion == CompletionForm::Trade;
    const bool success200 = status == 200;
    if (!success200 && !statusCarriesEnvelope(status) && !trade)
        return ReplyOutcome::Ignored;

    if (!readEnvelope(reply, !(trade && success200)))
        return ReplyOutcome::Unreadable;

    if (success200 && (trade || reply.responseCode() == 0))
        return ReplyOutcome::Succeeded;
    return ReplyOutcome::Refused;
}

bool isAccepted(const ServiceReply& reply) {
    if (reply.response.Status_Code != 200 || !reply.envelope.is_object())
        return false;
    const auto code = reply.envelope.find("response_code");
    return code != reply.envelope.end() && code->is_number_integer() && code->get<qint64>() == 0;
}

namespace {

// The answer's "response_code" for the log, if the body is an envelope; the page reads the answer on its own.
std::optional<qint32> loggedResponseCode(const nlohmann::ordered_json& body) {
    if (!body.is_object())
        return std::nullopt;
    const auto code = body.find("response_code");
    if (code == body.end() || !code->is_number_integer())
        return std::nullopt;
    return static_cast<qint32>(code->get<qint64>());
}

} // namespace

ServiceReply sendServiceRequest(const ServiceRequest& request, const ConnectionSnapshot& connection,
                                const QString& callLogFolder) {
    const QDateTime started = QDateTime::currentDateTime();
    QElapsedTimer timer;
    timer.start();
    const QString address = request.address.isEmpty() ? connection.url + request.method : request.address;
    TMyHTTPClient client(address, rmPOST);
    client.RequestBody = request.body;
    for (const auto& [name, value] : std::as_const(request.params))
        client.RequestParams.insert(name, value);
    if (request.sendPin)
        client.RequestParams.insert(u"pin"_s, request.pin.value_or(connection.pinCode));
    if (request.authorization)
        client.RequestHeaders.insert(u"Authorization"_s, u"Bearer "_s + connection.bearerToken);
    for (const auto& [name, value] : std::as_const(request.headers))
        client.RequestHeaders.insert(name, value);
    client.setTlsTrust(connection.trustedCertificateFile, connection.pinnedPublicKey);

    ServiceReply reply;
    reply.response = client.Send();
    reply.durationMs = timer.elapsed();
    reply.requestBytes = client.sentBodyBytes();
    if (!callLogFolder.isEmpty()) {
        CallRecord record;
        record.time = started;
        record.method = request.method;
        record.address = address;
        record.status = reply.response.Status_Code;
        if (reply.response.Status_Code != 0) {
            reply.parsedBody = {reply.response.Response_Body, parseBody(reply.response.Response_Body)};
            record.responseCode = loggedResponseCode(*reply.parsedBody.tree);
        }
        record.durationMs = reply.durationMs;
        record.requestBytes = reply.requestBytes;
        record.answerBytes = reply.response.Status_Code != 0 ? reply.response.Response_Body.toUtf8().size() : 0;
        appendCallRecord(callLogFolder, record);
    }
    return reply;
}

} // namespace vantorix
