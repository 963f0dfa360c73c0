/*
 * Opens the tool's link to the cash core from the settings file, with the command line's address
 * laid over it in memory, and turns each service reply into a Status that carries an exit code and
 * a printable line. open() builds the TSettings that holds every connection value. ensurePin()
 * fills in the PIN before the calls that need it, and call() then reads one fresh
 * connectionSnapshot for each request. fetchBoxes() and selectBoxes() build on call(): the first
 * fetches and decodes the box list, and the second resolves the user's BOX word to exactly one
 * box, or to every box for "all".
 */
#include "cli/cashcoreconnection.h"

#include "cli/options.h"

#include "base/money/money.h"
#include "base/service/cashcorecalls.h"
#include "base/settings/folders.h"
#include "base/settings/settings.h"

#include <QCoreApplication>
#include <QFile>

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <optional>

using namespace Qt::StringLiterals;

namespace vantorix::cli {

namespace {

// VANTORIX_PIN, or typed on the terminal without echo. Never printed, never logged.
std::optional<QString> readPin() {
    // The environment variable wins over the terminal, and an empty value falls through to the
    // prompt. A value that is only whitespace trims to empty, and ensurePin then rejects it.
    const QByteArray fromEnvironment = qgetenv("VANTORIX_PIN");
    if (!fromEnvironment.isEmpty())
        return QString::fromUtf8(fromEnvironment).trimmed();
    // Reading /dev/tty, the controlling terminal, instead of stdin keeps the prompt and the answer
    // on the terminal even when the standard streams are redirected. Without a controlling
    // terminal there is no PIN.
    FILE* tty = std::fopen("/dev/tty", "r+");
    if (!tty)
        return std::nullopt;
    const int fd = fileno(tty);
    termios saved{};
    // tcgetattr fails when the opened file is not a terminal. In that case echo is never touched,
    // and anything read is thrown away below.
    const bool isTerminal = tcgetattr(fd, &saved) == 0;
    if (isTerminal) {
        termios quiet = saved;
        // Clearing ECHO hides the typed characters, while ECHONL still echoes the final newline so
        // that the next output starts on a new line. TCSAFLUSH also discards input typed before
        // the prompt.
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        quiet.c_lflag |= ECHONL;
        tcsetattr(fd, TCSAFLUSH, &quiet);
    }
    std::fputs("PIN: ", tty);
    std::fflush(tty);
    char buffer[256] = {};
    const bool got = std::fgets(buffer, sizeof buffer, tty) != nullptr;
    // The saved mode is restored before any return, so the terminal is not left silent even when
    // fgets failed.
    if (isTerminal)
        tcsetattr(fd, TCSAFLUSH, &saved);
    std::fclose(tty);
    // Only a line actually read from a real terminal counts. Trimming removes the newline that
    // fgets keeps, and a line longer than 255 bytes is cut at 255.
    if (!got || !isTerminal)
        return std::nullopt;
    return QString::fromUtf8(buffer).trimmed();
}

} // namespace

Result<std::unique_ptr<CashCoreConnection>> CashCoreConnection::open(const Options& options) {
    using Opened = Result<std::unique_ptr<CashCoreConnection>>;
    const ShellFolders folders = chooseShellFolders(QCoreApplication::applicationDirPath());
    // An explicit --settings path wins over the configurator's own location, which is chosen from
    // the application's folder.
    const QString file = options.settingsFile.isEmpty() ? settingsFilePath(folders) : options.settingsFile;
    std::unique_ptr<CashCoreConnection> connection(new CashCoreConnection);
    connection->m_settings = std::make_unique<TSettings>(file);
    // Only read: a missing file keeps the defaults and is not created, as the tool changes no settings.
    if (QFile::exists(file))
        connection->m_settings->LoadSettings();
    else if (!options.settingsFile.isEmpty())
        return Opened::failed(Status::usage(u"no settings file %1"_s.arg(file)));
    TSettings& settings = *connection->m_settings;
    // These overrides change only the in-memory settings. SaveSettings is never called here, so
    // the file keeps its values.
    if (!options.host.isEmpty())
        settings.setHost(options.host);
    if (options.port)
        settings.setPort(*options.port);
    if (!options.scheme.isEmpty())
        settings.setHTTPScheme(options.scheme);
    connection->m_logFolder = callLogFolder(folders);
    connection->m_dataFolder = folders.data;
    // Any language other than "kk", whether from the command line or from the file, gives Russian
    // error texts; for example "en" reads Russian.
    const QString language = options.language.isEmpty() ? settings.Language() : options.language;
    connection->m_language = language == u"kk" ? TextLanguage::Kazakh : TextLanguage::Russian;
    return Opened{std::move(connection), {}};
}

CashCoreConnection::~CashCoreConnection() = default;

bool CashCoreConnection::ensurePin() {
    // A PIN already held by the settings is reused, so a successful prompt happens at most once
    // per connection. An empty or unreadable answer leaves it empty and returns false, so a later
    // call asks again.
    if (!m_settings->PinCode().isEmpty())
        return true;
    const std::optional<QString> pin = readPin();
    if (!pin || pin->isEmpty())
        return false;
    m_settings->setPinCode(*pin);
    return true;
}

QString CashCoreConnection::pin() const {
    return m_settings->PinCode();
}

QString CashCoreConnection::url() const {
    return m_settings->URL();
}

CashCoreConnection::Called CashCoreConnection::call(const ServiceRequest& request, const QString& what) {
    Called called;
    // The snapshot is taken per call, so the host, port, scheme and PIN set by open() and
    // ensurePin() are read together at one instant.
    called.reply = sendServiceRequest(request, m_settings->connectionSnapshot(), m_logFolder);
    ReplyOutcome outcome = classifyReply(called.reply, request.completion);
    // A receipt's 200 is "succeeded" to the call protocol whatever its code: accepted is decided by the one rule.
    if (outcome == ReplyOutcome::Succeeded && !isAccepted(called.reply))
        outcome = called.reply.responseCode() != 0 ? ReplyOutcome::Refused : ReplyOutcome::Unreadable;
    // With no `what` the line starts with the message itself. With what = "box 1 (Касса 1)" it
    // reads "box 1 (Касса 1): no connection to …".
    const QString prefix = what.isEmpty() ? QString() : what + u": "_s;
    const TCustomHTTPResponse& response = called.reply.response;
    switch (outcome) {
    // Each failing outcome maps to its exit code: kNoConnection here, kBadAnswer for both Ignored
    // and Unreadable, and kRefused for Refused. Succeeded leaves the status as Called constructed
    // it.
    case ReplyOutcome::ConnectionFailed:
        called.status = Status::failed(
            kNoConnection, prefix + u"no connection to %1: %2"_s.arg(m_settings->URL(), response.Status_Text));
        break;
    case ReplyOutcome::Ignored:
        called.status = Status::failed(
            kBadAnswer,
            prefix +
                u"%1 answered HTTP %2 to %3"_s.arg(m_settings->URL()).arg(response.Status_Code).arg(request.method));
        break;
    case ReplyOutcome::Unreadable:
        called.status =
            Status::failed(kBadAnswer, prefix + u"the answer to %1 is not a cash core envelope"_s.arg(request.method));
        break;
    case ReplyOutcome::Refused:
        called.status = Status::failed(kRefused, refusal(called.reply, prefix));
        break;
    case ReplyOutcome::Succeeded:
        break;
    }
    return called;
}

QString CashCoreConnection::refusal(const ServiceReply& reply, const QString& prefix) const {
    const qint32 code = reply.responseCode();
    // An unknown code has no text and prints as "-", giving for example "the cash core refused: 42
    // -".
    const QString text = errorTextByCode(code, m_language);
    return prefix + u"the cash core refused: %1 %2"_s.arg(code).arg(text.isEmpty() ? u"-"_s : text);
}

// --- cash boxes --------------------------------------------------------------------------------------------------

Result<BoxList> fetchBoxes(CashCoreConnection& connection) {
    // The reply is moved into the result even on failure, so that --json can still print its
    // envelope. Decoding runs only after an accepted answer, and a decoding failure replaces the
    // status but keeps the reply.
    CashCoreConnection::Called called = connection.call(calls::kkmList());
    Result<BoxList> list;
    list.status = called.status;
    list.value.reply = std::move(called.reply);
    if (!list.ok())
        return list;
    auto boxes = decode(list.value.reply, calls::decodeKKMList, u"the cash box list is not in the expected form"_s);
    list.value.boxes = std::move(boxes.value);
    list.status = boxes.status;
    return list;
}

namespace {

bool names(const TKKMObject& box, const QString& text) {
    bool isNumber = false;
    // Numeric text matches a box's system id or its OFD id. Text that matches neither still falls
    // through to the case-insensitive name comparison, so a box named "5" is still found.
    const qint64 number = text.toLongLong(&isNumber);
    if (isNumber && (box.id == number || qint64(box.ofd_id) == number))
        return true;
    return boxName(box).compare(text, Qt::CaseInsensitive) == 0;
}

} // namespace

Result<std::vector<const TKKMObject*>> selectBoxes(const BoxList& list, const QString& box, bool allowAll) {
    using Selected = Result<std::vector<const TKKMObject*>>;
    Selected chosen;
    // "all" is tested before any name, so a box actually named "all" can be chosen only by its id.
    // With an empty list, "all" succeeds with no boxes.
    if (box == u"all") {
        if (!allowAll)
            return Selected::failed(
                Status::usage(u"\"all\" is for the report and check commands; name one cash box"_s));
        for (const auto& item : list.boxes)
            chosen.value.push_back(item.get());
        return chosen;
    }
    for (const auto& item : list.boxes)
        if (names(*item, box))
            chosen.value.push_back(item.get());
    if (chosen.value.empty())
        return Selected::failed(Status::usage(u"no cash box \"%1\" (vantorix-cli boxes lists them)"_s.arg(box)));
    // Text such as "7" can be one box's id and another box's ofd_id. Both then match, and the
    // usage line lists each candidate so the user can pick by a value only one of them has.
    if (chosen.value.size() > 1) {
        QStringList which;
        for (const TKKMObject* item : chosen.value)
            which << u"id %1, ofd_id %2, \"%3\""_s.arg(item->id).arg(item->ofd_id).arg(boxName(*item));
        return Selected::failed(Status::usage(u"\"%1\" names %2 cash boxes: %3; name one by what only it has"_s.arg(box)
                                                  .arg(chosen.value.size())
                                                  .arg(which.join(u"; "_s))));
    }
    return chosen;
}

QString boxName(const TKKMObject& box) {
    // A box without its own name falls back to vendor_id, its serial number.
    return box.local_name.isEmpty() ? box.vendor_id : box.local_name;
}

QString boxCaption(const TKKMObject& box) {
    return u"box %1 (%2)"_s.arg(box.id).arg(boxName(box));
}

QString money(double tenge) {
    return Money::fromDouble(tenge).formatDot();
}

nlohmann::ordered_json envelopeOf(const ServiceReply& reply) {
    // A null envelope, meaning none was read, becomes {} so that --json always prints an object.
    return reply.envelope.is_null() ? nlohmann::ordered_json::object() : reply.envelope;
}

} // namespace vantorix::cli
