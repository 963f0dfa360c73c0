/*
 * Implements TSettings: one JSON settings file, read by LoadSettings and written by SaveSettings,
 * with every field read and written under m_mutex so that more than one thread may use the object.
 * Loading reads keys in a fixed order and stops at the first value of the wrong kind, keeping
 * whatever was read before it. The VAT rates, the language and the printer profiles follow their
 * own lenient rules. Profile entries this run cannot use are kept as JSON text and written back on
 * save, so they are not lost from the file.
 */
#include "base/settings/settings.h"

#include <QCoreApplication>
#include <QFile>
#include <QMutexLocker>
#include <QSaveFile>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <optional>

using ordered_json = nlohmann::ordered_json;

namespace {

const char* const kDefaultHost = "127.0.0.1";
const qint32 kDefaultPort = 8080;
const char* const kDefaultScheme = "http://";

// Keys added by this program after the ones older settings files already hold; readers that do not know them
// ignore them, and files without them read the defaults.
const char* const kTokenKey = "AuthorizationToken";
const char* const kTrustedCertificateKey = "TrustedCertificate";
const char* const kPinnedPublicKeyKey = "PinnedPublicKey";
const char* const kShowOperationsPagesKey = "ShowOperationsPages";
const char* const kVATRatesKey = "VATRates";
const char* const kLanguageKey = "Language";
const char* const kPrinterProfilesKey = "PrinterProfiles";
const char* const kRussian = "ru";
const char* const kKazakh = "kk";

// Only the two languages the program carries; anything else is Russian, the language it is written in.
QString knownLanguage(const QString& code) {
    return QString::fromLatin1(code == QLatin1String(kKazakh) ? kKazakh : kRussian);
}

// A value of the wrong kind ends reading the file, leaving the values read so far; a missing key reads as the
// given fallback.
struct WrongKind {};

// A key that is absent or JSON null reads as `missing`; any other non-string throws WrongKind and
// ends the load. For example, "host": 5 stops at the very first key, leaving every default except
// the printer profiles.
QString readText(const ordered_json& object, const char* key, const QString& missing = {}) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return missing;
    if (!it->is_string())
        throw WrongKind{};
    return QString::fromStdString(it->get<std::string>());
}

// An absent or null key reads as false. Only JSON true and false are accepted: 0 or "true" throw.
bool readBoolean(const ordered_json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return false;
    if (!it->is_boolean())
        throw WrongKind{};
    return it->get<bool>();
}

// nlohmann stores non-negative literals as unsigned, so both branches are needed. The unsigned
// branch bounds large positive values, and the signed branch catches negatives. For example,
// readInteger<quint32> of -1 throws because it is below the minimum 0, readInteger<qint32> of
// 3000000000 throws, and 8080.0 throws as a float.
template <typename Int> Int readInteger(const ordered_json& object, const char* key, Int missing = 0) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return missing;
    if (it->is_number_unsigned()) {
        auto value = it->get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<Int>::max()))
            throw WrongKind{};
        return static_cast<Int>(value);
    }
    if (it->is_number_integer()) {
        auto value = it->get<std::int64_t>();
        if (value < static_cast<std::int64_t>(std::numeric_limits<Int>::min()) ||
            value > static_cast<std::int64_t>(std::numeric_limits<Int>::max()))
            throw WrongKind{};
        return static_cast<Int>(value);
    }
    throw WrongKind{};
}

// Unlike the other keys, a bad rate list does not end reading: it reads as the default, and the keys after it
// are still read.
QList<int> readVATRates(const ordered_json& object) {
    // A key that is absent or not an array gives the default list. An empty array is kept as an
    // empty list, because the loop never rejects it.
    auto it = object.find(kVATRatesKey);
    if (it == object.end() || !it->is_array())
        return TSettings::defaultVATRates();
    QList<int> rates;
    for (const ordered_json& element : *it) {
        if (!element.is_number_integer())
            return TSettings::defaultVATRates();
        const auto percent = element.get<std::int64_t>();
        // Each rate must be a whole percent from 1 to 99 and appear once. For example, [12, 0] or
        // [12, 12] falls back to the whole default list, not to the part already read.
        if (percent < 1 || percent > 99 || rates.contains(static_cast<int>(percent)))
            return TSettings::defaultVATRates();
        rates.append(static_cast<int>(percent));
    }
    return rates;
}

