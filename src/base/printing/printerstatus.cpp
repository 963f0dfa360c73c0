/*
 * Turns a printer's DLE EOT answer bytes into one PrinterState, and each state into the sentence
 * shown to the user. decideStatus tests the four answers in a fixed order: cover, then paper, then
 * error, then offline. A printer reporting several conditions is shown as the first of these. A
 * missing answer counts as having no bits set. answered separates the states the printer reports
 * from those where it was never reached.
 */
#include "base/printing/printerstatus.h"

#include <QCoreApplication>

namespace vantorix::printing {

namespace {

// DLE EOT 1: bit 3 offline. DLE EOT 2: bit 2 cover open, bit 5 stopped at paper end, bit 6 an error.
// DLE EOT 3: bit 3 cutter, bit 5 unrecoverable, bit 6 recoverable error. DLE EOT 4: bits 5 and 6 paper end.
constexpr quint8 kOffline = 0x08;
constexpr quint8 kCoverOpen = 0x04;
constexpr quint8 kStoppedAtPaperEnd = 0x20;
constexpr quint8 kErrorOccurred = 0x40;
// Cutter, unrecoverable and recoverable error bits together; any one of them is enough.
constexpr quint8 kErrorCauses = 0x08 | 0x20 | 0x40;
// Both paper-end bits; has is true if either is set.
constexpr quint8 kPaperEnd = 0x60;

// False for an answer the printer did not give, whatever the bits.
bool has(const std::optional<quint8>& answer, quint8 bits) {
    return answer && (*answer & bits) != 0;
}

} // namespace

bool PrinterStatus::answered() const {
    switch (state) {
    case PrinterState::Ready:
    case PrinterState::PaperOut:
    case PrinterState::CoverOpen:
    case PrinterState::Offline:
    case PrinterState::PrinterError:
    case PrinterState::QueueRefused:
        return true;
    case PrinterState::Unreachable:
    case PrinterState::NotResponding:
    case PrinterState::AccessDenied:
    case PrinterState::Cancelled:
        // Every enumerator is listed with no default, so each state sits explicitly on one side.
        break;
    }
    return false;
}

QString PrinterStatus::text() const {
    switch (state) {
    case PrinterState::Ready:
        return QCoreApplication::translate("PrinterStatus", "Принтер готов");
    case PrinterState::PaperOut:
        return QCoreApplication::translate("PrinterStatus", "Нет бумаги");
    case PrinterState::CoverOpen:
        return QCoreApplication::translate("PrinterStatus", "Открыта крышка");
    case PrinterState::Offline:
    case PrinterState::Unreachable:
        return QCoreApplication::translate("PrinterStatus", "Принтер не в сети");
    case PrinterState::PrinterError:
        return QCoreApplication::translate("PrinterStatus", "Ошибка принтера");
    case PrinterState::NotResponding:
        return QCoreApplication::translate("PrinterStatus", "Принтер не отвечает");
    case PrinterState::AccessDenied:
        // The untranslated detail fills %1 after translation.
        return QCoreApplication::translate("PrinterStatus", "Нет доступа к устройству принтера %1").arg(detail);
    case PrinterState::QueueRefused:
        return QCoreApplication::translate("PrinterStatus", "Очередь печати не приняла документ: %1").arg(detail);
    case PrinterState::Cancelled:
        return QCoreApplication::translate("PrinterStatus", "Печать прервана");
    }
    // Reached only for a value outside the enumeration.
    return {};
}

PrinterState decideStatus(const std::array<std::optional<quint8>, 4>& answers) {
    if (has(answers[1], kCoverOpen))
        return PrinterState::CoverOpen;
    // For example, answers[3] = 0x20 with answers[2] = 0x40 gives PaperOut, because paper is
    // tested before error.
    if (has(answers[3], kPaperEnd) || has(answers[1], kStoppedAtPaperEnd))
        return PrinterState::PaperOut;
    if (has(answers[2], kErrorCauses) || has(answers[1], kErrorOccurred))
        return PrinterState::PrinterError;
    // Offline is tested last, so an offline printer with its cover open reports CoverOpen.
    if (has(answers[0], kOffline))
        return PrinterState::Offline;
    return PrinterState::Ready;
}

} // namespace vantorix::printing
