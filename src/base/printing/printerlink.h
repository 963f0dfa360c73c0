#pragma once
// The byte pipe to one receipt printer: a TCP connection, a device file, or a raw job handed to a CUPS queue.
// Every call blocks within the limits it is given and gives up early when its stop token asks; it is meant for a
// worker thread (PrinterService runs it on its own).

#include "base/printing/printerstatus.h"
#include "base/settings/printerprofile.h"

#include <QByteArray>

#include <chrono>
#include <memory>
#include <optional>
#include <stop_token>

namespace vantorix::printing {

struct PrinterLimits {
    std::chrono::milliseconds connect{3000};
    // The longest wait for the printer to take more of the document (or confirm the end of it). A slow printer
    // that keeps taking data is never cut off; one that stops taking it for this long is given up.
    std::chrono::milliseconds write{10000};
    // The longest wait for one status answer before anything of the document is sent.
    std::chrono::milliseconds answer{2000};
};

class PrinterLink {
public:
    virtual ~PrinterLink() = default;

    // Opens the way to the printer, or says why it cannot (Unreachable, AccessDenied, Cancelled).
    struct Opened {
        std::unique_ptr<PrinterLink> link;
        PrinterStatus failure;
    };
    static Opened open(const PrinterAddress& address, const PrinterLimits& limits, std::stop_token stop);

    // Whether the printer can answer status queries this way (a print queue cannot).
    virtual bool answers() const = 0;
    // Writes all of `data`; a failure is the state to report. `written` counts what the printer took.
    virtual std::optional<PrinterStatus> write(const QByteArray& data, qint64& written) = 0;
    // The next status answer within `timeout`, skipping bytes that cannot be one; empty when none came.
    virtual std::optional<quint8> readAnswer(std::chrono::milliseconds timeout) = 0;
    // Throws away whatever the printer sent unasked before a question is put to it.
    virtual void discardInput() = 0;
    // Ends the job: a queue is told the data is complete and must accept it.
    virtual std::optional<PrinterStatus> finish() = 0;

protected:
    PrinterLink(const PrinterLimits& limits, std::stop_token stop) : m_limits(limits), m_stop(std::move(stop)) {}

    PrinterLimits m_limits;
    std::stop_token m_stop;
};

} // namespace vantorix::printing