// What reading the profile list yields: the usable profiles, one translated sentence per rejected
// entry, each rejected entry's JSON text, and keptValue for a key that is not a list at all.
struct ProfilesRead {
    QList<vantorix::PrinterProfile> profiles;
    QStringList problems;
    QList<QByteArray> keptEntries;
    QByteArray keptValue;
};

// Like the rate list, the profiles never end reading the file: each entry stands on its own, and one that cannot be
// used is named with its reason and kept as it was.
ProfilesRead readPrinterProfiles(const ordered_json& object) {
    ProfilesRead read;
    auto it = object.find(kPrinterProfilesKey);
    if (it == object.end() || it->is_null())
        return read;
    if (!it->is_array()) {
        read.problems << QCoreApplication::translate("PrinterProfiles",
                                                     "Список профилей принтеров «%1» в файле настроек не является "
                                                     "списком и оставлен как есть")
                             .arg(QString::fromLatin1(kPrinterProfilesKey));
        // The non-list value is kept verbatim so that SaveSettings can write it back while no
        // profiles exist.
        read.keptValue = QByteArray::fromStdString(it->dump());
        return read;
    }
    int number = 0;
    // `number` counts every entry, usable or not, starting at 1, so the message gives the entry's
    // position in the file's list.
    for (const ordered_json& entry : *it) {
        ++number;
        vantorix::ReadPrinterProfile profile = vantorix::readPrinterProfile(entry);
        if (profile.profile) {
            const QString name = profile.profile->name;
            // Names must be unique. The first entry with a name wins, and later ones are rejected
            // as taken and kept like unreadable entries.
            const bool taken = std::any_of(read.profiles.cbegin(), read.profiles.cend(),
                                           [&](const vantorix::PrinterProfile& p) { return p.name == name; });
            if (!taken) {
                read.profiles << *profile.profile;
                continue;
            }
            profile.problem = QCoreApplication::translate("PrinterProfiles", "имя «%1» уже занято").arg(name);
        }
        read.problems << QCoreApplication::translate("PrinterProfiles", "Профиль принтера №%1 пропущен: %2")
                             .arg(number)
                             .arg(profile.problem);
        // Kept as JSON text and written back after the usable profiles on save.
        read.keptEntries << QByteArray::fromStdString(entry.dump());
    }
    return read;
}

std::string utf8(const QString& text) {
    return text.toStdString();
}

} // namespace

// FDefaultTicketFieldsValue is created here and never reset in this file, so LoadSettings and
// SaveSettings dereference it without a check. The token starts as the same default that a file
// without the token key reads as.
TSettings::TSettings(const QString& AFileName)
    : FHost(QString::fromLatin1(kDefaultHost)), FPort(kDefaultPort), FHTTPScheme(QString::fromLatin1(kDefaultScheme)),
      FFileName(AFileName), FDefaultTicketFieldsValue(std::make_unique<TTicketFields>()),
      m_bearerToken(QString::fromLatin1(vantorix::kDefaultBearerToken)) {}

TSettings::~TSettings() = default;

