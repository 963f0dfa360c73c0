#pragma once
// Printing a document on a receipt printer, blocking: meant for a worker thread (PrinterService runs these on its
// own). The printer's state is asked before anything of the document is sent, and a print only counts as done
// when the printer has confirmed that it took the whole stream.

#include "base/printing/printerlink.h"
#include "base/printing/printerstatus.h"
#include "base/settings/printerprofile.h"

#include <QImage>

#include <functional>
#include <stop_token>

namespace vantorix::printing {

struct PrintJob {
    PrinterProfile profile;
    // The document as it is shown (TdmReport::image()).
    QImage page;
    // Lays the document out again for a narrower roll (TdmReport::rollRenderer()); may be empty.
    std::function<QImage(int dots)> relayout;
    // A receipt paid (partly) in cash: the drawer opens after it when the profile has one.
    bool cashPayment = false;
};

// The printer's state: DLE EOT 1 to 4 over the network or the device file; for a print queue, whether the queue
// exists and takes jobs.
PrinterStatus queryPrinterStatus(const PrinterAddress& address, const PrinterLimits& limits = {},
                                 std::stop_token stop = {});

// Prints the job: the picture for the profile's paper, the stream for its mode, then the confirmation.
PrintResult printDocument(const PrintJob& job, const PrinterLimits& limits = {}, std::stop_token stop = {});

// Sends a finished stream (encodeDocument()) after the status check; `rasterBytes` only goes into the result.
PrintResult sendToPrinter(const PrinterAddress& address, const QByteArray& stream, qint64 rasterBytes,
                          const PrinterLimits& limits = {}, std::stop_token stop = {});

} // namespace vantorix::printing
