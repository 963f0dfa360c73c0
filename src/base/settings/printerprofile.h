#pragma once
// Receipt printers the program drives itself in ESC/POS, without a system driver: where each one is and how it
// wants its paper fed, cut and its cash drawer opened. "PrinterName" in the settings stays the system printer.
//
// In the settings file a profile is one object of the "PrinterProfiles" list:
//   {"Name": "Касса 1", "Address": "tcp://192.168.1.50:9100", "Paper": "80mm", "Mode": "raster",
//    "BandHeight": 240, "Cut": "partial", "FeedBeforeCut": 96, "CashDrawer": "pin2"}
// Only "Name" and "Address" are required; "Address" is "tcp://HOST[:PORT]", a device file such as /dev/usb/lp0,
// or "cups:QUEUE" (a CUPS queue fed raw); "Paper" is "58mm", "80mm" or a number of dots.

#include <QByteArray>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace vantorix {

struct PrinterAddress {
    enum class Kind { Network, Device, Queue };
    Kind kind = Kind::Network;
    QString host;        // Network
    quint16 port = 9100; // Network
    QString path;        // Device: the device file; Queue: the queue's name

    // The address as the settings file and the command line write it.
    QString text() const;
    bool operator==(const PrinterAddress&) const = default;
};

// The address a text names, or why it names none (a translated sentence).
struct ParsedPrinterAddress {
    std::optional<PrinterAddress> address;
    QString problem;
};
ParsedPrinterAddress parsePrinterAddress(const QString& text);

enum class RasterMode { Raster, Column }; // GS v 0, or ESC * for printers without it
enum class CutMode { Full, Partial, None };
enum class DrawerPin { Never, Pin2, Pin5 };

inline constexpr int kPaper58Dots = 384;
inline constexpr int kPaper80Dots = 576;
inline constexpr int kMinPaperDots = 64;
inline constexpr int kMaxPaperDots = 2400;
// GS v 0 carries at most this many rows in one command.
inline constexpr int kMaxBandHeight = 4095;
inline constexpr int kMaxFeedBeforeCut = 1000;

struct PrinterProfile {
    QString name;
    PrinterAddress address;
    int paperDots = kPaper80Dots;
    RasterMode mode = RasterMode::Raster;
    // Rows per GS v 0 command. Older firmwares keep one band in a small buffer and some garble certain heights,
    // so it is the user's to change; 240 is within what every printer we know of accepts.
    int bandHeight = 240;
    CutMode cut = CutMode::Partial;
    int feedBeforeCut = 96; // dots fed before the cut, so the last line clears the cutter (12 mm at 8 dots per mm)
    DrawerPin drawer = DrawerPin::Never;
    // Keys of the profile's object that this version does not know, as JSON text, written back unchanged.
    QByteArray otherKeys;

    bool operator==(const PrinterProfile&) const = default;
};

// One entry of the file's list: the profile, or why the entry cannot be one (a translated sentence).
struct ReadPrinterProfile {
    std::optional<PrinterProfile> profile;
    QString problem;
};
ReadPrinterProfile readPrinterProfile(const nlohmann::ordered_json& entry);
nlohmann::ordered_json writePrinterProfile(const PrinterProfile& profile);

// Why a profile cannot be used (a translated sentence), or empty when it can.
QString printerProfileProblem(const PrinterProfile& profile);

// The paper width as the settings file writes it: "58mm", "80mm" or the number of dots.
nlohmann::ordered_json paperValue(int dots);
// "58", "80" or "58mm", "80mm" as dots; empty for anything else.
std::optional<int> paperDotsOf(const QString& millimetres);

} // namespace vantorix