// A missing file is created from the current values. An unreadable file, or one whose root is not
// an object (parsing runs with exceptions off and yields a discarded value), leaves every field,
// the profiles included, as it was.
void TSettings::LoadSettings() {
    if (!QFile::exists(FFileName)) {
        SaveSettings();
        return;
    }
    QFile file(FFileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray text = file.readAll();
    ordered_json root = ordered_json::parse(text.constBegin(), text.constEnd(), nullptr, false);
    if (!root.is_object())
        return;

    // Each value is stored as soon as it is read, so a bad value further down keeps what came before it.
    try {
        // No fallback is passed for these, so a missing host or scheme reads as empty and a
        // missing port reads as 0, not as the constructor's defaults.
        setHost(readText(root, "host"));
        setPort(readInteger<qint32>(root, "port"));
        setHTTPScheme(readText(root, "HTTPScheme"));
        // The ticket defaults are optional as a whole. If present they must be an object, and a
        // key missing inside it resets that field to 0 or empty.
        auto inner = root.find("DefaultTicketFieldsValue");
        if (inner != root.end()) {
            if (!inner->is_object())
                throw WrongKind{};
            TTicketFields& fields = *FDefaultTicketFieldsValue;
            fields.KKMId = readInteger<quint32>(*inner, "KKMId");
            fields.OperationType = readInteger<qint32>(*inner, "OperationType");
            fields.TaxationType = readInteger<qint32>(*inner, "TaxationType");
            fields.SectionCode = readText(*inner, "SectionCode");
        }
        setPrinterName(readText(root, "PrinterName"));
        // A file without the token key gets the default token, not an empty one.
        setBearerToken(readText(root, kTokenKey, QString::fromLatin1(vantorix::kDefaultBearerToken)));
        setTrustedCertificateFile(readText(root, kTrustedCertificateKey));
        setPinnedPublicKey(readText(root, kPinnedPublicKeyKey));
        setShowOperationsPages(readBoolean(root, kShowOperationsPagesKey));
        setVATRates(readVATRates(root));
        // A language of the wrong kind is no reason to stop reading: it reads as Russian like any unknown one.
        auto language = root.find(kLanguageKey);
        setLanguage(language != root.end() && language->is_string()
                        ? QString::fromStdString(language->get<std::string>())
                        : QString::fromLatin1(kRussian));
    } catch (const WrongKind&) {
    }
    // Read whatever stopped the keys before it: a receipt printer is worth more than a port read wrongly.
    ProfilesRead profiles = readPrinterProfiles(root);
    // The four profile fields are replaced together under one lock, so a reader never sees
    // profiles from one load paired with problems from another.
    QMutexLocker lock(&m_mutex);
    m_printerProfiles = std::move(profiles.profiles);
    m_printerProfileProblems = std::move(profiles.problems);
    m_keptProfileEntries = std::move(profiles.keptEntries);
    m_keptProfileValue = std::move(profiles.keptValue);
}

// Builds the whole tree under the lock and releases it before serialising and writing, so other
// threads' getters do not wait on the disk.
void TSettings::SaveSettings() {
    ordered_json root = ordered_json::object();
    {
        QMutexLocker lock(&m_mutex);
        root["host"] = utf8(FHost);
        root["port"] = FPort;
        root["HTTPScheme"] = utf8(FHTTPScheme);
        const TTicketFields& fields = *FDefaultTicketFieldsValue;
        ordered_json inner = ordered_json::object();
        inner["KKMId"] = fields.KKMId;
        inner["OperationType"] = fields.OperationType;
        inner["TaxationType"] = fields.TaxationType;
        inner["SectionCode"] = utf8(fields.SectionCode);
        root["DefaultTicketFieldsValue"] = std::move(inner);
        root["PrinterName"] = utf8(FPrinterName);
        root[kTokenKey] = utf8(m_bearerToken);
        root[kTrustedCertificateKey] = utf8(m_trustedCertificateFile);
        root[kPinnedPublicKeyKey] = utf8(m_pinnedPublicKey);
        root[kShowOperationsPagesKey] = m_showOperationsPages;
        ordered_json rates = ordered_json::array();
        for (int percent : std::as_const(m_vatRates))
            rates.push_back(percent);
        root[kVATRatesKey] = std::move(rates);
        root[kLanguageKey] = utf8(m_language);
        // There are three cases. A kept non-list value is written back only while there are no
        // profiles. Otherwise the usable profiles come first, then the kept rejected entries. With
        // neither, the key is left out of the file.
        if (!m_keptProfileValue.isEmpty() && m_printerProfiles.isEmpty()) {
            root[kPrinterProfilesKey] = ordered_json::parse(m_keptProfileValue.toStdString(), nullptr, false);
        } else if (!m_printerProfiles.isEmpty() || !m_keptProfileEntries.isEmpty()) {
            ordered_json profiles = ordered_json::array();
            for (const vantorix::PrinterProfile& profile : std::as_const(m_printerProfiles))
                profiles.push_back(vantorix::writePrinterProfile(profile));
            for (const QByteArray& kept : std::as_const(m_keptProfileEntries))
                profiles.push_back(ordered_json::parse(kept.toStdString(), nullptr, false));
            root[kPrinterProfilesKey] = std::move(profiles);
        }
    }
    std::string text;
    try {
        // Text that is not valid UTF-8 (a lone surrogate typed into an edit) must not cost the user the file.
        text = root.dump(2, ' ', false, ordered_json::error_handler_t::replace);
    } catch (const nlohmann::json::exception&) {
        return;
    }
    text += '\n';
    // Written beside the old file and swapped in, so a full disk or a crash never leaves half a file behind.
    QSaveFile file(FFileName);
    // Failures are not reported: if open or commit fails, QSaveFile discards the new text and the
    // old file stays as it was.
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(text.data(), static_cast<qint64>(text.size()));
    file.commit();
}

QString TSettings::URL() const {
    QMutexLocker lock(&m_mutex);
    return FHTTPScheme + FHost + QLatin1Char(':') + QString::number(FPort) + QLatin1Char('/');
}

// Copies the URL, the PIN, the token and the TLS settings under a single lock, so a call uses one
// consistent set even if settings change meanwhile. Calling URL() and then the other getters would
// lock each one separately.
vantorix::ConnectionSnapshot TSettings::connectionSnapshot() const {
    QMutexLocker lock(&m_mutex);
    return {FHTTPScheme + FHost + QLatin1Char(':') + QString::number(FPort) + QLatin1Char('/'), FPinCode, m_bearerToken,
            m_trustedCertificateFile, m_pinnedPublicKey};
}

// Defines a getter that returns a copy of the field and a setter that replaces it, each under
// m_mutex. Values are stored as given, with no checks.
#define VANTORIX_GUARDED_PROPERTY(Type, getter, setter, field)                                                         \
    Type TSettings::getter() const {                                                                                   \
        QMutexLocker lock(&m_mutex);                                                                                   \
        return field;                                                                                                  \
    }                                                                                                                  \
    void TSettings::setter(const Type& value) {                                                                        \
        QMutexLocker lock(&m_mutex);                                                                                   \
        field = value;                                                                                                 \
    }

VANTORIX_GUARDED_PROPERTY(QString, Host, setHost, FHost)
VANTORIX_GUARDED_PROPERTY(QString, HTTPScheme, setHTTPScheme, FHTTPScheme)
VANTORIX_GUARDED_PROPERTY(QString, PinCode, setPinCode, FPinCode)
VANTORIX_GUARDED_PROPERTY(QString, PrinterName, setPrinterName, FPrinterName)
VANTORIX_GUARDED_PROPERTY(QString, bearerToken, setBearerToken, m_bearerToken)
VANTORIX_GUARDED_PROPERTY(QString, trustedCertificateFile, setTrustedCertificateFile, m_trustedCertificateFile)
VANTORIX_GUARDED_PROPERTY(QString, pinnedPublicKey, setPinnedPublicKey, m_pinnedPublicKey)

#undef VANTORIX_GUARDED_PROPERTY

bool TSettings::ShowOperationsPages() const {
    QMutexLocker lock(&m_mutex);
    return m_showOperationsPages;
}

void TSettings::setShowOperationsPages(bool value) {
    QMutexLocker lock(&m_mutex);
    m_showOperationsPages = value;
}

QList<int> TSettings::VATRates() const {
    QMutexLocker lock(&m_mutex);
    return m_vatRates;
}

void TSettings::setVATRates(const QList<int>& value) {
    QMutexLocker lock(&m_mutex);
    m_vatRates = value;
}

qint32 TSettings::Port() const {
    QMutexLocker lock(&m_mutex);
    return FPort;
}

void TSettings::setPort(qint32 value) {
    QMutexLocker lock(&m_mutex);
    FPort = value;
}

QList<vantorix::PrinterProfile> TSettings::PrinterProfiles() const {
    QMutexLocker lock(&m_mutex);
    return m_printerProfiles;
}

// Replaces only the usable profiles. The rejected entries, the kept non-list value and the
// problems from the last load stay, and the kept ones are still written on save.
void TSettings::setPrinterProfiles(const QList<vantorix::PrinterProfile>& value) {
    QMutexLocker lock(&m_mutex);
    m_printerProfiles = value;
}

// Returns a copy of the first profile with exactly this name, case included, or nothing when no
// profile has it.
std::optional<vantorix::PrinterProfile> TSettings::printerProfile(const QString& name) const {
    QMutexLocker lock(&m_mutex);
    for (const vantorix::PrinterProfile& profile : m_printerProfiles)
        if (profile.name == name)
            return profile;
    return std::nullopt;
}

// The sentences from the last LoadSettings, one per rejected entry or one for a non-list value.
// setPrinterProfiles does not change them.
QStringList TSettings::printerProfileProblems() const {
    QMutexLocker lock(&m_mutex);
    return m_printerProfileProblems;
}

QString TSettings::Language() const {
    QMutexLocker lock(&m_mutex);
    return m_language;
}

// The value is stored normalised, so "kk" stays "kk" while "en", "KK" or "" is stored as "ru".
void TSettings::setLanguage(const QString& value) {
    QMutexLocker lock(&m_mutex);
    m_language = knownLanguage(value);
}
