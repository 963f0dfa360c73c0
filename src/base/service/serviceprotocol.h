// The cash core's call protocol without any widget: what one call sends, what came back, and how the answer's
// status is to be read. The GUI helper (gui/toolkit/servicecall.h) adds the worker thread, the busy indicator, the
// completion bound to a form and the dialogs; typed requests and answers per method are in
// base/service/cashcorecalls.h.
#pragma once

#include "base/service/httpclient.h"
#include "base/settings/settings.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <nlohmann/json.hpp>

#include <optional>

namespace vantorix {

enum class CompletionForm {
    Standard,
    // As Standard, but the busy indicator vanishes at once instead of fading out (deleting an operator).
    HideAtOnce,
    // Issuing a receipt: the indicator vanishes at once; a 200 goes to onSuccess without reading "response_code";
    // every other status but 0 shows "Ошибка" with the text of its "response_code".
    Trade,
    // A cash placement or a Z report, whose outcome the user must learn: as Standard, except that a transfer failure
    // and a status the protocol gives no meaning to show nothing; onFailure asks the cash core what became of it.
    OutcomeAsked,
};

struct ServiceRequest {
    QString method;
    QString body;                           // JSON text of the method's own body; empty sends {}
    QList<QPair<QString, QVariant>> params; // further top-level members such as "uid" or "ofd_uid"
    QList<QPair<QString, QString>> headers; // further HTTP headers besides Authorization
    std::optional<QString> pin; // unset: the connection's accepted PIN; the connection check gives the edit's
    bool sendPin = true;        // MoneyPlacement and ZXReport carry the PIN inside their body
    bool authorization = true;  // GetVersionInfo goes without the header
    QString address;            // full address instead of the connection's URL + method; empty: the usual
    CompletionForm completion = CompletionForm::Standard;
};

struct ServiceReply {
    TCustomHTTPResponse response;
    nlohmann::ordered_json envelope; // the parsed body (null when it was not read)
    qint64 requestBytes = 0;         // the body as sent
    qint64 durationMs = 0;           // from building the request to the end of the answer
    // The body as the call log read it, so that classifyReply() does not parse the same text a second time (in the
    // configurator on the UI thread); taken only while `response.Response_Body` is still the text it came from.
    struct ParsedBody {
        QString text;
        std::optional<nlohmann::ordered_json> tree; // a null value when the text is no JSON or nests too deep
    } parsedBody;

    // "response_data" of the envelope; null if absent.
    const nlohmann::ordered_json& data() const;
    qint32 responseCode() const;
};

// What the caller has to do with a reply, by the status rules every call follows.
enum class ReplyOutcome {
    ConnectionFailed, // status 0: nothing reached the cash core or nothing came back
    Ignored,          // a status the protocol gives no meaning to: nothing is shown
    Unreadable,       // a body that had to be read is not a JSON object (with an integer "response_code")
    Refused,          // the cash core answered with a non-zero "response_code" (or an error status)
    Succeeded,        // status 200 and "response_code" 0 (for a receipt: any 200)
};

// Reads the envelope into `reply` where the status calls for it and says what the reply means.
ReplyOutcome classifyReply(ServiceReply& reply, CompletionForm completion);

// Whether the cash core accepted what was asked: status 200 and a read envelope whose "response_code" is the
// integer 0. The pages, the journal and the command line all decide by this one rule.
bool isAccepted(const ServiceReply& reply);

// The blocking transfer of one call: one POST to the connection's URL + method (or the request's own address) with
// "pin" and "Authorization: Bearer <token>" as the request asks. Runs on a worker thread; never throws. With a
// `callLogFolder`, the call is also appended to the call log there (base/service/calllog.h).
ServiceReply sendServiceRequest(const ServiceRequest& request, const ConnectionSnapshot& connection,
                                const QString& callLogFolder = {});

} // namespace vantorix
