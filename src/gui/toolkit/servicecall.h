// The one way pages call the cash core.
//
//     vantorix::callService(m_session, this, vantorix::calls::kkmList(), [this](const vantorix::ServiceReply& reply) {
//         fillList(vantorix::calls::decodeKKMList(reply)); // runs only for response_code 0
//     });
//
// On the UI thread `callService` shows the form's busy indicator and hands the request to a worker thread, which
// sends one POST to the session's settings' URL (gui/toolkit/session.h) + method with "pin" and "Authorization: Bearer
// <token>" and queues the completion back. The completion hides the indicator and branches on the status:
//   0                      -> "Ошибка соединения" / "Не удается установить соединение с сервером" (for a receipt,
//                             followed by receiptMayBeIssuedText())
//   200                    -> "response_code" 0: onSuccess(reply); any other code: "Ошибка" with the code's text
//                             in the interface language (gui/toolkit/translation.h)
//   400, 403, 500, 501     -> "Ошибка" with the text of "response_code"
//   anything else          -> nothing shown
// For a cash placement or a Z report (CompletionForm::OutcomeAsked) status 0 shows nothing either: onFailure asks
// the cash core what became of the operation and says that in one dialog.
// A body that must be read but is not a JSON object with an integer "response_code" gives "Ошибка" with a text
// saying the answer could not be read; so does an exception thrown by onSuccess (a decoding error of the page).
// `onFailure`, if given, runs after the dialog (or the silence) of every call that did not reach onSuccess.
//
// The completion is bound to `context` (usually the page): if it has been destroyed meanwhile, nothing of the
// completion runs except hiding the busy indicator, if that still exists. Dialogs and the indicator belong to
// `context->window()`. Several calls may run at once; each completion runs on its own.
#pragma once

#include "base/service/serviceprotocol.h"

#include <functional>

class QThreadPool;
class QWidget;

namespace vantorix {

class Session;

using ServiceHandler = std::function<void(const ServiceReply&)>;

// The session gives the connection values and the call log's folder, read once when the call starts.
void callService(const Session& session, QWidget* context, ServiceRequest request, ServiceHandler onSuccess,
                 ServiceHandler onFailure = {});

// Texts of the completion's dialogs, for pages that report the same failures themselves.
QString connectionErrorTitle();
QString connectionErrorText();
// Added to the connection failure of TradeOperation: the receipt may have been issued, and sending it unchanged
// again is safe where the cash core honours its key.
QString receiptMayBeIssuedText();
QString errorTitle();
QString unreadableAnswerText();

// The worker pool of service calls. It belongs to the application object, so the process waits for transfers
// still running at exit (bounded by the client's time-outs) instead of cutting them off mid-way.
QThreadPool* serviceThreadPool();

// Runs image work (building a document's bitmap, scaling its preview, encoding it) on a worker. Qt splits a large
// fill or image conversion into parts for its global thread pool and waits for them, on the UI thread too; jobs of
// ours queued there, or painting from elsewhere that hands its own parts to that pool, made the UI thread's paints
// wait for them. So the jobs run on threads of that pool, where Qt paints without splitting, and the pool is
// widened once by as many threads as such jobs usually run at a time, to keep threads free for the UI thread.
void startImageJob(std::function<void()> job);

} // namespace vantorix
