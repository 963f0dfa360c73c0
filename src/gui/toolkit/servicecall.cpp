#include "gui/toolkit/servicecall.h"

#include "base/service/errortable.h"
#include "base/settings/settings.h"
#include "gui/toolkit/dialoglayout.h"
#include "gui/toolkit/session.h"
#include "gui/toolkit/translation.h"
#include "gui/toolkit/waitlayout.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace vantorix {

namespace {

struct CallState {
    QPointer<QWidget> context;
    QPointer<TWaitLayout> waitLayout;
    CompletionForm completion;
    ServiceHandler onSuccess;
    ServiceHandler onFailure;
};

void complete(const CallState& state, ServiceReply& reply) {
    if (state.waitLayout) {
        if (state.completion == CompletionForm::Standard || state.completion == CompletionForm::OutcomeAsked)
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

    switch (classifyReply(reply, state.completion)) {
    case ReplyOutcome::ConnectionFailed:
        // A receipt whose answer was lost may have been issued all the same.
        if (state.completion == CompletionForm::Trade)
            return fail(connectionErrorTitle(), connectionErrorText() + u"\n"_s + receiptMayBeIssuedText());
        // The page asks the cash core what became of the operation and says that instead.
        if (state.completion == CompletionForm::OutcomeAsked)
            return fail({}, {});
        return fail(connectionErrorTitle(), connectionErrorText());
    case ReplyOutcome::Ignored:
        return fail({}, {});
    case ReplyOutcome::Unreadable:
        return fail(errorTitle(), unreadableAnswerText());
    case ReplyOutcome::Succeeded:
        try {
            if (state.onSuccess)
                state.onSuccess(reply);
        } catch (const std::exception& error) {
            // A page that cannot decode what the cash core sent reports it instead of taking the program down.
            ShowDialog(context, errorTitle(), unreadableAnswerText() + u"\n"_s + QString::fromUtf8(error.what()));
        }
        return;
    case ReplyOutcome::Refused:
        break;
    }
    fail(errorTitle(), serviceErrorText(reply.responseCode()));
}

} // namespace

QString connectionErrorTitle() {
    return QCoreApplication::translate("ServiceCall", "Ошибка соединения");
}

QString connectionErrorText() {
    return QCoreApplication::translate("ServiceCall", "Не удается установить соединение с сервером");
}

QString receiptMayBeIssuedText() {
    return QCoreApplication::translate("ServiceCall",
                                       "Возможно, чек уже зарегистрирован: отправьте его повторно без изменений, и "
                                       "кассовое ядро, поддерживающее ключ идемпотентности, не пробьёт его дважды.");
}

QString errorTitle() {
    return QCoreApplication::translate("ServiceCall", "Ошибка");
}

QString unreadableAnswerText() {
    return QCoreApplication::translate(
        "ServiceCall", "Не удалось прочитать ответ кассового ядра: ответ пришёл не в ожидаемом формате");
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

void startImageJob(std::function<void()> job) {
    // A document is built while its preview scales and another is saved: three at most in ordinary use.
    constexpr int kImageJobThreads = 3;
    static const bool widened = [] {
        QThreadPool* pool = QThreadPool::globalInstance();
        pool->setMaxThreadCount(pool->maxThreadCount() + kImageJobThreads);
        return true;
    }();
    Q_UNUSED(widened);
    QThreadPool::globalInstance()->start(std::move(job));
}

void callService(const Session& session, QWidget* context, ServiceRequest request, ServiceHandler onSuccess,
                 ServiceHandler onFailure) {
    Q_ASSERT(context);
    TWaitLayout* waitLayout = waitLayoutOf(context);
    waitLayout->Show();

    // The connection values are read once, on this thread, so a call never mixes the host of one moment with the
    // port of another, and a worker still running at exit never touches the settings object.
    const TSettings* settings = session.settings();
    const ConnectionSnapshot connection = settings ? settings->connectionSnapshot() : ConnectionSnapshot{};
    const QString logFolder = session.callLogFolder();
    auto state = std::make_shared<CallState>(
        CallState{context, waitLayout, request.completion, std::move(onSuccess), std::move(onFailure)});
    QThreadPool* pool = serviceThreadPool();

    pool->start([pool, state, request = std::move(request), connection, logFolder]() mutable {
        ServiceReply reply = sendServiceRequest(request, connection, logFolder);
        // Posted to the pool object, which lives on the UI thread and outlives every worker it runs.
        QMetaObject::invokeMethod(
            pool, [state = std::move(state), reply = std::move(reply)]() mutable { complete(*state, reply); },
            Qt::QueuedConnection);
    });
}

} // namespace vantorix
