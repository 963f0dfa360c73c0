#include "ui/servicecall.h"

#include "app/settings/settings.h"
#include "app/shellglobals.h"
#include "service/errortable.h"
#include "ui/dialoglayout.h"
#include "ui/waitlayout.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace vantorix {

namespace {

const nlohmann::ordered_json kNull;

struct CallState {
    QPointer<QWidget> context;
    QPointer<TWaitLayout> waitLayout;
    CompletionForm completion;
    ServiceHandler onSuccess;
    ServiceHandler onFailure;
};

bool statusCarriesEnvelope(int status) {
    return status == 200 || status == 400 || status == 403 || status == 500 || status == 501;
}

// Reads the body as a JSON object; with `needCode`, it must also hold an integer "response_code".
bool readEnvelope(ServiceReply& reply, bool needCode) {
    try {
        reply.envelope = nlohmann::ordered_json::parse(reply.response.Response_Body.toStdString());
    } catch (const nlohmann::json::exception&) {
        reply.envelope = nullptr;
        return false;
    }
    if (!reply.envelope.is_object())
        return false;
    if (!needCode)
        return true;
    const auto code = reply.envelope.find("response_code");
    return code != reply.envelope.end() && code->is_number_integer();
}

void complete(const CallState& state, ServiceReply& reply) {
    if (state.waitLayout) {
        if (state.completion == CompletionForm::Standard)
            state.waitLayout->Hide();
        else
            state.waitLayout->HideNow();
    }
    QWidget* context = state.context.data();
    if (!context)
        return;

    const auto fail = [&](const QString& title, const QString& text) {
        if (!title.isEmpty())
            ShowDialog(context, title, text);
        if (state.onFailure)
            state.onFailure(reply);
    };

    const int status = reply.response.Status_Code;
    if (status == 0)
        return fail(connectionErrorTitle(), connectionErrorText());

    const bool trade = state.completion == CompletionForm::Trade;
    const bool success200 = status == 200;
    if (!success200 && !statusCarriesEnvelope(status) && !trade)
        return fail({}, {});

    if (!readEnvelope(reply, !(trade && success200)))
        return fail(errorTitle(), unreadableAnswerText());

    if (success200 && (trade || reply.responseCode() == 0)) {
        try {
            if (state.onSuccess)
                state.onSuccess(reply);
        } catch (const std::exception& error) {
            // A page that cannot decode what the cash core sent reports it instead of taking the program down.
            ShowDialog(context, errorTitle(), unreadableAnswerText() + u"\n"_s + QString::fromUtf8(error.what()));
        }
        return;
    }
    fail(errorTitle(), GetErrorTextByCode(reply.responseCode()));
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

QString connectionErrorTitle() {
    return u"Ошибка соединения"_s;
}

QString connectionErrorText() {
    return u"Не удается установить соединение с сервером"_s;
}

QString errorTitle() {
    return u"Ошибка"_s;
}

QString unreadableAnswerText() {
    return u"Не удалось прочитать ответ кассового ядра: ответ пришёл не в ожидаемом формате"_s;
}

QThreadPool* serviceThreadPool() {
    auto* app = QCoreApplication::instance();
    Q_ASSERT(app);
    auto* pool = app->findChild<QThreadPool*>(u"vantorixServicePool"_s, Qt::FindDirectChildrenOnly);
    if (!pool) {
        pool = new QThreadPool(app);
        pool->setObjectName(u"vantorixServicePool"_s);
        // Calls never queue behind one another: each gets its own thread, as a slow answer must not delay the next.
        pool->setMaxThreadCount(64);
        pool->setExpiryTimeout(5000);
    }
    return pool;
}

void callService(QWidget* context, ServiceRequest request, ServiceHandler onSuccess, ServiceHandler onFailure) {
    Q_ASSERT(context);
    TWaitLayout* waitLayout = waitLayoutOf(context);
    waitLayout->Show();

    // The connection values are read once, on this thread, so a call never mixes the host of one moment with the
    // port of another, and a worker still running at exit never touches the settings object.
    const ConnectionSnapshot connection = Settings->connectionSnapshot();
    const QString address = request.address.isEmpty() ? connection.url + request.method : request.address;

    auto state = std::make_shared<CallState>(
        CallState{context, waitLayout, request.completion, std::move(onSuccess), std::move(onFailure)});
    QThreadPool* pool = serviceThreadPool();

    pool->start([pool, state, request = std::move(request), connection, address]() mutable {
        TMyHTTPClient client(address, rmPOST);
        client.RequestBody = request.body;
        for (const auto& [name, value] : std::as_const(request.params))
            client.RequestParams.insert(name, value);
        if (request.sendPin)
            client.RequestParams.insert(u"pin"_s, request.pin.value_or(connection.pinCode));
        if (request.authorization)
            client.RequestHeaders.insert(u"Authorization"_s, u"Bearer "_s + connection.bearerToken);
        client.setTlsTrust(connection.trustedCertificateFile, connection.pinnedPublicKey);

        ServiceReply reply;
        reply.response = client.Send();
        // Posted to the pool object, which lives on the UI thread and outlives every worker it runs.
        QMetaObject::invokeMethod(
            pool, [state = std::move(state), reply = std::move(reply)]() mutable { complete(*state, reply); },
            Qt::QueuedConnection);
    });
}

} // namespace vantorix
