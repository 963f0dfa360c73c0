#pragma once
// The one owner of the receipt printers: a thread of its own that runs each print or status question in turn, so
// two documents never interleave on one printer and no caller's thread waits on one. Results come back as signals
// on the thread the service lives on.
//   auto* printers = new vantorix::printing::PrinterService(this);
//   connect(printers, &PrinterService::printed, this, [](quint64 job, const PrintResult& result) { ... });
//   printers->print({profile, report.image(), report.rollRenderer(), cashPaid});

#include "base/printing/escposprinter.h"

#include <QObject>
#include <QThread>

#include <stop_token>

namespace vantorix::printing {

class PrinterService : public QObject {
    Q_OBJECT
public:
    explicit PrinterService(QObject* parent = nullptr, const PrinterLimits& limits = {});
    // Stops the job under way at its next wait (well within a second) and ends the thread.
    ~PrinterService() override;
    PrinterService(const PrinterService&) = delete;
    PrinterService& operator=(const PrinterService&) = delete;

    // Each returns the number its signal will carry.
    quint64 print(const PrintJob& job);
    quint64 queryStatus(const PrinterAddress& address);

signals:
    void printed(quint64 job, const vantorix::printing::PrintResult& result);
    void statusKnown(quint64 job, const vantorix::printing::PrinterStatus& status);

private:
    template <typename Work, typename Report> quint64 run(Work work, Report report);

    PrinterLimits m_limits;
    QThread m_thread;
    QObject* m_worker = nullptr;
    std::stop_source m_stop;
    quint64 m_lastJob = 0;
};

} // namespace vantorix::printing
