#pragma once
// What a receipt printer is doing, as its DLE EOT answers tell it or as reaching it failed, and what a print came to.

#include <QMetaType>
#include <QString>

#include <array>
#include <optional>

namespace vantorix::printing {

enum class PrinterState {
    Ready,
    PaperOut,      // "Нет бумаги"
    CoverOpen,     // "Открыта крышка"
    Offline,       // the printer says it is offline for no reason it names: "Принтер не в сети"
    PrinterError,  // a cutter jam or another error the printer reports
    Unreachable,   // no connection, no such device: "Принтер не в сети"
    NotResponding, // connected, but no answer or the data is not taken: "Принтер не отвечает"
    AccessDenied,  // the device file exists but may not be written (not in the "lp" group)
    QueueRefused,  // the print queue did not take the job
    Cancelled,     // the program is closing
};

struct PrinterStatus {
    PrinterState state = PrinterState::Ready;
    // Where and how it failed, in the system's words (the address, the error text, lp's message); not translated.
    QString detail;

    bool ready() const { return state == PrinterState::Ready; }
    // Whether the printer itself answered: a state it reports, as opposed to not reaching it at all.
    bool answered() const;
    // The sentence to show, in the interface language.
    QString text() const;
};

// Decides the printer's state from its answers to DLE EOT 1 to 4 (index 0 to 3). Answers the printer did not
// give are empty. Paper and cover come first: they are what a cashier can fix.
PrinterState decideStatus(const std::array<std::optional<quint8>, 4>& answers);

struct PrintResult {
    PrinterStatus status;
    bool printed = false;
    // Whether any of the document reached the printer before it failed; false when the status stopped it.
    bool documentSent = false;
    qint64 bytesSent = 0;   // the whole stream, status queries included
    qint64 rasterBytes = 0; // the picture's own bytes, for comparing the overhead
};

} // namespace vantorix::printing

Q_DECLARE_METATYPE(vantorix::printing::PrinterStatus)
Q_DECLARE_METATYPE(vantorix::printing::PrintResult)
