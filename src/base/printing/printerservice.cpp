/*
 * Runs each print or status query on one worker object that lives on a thread of its own, and
 * reports each result back as a signal. The constructor moves the worker onto the thread and
 * starts it. run numbers the job and queues the work onto the worker. It then queues the result
 * back to this object, where the report lambda emits the signal with that same number. Queued
 * calls on the one worker thread run in turn, so jobs never overlap.
 */
#include "base/printing/printerservice.h"

namespace vantorix::printing {

PrinterService::PrinterService(QObject* parent, const PrinterLimits& limits)
    : QObject(parent), m_limits(limits), m_worker(new QObject) {
    m_thread.setObjectName(QStringLiteral("printers"));
    m_worker->moveToThread(&m_thread);
    m_thread.start();
}

PrinterService::~PrinterService() {
    // The stop is requested first so that running work sees its token and returns; otherwise wait
    // could block until the whole job ended.
    m_stop.request_stop();
    m_thread.quit();
    m_thread.wait();
    // The worker has no parent and is deleted only once its thread has stopped.
    delete m_worker;
}

template <typename Work, typename Report> quint64 PrinterService::run(Work work, Report report) {
    // Numbers start at 1 and grow by one per call, in both print and queryStatus.
    const quint64 job = ++m_lastJob;
    // The answer is queued back to this object: if it is gone by then, Qt drops the answer with it.
    QMetaObject::invokeMethod(
        m_worker,
        [this, job, work = std::move(work), report = std::move(report), stop = m_stop.get_token()] {
            // This runs on the worker thread; the result is moved into the reply.
            auto result = work(stop);
            QMetaObject::invokeMethod(
                this, [this, job, report, result = std::move(result)] { report(this, job, result); },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    return job;
}

quint64 PrinterService::print(const PrintJob& job) {
    // The job and limits are captured as copies, so the worker thread never reads the service's
    // members.
    return run([job, limits = m_limits](std::stop_token stop) { return printDocument(job, limits, std::move(stop)); },
               [](PrinterService* self, quint64 id, const PrintResult& result) { emit self->printed(id, result); });
}

quint64 PrinterService::queryStatus(const PrinterAddress& address) {
    return run(
        [address, limits = m_limits](std::stop_token stop) {
            return queryPrinterStatus(address, limits, std::move(stop));
        },
        [](PrinterService* self, quint64 id, const PrinterStatus& status) { emit self->statusKnown(id, status); });
}

} // namespace vantorix::printing
