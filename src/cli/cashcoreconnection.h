// The tool's connection to the cash core: the settings file as the configurator reads it (with the command line's
// address over it), the PIN, and one call at a time on the same HTTP client, TLS rules and call log as the
// configurator. What a call or a decoder found wrong comes back as a Status carrying the line to print.
#pragma once

#include "cli/status.h"

#include "base/model/kkmobject.h"
#include "base/service/errortable.h"
#include "base/service/serviceprotocol.h"

#include <QString>

#include <memory>
#include <vector>

class TSettings;

namespace vantorix::cli {

struct Options;

class CashCoreConnection {
public:
    // Reads the settings file; a --settings file that does not exist is a usage error.
    static Result<std::unique_ptr<CashCoreConnection>> open(const Options& options);
    ~CashCoreConnection();

    // Asks once, at the first command that needs it: VANTORIX_PIN, or typed on the terminal without echo.
    bool ensurePin();
    QString pin() const;
    QString url() const;
    // The folder of the configurator's own files (the call log's, the journal's), by the configurator's rule.
    QString dataFolder() const { return m_dataFolder; }

    // Sends one call. The reply comes back whatever happened (its envelope is printed with --json); the status is
    // kOk only for an answer the cash core accepted (vantorix::isAccepted), else the exit code and the line saying
    // why, prefixed with `what` (the box, when there is one).
    struct Called {
        ServiceReply reply;
        Status status;
    };
    Called call(const ServiceRequest& request, const QString& what = {});

private:
    CashCoreConnection() = default;
    QString refusal(const ServiceReply& reply, const QString& prefix) const;

    std::unique_ptr<TSettings> m_settings;
    QString m_logFolder;
    QString m_dataFolder;
    TextLanguage m_language = TextLanguage::Russian;
};

// --- cash boxes --------------------------------------------------------------------------------------------------

struct BoxList {
    std::vector<std::unique_ptr<TKKMObject>> boxes;
    ServiceReply reply;
};
Result<BoxList> fetchBoxes(CashCoreConnection& connection);

// The boxes BOX names: "all" (where `allowAll`), a system id, an OFD id, or a name (the box's own name or, without
// one, its serial number). A BOX that names none, or two, is a usage error; for two, the line lists them.
Result<std::vector<const TKKMObject*>> selectBoxes(const BoxList& list, const QString& box, bool allowAll);

// The box's name as the configurator shows it: its own, or its serial number.
QString boxName(const TKKMObject& box);
// "box 1 (Касса 1)", the prefix of a line about one box.
QString boxCaption(const TKKMObject& box);

// Tenge with two decimals and ".", as the tables show money.
QString money(double tenge);

// The answer's envelope for --json; an empty object when none was read.
nlohmann::ordered_json envelopeOf(const ServiceReply& reply);

} // namespace vantorix::cli
