/*
 * Converts receipt-printer profiles between the settings file's JSON objects and PrinterProfile
 * values. readPrinterProfile runs readProfile, whose helpers throw a Refused carrying a translated
 * reason at the first unusable value, and turns that into "no profile, here is why". Optional keys
 * that are absent keep the PrinterProfile defaults. writePrinterProfile writes every known key,
 * then merges back the unknown keys saved in otherKeys. printerProfileProblem reuses both
 * directions by writing a profile and reading it back. parsePrinterAddress and
 * PrinterAddress::text are the two directions of the address syntax.
 */
#include "base/settings/printerprofile.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <array>

using ordered_json = nlohmann::ordered_json;
using namespace Qt::StringLiterals;

namespace vantorix {

namespace {

// Translates under the context "PrinterProfiles", the same one settings.cpp uses for its own
// profile messages.
QString tr(const char* text) {
    return QCoreApplication::translate("PrinterProfiles", text);
}

const char* const kName = "Name";
const char* const kAddress = "Address";
const char* const kPaper = "Paper";
const char* const kMode = "Mode";
const char* const kBandHeight = "BandHeight";
const char* const kCut = "Cut";
const char* const kFeedBeforeCut = "FeedBeforeCut";
const char* const kCashDrawer = "CashDrawer";
// These are the keys readProfile consumes. Any other key of an entry is copied into otherKeys and
// written back after the known ones.
const std::array<const char*, 8> kKnownKeys{kName,       kAddress, kPaper,         kMode,
                                            kBandHeight, kCut,     kFeedBeforeCut, kCashDrawer};

// The words a choice is written with in the file, in the order of the enumeration.
const std::array<const char*, 2> kModeWords{"raster", "column"};
// Index i must be the enumerator whose value is i. readChoice casts the matched index to the enum,
// and writePrinterProfile indexes by the enum, so reordering either side swaps meanings in the
// file.
const std::array<const char*, 3> kCutWords{"full", "partial", "none"};
const std::array<const char*, 3> kDrawerWords{"never", "pin2", "pin5"};

// Builds the list for an error sentence; for example, the cut words give "full, partial, none".
template <size_t N> QString wordList(const std::array<const char*, N>& words) {
    QStringList list;
    for (const char* word : words)
        list << QString::fromLatin1(word);
    return list.join(u", "_s);
}

// A value that cannot be read stops reading the entry with the reason; the entry is kept in the file unchanged.
struct Refused {
    QString reason;
};

// Strings are shown without quotes and anything else as compact JSON, so true shows as true and
// 3.5 as 3.5. The reason then quotes exactly what the file holds.
QString textOf(const ordered_json& value) {
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString::fromStdString(value.dump());
}

// A missing key keeps the fallback. A present value must equal one of the words exactly, case
// included, and any non-string is refused. For example, "Cut": "partial" matches index 1 and gives
// CutMode::Partial, while "Partial" or 1 is refused.
template <size_t N, typename Enum>
Enum readChoice(const ordered_json& entry, const char* key, const std::array<const char*, N>& words, Enum fallback) {
    auto it = entry.find(key);
    if (it == entry.end())
        return fallback;
    if (it->is_string())
        for (size_t i = 0; i < N; ++i)
            if (it->get<std::string>() == words[i])
                return static_cast<Enum>(i);
    throw Refused{tr("«%1» в «%2» не подходит: ожидается одно из %3")
                      .arg(textOf(*it), QString::fromLatin1(key), wordList(words))};
}

// The bounds are inclusive and are checked on the 64-bit value before it is narrowed to int. So
// 5000000000 for BandHeight is refused rather than wrapped. A float such as 240.0 is not an
// integer and is refused too.
int readNumber(const ordered_json& entry, const char* key, int fallback, int least, int most) {
    auto it = entry.find(key);
    if (it == entry.end())
        return fallback;
    if (!it->is_number_integer() || it->get<std::int64_t>() < least || it->get<std::int64_t>() > most)
        throw Refused{tr("«%1» в «%2» не подходит: ожидается целое число от %3 до %4")
                          .arg(textOf(*it), QString::fromLatin1(key))
                          .arg(least)
                          .arg(most)};
    return int(it->get<std::int64_t>());
}

// Accepts an integer from kMinPaperDots to kMaxPaperDots, or a string that paperDotsOf
// understands; a missing key means 80 mm paper. For example, 576, "80mm" and " 80 " all give 576,
// while 32 or "70mm" are refused.
int readPaper(const ordered_json& entry) {
    auto it = entry.find(kPaper);
    if (it == entry.end())
        return kPaper80Dots;
    if (it->is_number_integer() && it->get<std::int64_t>() >= kMinPaperDots && it->get<std::int64_t>() <= kMaxPaperDots)
        return int(it->get<std::int64_t>());
    if (it->is_string())
        if (auto dots = paperDotsOf(QString::fromStdString(it->get<std::string>())))
            return *dots;
    throw Refused{tr("«%1» в «%2» не подходит: ожидается %3 или число точек от %4 до %5")
                      .arg(textOf(*it), QString::fromLatin1(kPaper), u"58mm, 80mm"_s)
                      .arg(kMinPaperDots)
                      .arg(kMaxPaperDots)};
}

// Name and Address are required and checked first. Every other read receives the field's current
// default as its fallback. The name is stored trimmed, so " A " and "A" count as the same name in
// the duplicate check of settings.cpp.
PrinterProfile readProfile(const ordered_json& entry) {
    PrinterProfile profile;
    auto name = entry.find(kName);
    if (name == entry.end() || !name->is_string() ||
        QString::fromStdString(name->get<std::string>()).trimmed().isEmpty())
        throw Refused{tr("у профиля нет имени («%1»)").arg(QString::fromLatin1(kName))};
    profile.name = QString::fromStdString(name->get<std::string>()).trimmed();
    auto address = entry.find(kAddress);
    if (address == entry.end() || !address->is_string())
        throw Refused{tr("у профиля нет адреса («%1»)").arg(QString::fromLatin1(kAddress))};
    ParsedPrinterAddress parsed = parsePrinterAddress(QString::fromStdString(address->get<std::string>()));
    // An address text that does not parse refuses the entry with the sentence from
    // parsePrinterAddress.
    if (!parsed.address)
        throw Refused{parsed.problem};
    profile.address = *parsed.address;
    profile.paperDots = readPaper(entry);
    profile.mode = readChoice(entry, kMode, kModeWords, profile.mode);
    profile.bandHeight = readNumber(entry, kBandHeight, profile.bandHeight, 1, kMaxBandHeight);
    profile.cut = readChoice(entry, kCut, kCutWords, profile.cut);
    profile.feedBeforeCut = readNumber(entry, kFeedBeforeCut, profile.feedBeforeCut, 0, kMaxFeedBeforeCut);
    profile.drawer = readChoice(entry, kCashDrawer, kDrawerWords, profile.drawer);
    // Unknown keys are gathered in file order and stored as one JSON text. An entry with none
    // leaves otherKeys empty rather than holding "{}".
    ordered_json others = ordered_json::object();
    for (auto it = entry.begin(); it != entry.end(); ++it)
        if (std::find(kKnownKeys.begin(), kKnownKeys.end(), it.key()) == kKnownKeys.end())
            others[it.key()] = it.value();
    if (!others.empty())
        profile.otherKeys = QByteArray::fromStdString(others.dump());
    return profile;
}

} // namespace

QString PrinterAddress::text() const {
    switch (kind) {
    case Kind::Network:
        return u"tcp://%1:%2"_s.arg(host.contains(QLatin1Char(':')) ? u"["_s + host + u"]"_s : host).arg(port);
    case Kind::Device:
        return path;
    case Kind::Queue:
        return u"cups:"_s + path;
    }
    // Reached only for a kind value outside the three enumerators.
    return {};
}

ParsedPrinterAddress parsePrinterAddress(const QString& input) {
    const QString text = input.trimmed();
    const QString expected =
        tr("адрес принтера «%1» не понят: ожидается %2").arg(text, u"tcp://HOST[:PORT], /dev/usb/lp0, cups:QUEUE"_s);
    PrinterAddress address;
    if (text.startsWith(u"tcp://"_s)) {
        // A bracketed IPv6 address keeps its colons; otherwise the last colon starts the port.
        static const QRegularExpression network(uR"(^tcp://(\[[0-9A-Fa-f:.]+\]|[^\s:/\[\]]+)(?::(\d{1,5}))?/?$)"_s);
        const QRegularExpressionMatch match = network.match(text);
        if (!match.hasMatch())
            return {std::nullopt, expected};
        address.kind = PrinterAddress::Kind::Network;
        address.host = match.captured(1);
        // Strips the brackets, so host holds the bare IPv6 address and text() adds them again.
        if (address.host.startsWith(QLatin1Char('[')))
            address.host = address.host.mid(1, address.host.size() - 2);
        // Without a port, PrinterAddress's default of 9100 stays. The pattern allows up to five
        // digits, so 0 and 65536 through 99999 reach this point and are refused here.
        if (match.hasCaptured(2)) {
            const int port = match.captured(2).toInt();
            if (port < 1 || port > 65535)
                return {std::nullopt, tr("порт в адресе «%1» должен быть от 1 до 65535").arg(text)};
            address.port = quint16(port);
        }
        return {address, {}};
    }
    // The queue name must run to the end of the text, so a trailing blank inside, or a '/', '#' or
    // quote, rejects the whole address.
    if (text.startsWith(u"cups:"_s)) {
        // CUPS names a queue with printable characters other than blanks, '/', '\\', '#' and quotes.
        static const QRegularExpression queue(uR"(^cups:([^\s/\\#'"]+)$)"_s);
        const QRegularExpressionMatch match = queue.match(text);
        if (!match.hasMatch())
            return {std::nullopt, expected};
        address.kind = PrinterAddress::Kind::Queue;
        address.path = match.captured(1);
        return {address, {}};
    }
    // A device path must be absolute and must not end in '/': /dev/usb/lp0 is taken, /dev/usb/ is
    // refused. Whether the file exists is not checked.
    if (text.startsWith(QLatin1Char('/')) && !text.endsWith(QLatin1Char('/'))) {
        address.kind = PrinterAddress::Kind::Device;
        address.path = text;
        return {address, {}};
    }
    return {std::nullopt, expected};
}

