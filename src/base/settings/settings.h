#pragma once
// The one settings object of the configurator and the receipt defaults it remembers.
//
// Setters only change memory; whoever changes a value decides whether the file is rewritten (call SaveSettings).
// Every getter and setter is safe from any thread: service calls read the connection values from worker threads
// while the connection page edits them. `DefaultTicketFieldsValue` is the exception: it belongs to the UI thread.

#include "base/settings/printerprofile.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>

namespace vantorix {

// The Bearer token the cash core expects when the settings file names none; the simulator uses it as its default.
inline constexpr const char* kDefaultBearerToken = "vtrx";

// What one service call needs to reach the cash core, read at one instant so that a concurrent edit on the
// connection page can never give a call the host of one moment and the port of another.
struct ConnectionSnapshot {
    QString url;                    // "%s%s:%d/" of scheme, host and port
    QString pinCode;                // empty until a connection check succeeded
    QString bearerToken;            // sent as "Authorization: Bearer <token>"
    QString trustedCertificateFile; // PEM certificate or CA to trust besides the system store; empty: none
    QString pinnedPublicKey;        // SHA-256 of the server's public key ("sha256//base64", base64 or hex); empty: none
};

} // namespace vantorix

class TTicketFields {
public:
    quint32 KKMId = 0;
    qint32 OperationType = -1;
    qint32 TaxationType = -1;
    QString SectionCode;
};

class TSettings {
public:
    explicit TSettings(const QString& AFileName);
    ~TSettings();
    TSettings(const TSettings&) = delete;
    TSettings& operator=(const TSettings&) = delete;

    // Reads the file; creates it with the defaults when it is missing. Never reports a failure.
    void LoadSettings();
    // Replaces the file with every value but the PIN. Never reports a failure.
    void SaveSettings();

    QString URL() const;
    vantorix::ConnectionSnapshot connectionSnapshot() const;

    QString Host() const;
    void setHost(const QString& value);
    qint32 Port() const;
    void setPort(qint32 value);
    QString HTTPScheme() const;
    void setHTTPScheme(const QString& value);
    QString PinCode() const;
    void setPinCode(const QString& value);
    QString PrinterName() const;
    void setPrinterName(const QString& value);
    TTicketFields* DefaultTicketFieldsValue() const { return FDefaultTicketFieldsValue.get(); }

    QString bearerToken() const;
    void setBearerToken(const QString& value);
    QString trustedCertificateFile() const;
    void setTrustedCertificateFile(const QString& value);
    QString pinnedPublicKey() const;
    void setPinnedPublicKey(const QString& value);

    // Whether the navigation bar offers the receipt, cash operation and report pages; off unless the file says so.
    bool ShowOperationsPages() const;
    void setShowOperationsPages(bool value);

    // The non-zero VAT rates (whole percents) the receipt pages offer besides "Без НДС" and "НДС 0%". A file
    // without the key, or with one that is not an array of distinct whole percents from 1 to 99, offers 12 %.
    QList<int> VATRates() const;
    void setVATRates(const QList<int>& value);
    static QList<int> defaultVATRates() { return {12}; }
    // The interface language, "ru" or "kk"; a missing or unknown value reads "ru".
    QString Language() const;
    void setLanguage(const QString& value);

    // Receipt printers driven in ESC/POS (printerprofile.h). `PrinterName` stays the system printer.
    QList<vantorix::PrinterProfile> PrinterProfiles() const;
    // Replaces the list. The caller checks each profile with printerProfileProblem() first.
    void setPrinterProfiles(const QList<vantorix::PrinterProfile>& value);
    std::optional<vantorix::PrinterProfile> printerProfile(const QString& name) const;
    // Why entries of the file's profile list were left out, one sentence each (translated), from the last load.
    // Such entries are written back as they were, so that fixing the file by hand loses nothing.
    QStringList printerProfileProblems() const;

    QString fileName() const { return FFileName; }

private:
    mutable QMutex m_mutex;
    QString FHost;
    qint32 FPort;
    QString FHTTPScheme;
    const QString FFileName;
    QString FPinCode;
    std::unique_ptr<TTicketFields> FDefaultTicketFieldsValue;
    QString FPrinterName;
    QString m_bearerToken;
    QString m_trustedCertificateFile;
    QString m_pinnedPublicKey;
    bool m_showOperationsPages = false;
    QList<int> m_vatRates = defaultVATRates();
    QString m_language = QStringLiteral("ru");
    QList<vantorix::PrinterProfile> m_printerProfiles;
    QStringList m_printerProfileProblems;
    // The file's entries that could not be read (JSON text each), or the whole value when it is no list.
    QList<QByteArray> m_keptProfileEntries;
    QByteArray m_keptProfileValue;
};