// Matching is case-insensitive after trimming: "58MM" and " 80 " match, but "58 mm" with an inner
// space does not.
std::optional<int> paperDotsOf(const QString& millimetres) {
    const QString text = millimetres.trimmed().toLower();
    if (text == u"58"_s || text == u"58mm"_s)
        return kPaper58Dots;
    if (text == u"80"_s || text == u"80mm"_s)
        return kPaper80Dots;
    return std::nullopt;
}

// The inverse of paperDotsOf for the two standard widths; any other width is written as a plain
// number. So 384 writes "58mm" and 500 writes 500.
ordered_json paperValue(int dots) {
    if (dots == kPaper58Dots)
        return "58mm";
    if (dots == kPaper80Dots)
        return "80mm";
    return dots;
}

// Only Refused is caught. The result is either a profile with an empty problem, or no profile with
// the reason.
ReadPrinterProfile readPrinterProfile(const ordered_json& entry) {
    if (!entry.is_object())
        return {std::nullopt, tr("запись не является объектом")};
    try {
        return {readProfile(entry), {}};
    } catch (const Refused& refused) {
        return {std::nullopt, refused.reason};
    }
}

// Known keys are written first in a fixed order, then the kept unknown keys. A kept key that a
// known key already set is skipped, so the current values win. otherKeys text that no longer
// parses, or is not an object, adds nothing.
ordered_json writePrinterProfile(const PrinterProfile& profile) {
    ordered_json entry = ordered_json::object();
    entry[kName] = profile.name.toStdString();
    entry[kAddress] = profile.address.text().toStdString();
    entry[kPaper] = paperValue(profile.paperDots);
    entry[kMode] = kModeWords.at(size_t(profile.mode));
    entry[kBandHeight] = profile.bandHeight;
    entry[kCut] = kCutWords.at(size_t(profile.cut));
    entry[kFeedBeforeCut] = profile.feedBeforeCut;
    entry[kCashDrawer] = kDrawerWords.at(size_t(profile.drawer));
    if (!profile.otherKeys.isEmpty()) {
        const ordered_json others = ordered_json::parse(profile.otherKeys.toStdString(), nullptr, false);
        if (others.is_object())
            for (auto it = others.begin(); it != others.end(); ++it)
                if (!entry.contains(it.key()))
                    entry[it.key()] = it.value();
    }
    return entry;
}

// A profile with a blank name, or whose address text() cannot be parsed back, yields the reader's
// sentence; a usable profile yields an empty string.
QString printerProfileProblem(const PrinterProfile& profile) {
    // The same checks as reading the file, so that a profile made in code or from the command line is held to them.
    const ReadPrinterProfile read = readPrinterProfile(writePrinterProfile(profile));
    return read.problem;
}

} // namespace vantorix
