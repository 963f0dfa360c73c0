// vantorix-cli: what support staff do every day with many cash boxes, without a window. Every command is one or a
// few calls of the cash core through the same typed calls, HTTP client, TLS rules and call log as the configurator.
//
// Exit codes: 0 success, 2 usage (or input that names nothing: unknown box, a sum that is no number, a missing
// file), 3 no connection or TLS refused, 4 the cash core refused, 5 an answer (or a receipt file) not in the
// expected form. A command over several boxes exits with the worst code of them.
#include "cli/output.h"

#include "base/common/version.h"
#include "base/model/jsonmapper.h"
#include "base/model/kkmobject.h"
#include "base/model/kkmoperator.h"
#include "base/money/money.h"
#include "base/reference/roles.h"
#include "base/service/cashcorecalls.h"
#include "base/service/errortable.h"
#include "base/service/operationcalls.h"
#include "base/service/serviceprotocol.h"
#include "base/settings/folders.h"
#include "base/settings/settings.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUuid>

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>

using namespace Qt::StringLiterals;
using ordered_json = nlohmann::ordered_json;

namespace vantorix::cli {
namespace {

enum Exit : int { kOk = 0, kUsage = 2, kNoConnection = 3, kRefused = 4, kBadAnswer = 5 };

int worse(int a, int b) {
    return std::max(a, b);
}

void printErr(const QString& line) {
    std::cerr << "vantorix-cli: " << line.toStdString() << std::endl;
}

void printOut(const QString& text) {
    std::cout << text.toStdString() << std::flush;
}

// The operator list answers with every operator's PIN; a script's output or a terminal's scroll-back is no place
// for them, so they leave the answer before it is printed.
void removeSecrets(ordered_json& value) {
    if (value.is_object()) {
        value.erase("access_pin");
        value.erase("pin");
        for (auto& member : value)
            removeSecrets(member);
    } else if (value.is_array()) {
        for (auto& item : value)
            removeSecrets(item);
    }
}

ordered_json withoutSecrets(ordered_json value) {
    removeSecrets(value);
    return value;
}

struct UsageError {
    QString message;
};

// --- command line ----------------------------------------------------------------------------------------------

struct CommandInfo {
    const char* name;
    const char* args;
    const char* summary;
};

const CommandInfo kCommands[] = {
    {"check", "[BOX|all]", "check the connection and the operator's role; with BOX also the cash boxes' state"},
    {"boxes", "", "list the cash boxes with their shift state and cash"},
    {"operators", "", "list the operators with their roles"},
    {"x-report", "BOX|all", "interim report of the open shift"},
    {"z-report", "BOX|all", "closing report: closes the shift"},
    {"section-report", "BOX|all", "report by section of the shift"},
    {"cashier-report", "BOX|all", "report by cashier of the shift"},
    {"deposit", "BOX SUM", "put SUM tenge of cash into the drawer"},
    {"withdraw", "BOX SUM", "take SUM tenge of cash out of the drawer"},
    {"receipt", "FILE.json", "issue the receipt request in FILE (wire form), sent with an Idempotency-Key"},
    {"version", "", "print the versions of this tool and of the cash core"},
    {"help", "[COMMAND]", "print this help, or the help of one command"},
};

const CommandInfo* findCommand(const QString& name) {
    for (const CommandInfo& info : kCommands)
        if (name == QLatin1String(info.name))
            return &info;
    return nullptr;
}

QString generalHelp() {
    QString text = u"Usage: vantorix-cli [OPTIONS] COMMAND [ARGS]\n\n"
                   u"The Vantorix cash core from scripts. BOX is a cash box's system id, its name, or \"all\" for\n"
                   u"the report and check commands.\n\nCommands:\n"_s;
    for (const CommandInfo& info : kCommands) {
        QString head = QLatin1String(info.name);
        if (*info.args)
            head += u' ' + QLatin1String(info.args);
        text += u"  "_s + head.leftJustified(26) + QLatin1String(info.summary) + u'\n';
    }
    text += uR"(
Options:
  --host HOST          cash core host (default: the settings file's)
  --port N             cash core port
  --scheme http|https  cash core scheme
  --settings FILE      the settings file to read instead of the configurator's
  --json               the cash core's answers as one JSON document
  --csv                the table as CSV
  --save DIR           save the documents (reports, slips, receipts) in DIR
  --format png|pdf     file format of saved documents (default png)
  --key KEY            Idempotency-Key of a receipt (default: a new UUID, printed on stderr)
  --lang ru|kk         language of the cash core's error texts (default: the settings' "Language")
  -h, --help           help (after a command: that command's help)

The PIN comes from the environment variable VANTORIX_PIN, or is asked on the terminal.
It is never taken from the command line.
Exit codes: 0 ok, 2 usage, 3 no connection, 4 refused by the cash core, 5 unexpected answer.
)"_s;
    return text;
}

QString commandHelp(const CommandInfo& info) {
    QString text = u"Usage: vantorix-cli [OPTIONS] "_s + QLatin1String(info.name);
    if (*info.args)
        text += u' ' + QLatin1String(info.args);
    text += u"\n\n"_s + QLatin1String(info.summary) + u".\n"_s;
    const QString name = QLatin1String(info.name);
    if (name.endsWith(u"-report"))
        text += u"With \"all\" every cash box is reported in turn; the exit code is the worst of them.\n"
                u"--save DIR keeps each report as a document (--format png|pdf).\n"_s;
    else if (name == u"deposit" || name == u"withdraw")
        text += u"SUM is tenge with \".\" as decimal separator (1500.50). --save DIR keeps the slip.\n"_s;
    else if (name == u"receipt")
        text += u"FILE holds the receipt request as the cash core takes it; its \"pin\" is replaced by the PIN.\n"
                u"Resend with the same --key after a lost answer: the cash core then issues the receipt once.\n"
                u"--save DIR keeps the receipt as a document.\n"_s;
    text += u"See vantorix-cli --help for the options.\n"_s;
    return text;
}

struct Options {
    QString command;
    QStringList args;
    QString host;
    std::optional<int> port;
    QString scheme;
    QString settingsFile;
    OutputFormat format = OutputFormat::Table;
    QString saveDir;
    QString documentFormat = u"png"_s;
    QString key;
    QString language;
    bool help = false;
};

Options parseArguments(const QStringList& arguments) {
    Options options;
    bool onlyArguments = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        QString arg = arguments[i];
        // "-5" is a (wrong) sum, for the command to refuse with its own words, not an option.
        const bool negativeNumber = arg.size() > 1 && arg[1].isDigit();
        if (onlyArguments || !arg.startsWith(u"-") || arg == u"-" || negativeNumber) {
            if (options.command.isEmpty())
                options.command = arg;
            else
                options.args << arg;
            continue;
        }
        if (arg == u"--") {
            onlyArguments = true;
            continue;
        }
        QString value;
        bool hasInlineValue = false;
        if (arg.startsWith(u"--") && arg.contains(u'=')) {
            value = arg.mid(arg.indexOf(u'=') + 1);
            arg = arg.left(arg.indexOf(u'='));
            hasInlineValue = true;
        }
        auto takeValue = [&]() {
            if (hasInlineValue)
                return value;
            if (i + 1 >= arguments.size())
                throw UsageError{arg + u" needs a value"_s};
            return arguments[++i];
        };
        if (arg == u"-h" || arg == u"--help") {
            options.help = true;
        } else if (arg == u"--json") {
            options.format = OutputFormat::Json;
        } else if (arg == u"--csv") {
            options.format = OutputFormat::Csv;
        } else if (arg == u"--host") {
            options.host = takeValue().trimmed();
        } else if (arg == u"--port") {
            const QString text = takeValue();
            bool ok = false;
            const int port = text.toInt(&ok);
            if (!ok || port < 1 || port > 65535)
                throw UsageError{u"--port takes a number from 1 to 65535, not \"%1\""_s.arg(text)};
            options.port = port;
        } else if (arg == u"--scheme") {
            QString scheme = takeValue().toLower();
            if (scheme.endsWith(u"://"))
                scheme.chop(3);
            if (scheme != u"http" && scheme != u"https")
                throw UsageError{u"--scheme takes http or https"_s};
            options.scheme = scheme + u"://"_s;
        } else if (arg == u"--settings") {
            options.settingsFile = takeValue();
        } else if (arg == u"--save") {
            options.saveDir = takeValue();
        } else if (arg == u"--format") {
            options.documentFormat = takeValue().toLower();
            if (options.documentFormat != u"png" && options.documentFormat != u"pdf")
                throw UsageError{u"--format takes png or pdf"_s};
        } else if (arg == u"--key") {
            options.key = takeValue().trimmed();
            if (options.key.isEmpty())
                throw UsageError{u"--key needs a non-empty key"_s};
        } else if (arg == u"--lang") {
            options.language = takeValue();
            if (options.language != u"ru" && options.language != u"kk")
                throw UsageError{u"--lang takes ru or kk"_s};
        } else if (arg == u"--pin" || arg.startsWith(u"--pin=")) {
            // Other users see a command line in the process list.
            throw UsageError{u"the PIN is never taken from the command line: set VANTORIX_PIN or type it when asked"_s};
        } else {
            throw UsageError{u"unknown option %1 (see vantorix-cli --help)"_s.arg(arg)};
        }
    }
    return options;
}

// --- PIN -------------------------------------------------------------------------------------------------------

// VANTORIX_PIN, or typed on the terminal without echo. Never printed, never logged.
std::optional<QString> readPin() {
    const QByteArray fromEnvironment = qgetenv("VANTORIX_PIN");
    if (!fromEnvironment.isEmpty())
        return QString::fromUtf8(fromEnvironment).trimmed();
    FILE* tty = std::fopen("/dev/tty", "r+");
    if (!tty)
        return std::nullopt;
    const int fd = fileno(tty);
    termios saved{};
    const bool isTerminal = tcgetattr(fd, &saved) == 0;
    if (isTerminal) {
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        quiet.c_lflag |= ECHONL;
        tcsetattr(fd, TCSAFLUSH, &quiet);
    }
    std::fputs("PIN: ", tty);
    std::fflush(tty);
    char buffer[256] = {};
    const bool got = std::fgets(buffer, sizeof buffer, tty) != nullptr;
    if (isTerminal)
        tcsetattr(fd, TCSAFLUSH, &saved);
    std::fclose(tty);
    if (!got || !isTerminal)
        return std::nullopt;
    return QString::fromUtf8(buffer).trimmed();
}

// --- the session -----------------------------------------------------------------------------------------------

class Session {
public:
    explicit Session(const Options& options) : m_options(options) {
        const ShellFolders folders = chooseShellFolders(QCoreApplication::applicationDirPath());
        const QString file = options.settingsFile.isEmpty() ? settingsFilePath(folders) : options.settingsFile;
        m_settings = std::make_unique<TSettings>(file);
        // Only read: a missing file keeps the defaults and is not created, as the tool changes no settings.
        if (QFile::exists(file))
            m_settings->LoadSettings();
        else if (!options.settingsFile.isEmpty())
            throw UsageError{u"no settings file %1"_s.arg(file)};
        if (!options.host.isEmpty())
            m_settings->setHost(options.host);
        if (options.port)
            m_settings->setPort(*options.port);
        if (!options.scheme.isEmpty())
            m_settings->setHTTPScheme(options.scheme);
        m_logFolder = callLogFolder(folders);
        const QString language = options.language.isEmpty() ? m_settings->Language() : options.language;
        m_language = language == u"kk" ? TextLanguage::Kazakh : TextLanguage::Russian;
    }

    const Options& options() const { return m_options; }

    // Asks once, at the first call that needs it.
    bool ensurePin() {
        if (!m_settings->PinCode().isEmpty())
            return true;
        const std::optional<QString> pin = readPin();
        if (!pin || pin->isEmpty())
            return false;
        m_settings->setPinCode(*pin);
        return true;
    }
    QString pin() const { return m_settings->PinCode(); }
    QString url() const { return m_settings->URL(); }

    struct Result {
        ServiceReply reply;
        ReplyOutcome outcome = ReplyOutcome::ConnectionFailed;
        int exit = kOk;
    };

    // Sends one call and reports a failure on stderr, prefixed with `what` (the box, when there is one).
    Result call(const ServiceRequest& request, const QString& what = {}) {
        Result result;
        result.reply = sendServiceRequest(request, m_settings->connectionSnapshot(), m_logFolder);
        result.outcome = classifyReply(result.reply, request.completion);
        const QString prefix = what.isEmpty() ? QString() : what + u": "_s;
        switch (result.outcome) {
        case ReplyOutcome::ConnectionFailed:
            printErr(prefix + u"no connection to %1: %2"_s.arg(m_settings->URL(), result.reply.response.Status_Text));
            result.exit = kNoConnection;
            break;
        case ReplyOutcome::Ignored:
            printErr(prefix + u"%1 answered HTTP %2 to %3"_s.arg(m_settings->URL())
                                  .arg(result.reply.response.Status_Code)
                                  .arg(request.method));
            result.exit = kBadAnswer;
            break;
        case ReplyOutcome::Unreadable:
            printErr(prefix + u"the answer to %1 is not a cash core envelope"_s.arg(request.method));
            result.exit = kBadAnswer;
            break;
        case ReplyOutcome::Refused:
            refused(result.reply.responseCode(), prefix);
            result.exit = kRefused;
            break;
        case ReplyOutcome::Succeeded:
            // A receipt's 200 reaches here whatever its code: the cash core may still have refused it.
            if (request.completion == CompletionForm::Trade && result.reply.envelope.is_object() &&
                result.reply.responseCode() != 0) {
                result.outcome = ReplyOutcome::Refused;
                refused(result.reply.responseCode(), prefix);
                result.exit = kRefused;
            }
            break;
        }
        return result;
    }

    void refused(qint32 code, const QString& prefix) const {
        QString text = errorTextByCode(code, m_language);
        printErr(prefix + u"the cash core refused: %1 %2"_s.arg(code).arg(text.isEmpty() ? u"-"_s : text));
    }

private:
    Options m_options;
    std::unique_ptr<TSettings> m_settings;
    QString m_logFolder;
    TextLanguage m_language = TextLanguage::Russian;
};

// --- shared pieces -----------------------------------------------------------------------------------------------

QString boxName(const TKKMObject& box) {
    return box.local_name.isEmpty() ? box.vendor_id : box.local_name;
}

QString money(double tenge) {
    return Money::fromDouble(tenge).formatDot();
}

ordered_json envelopeOf(const ServiceReply& reply) {
    return reply.envelope.is_null() ? ordered_json::object() : withoutSecrets(reply.envelope);
}

struct BoxList {
    std::vector<std::unique_ptr<TKKMObject>> boxes;
    ServiceReply reply;
    int exit = kOk;
};

BoxList fetchBoxes(Session& session) {
    BoxList list;
    Session::Result result = session.call(calls::kkmList());
    list.exit = result.exit;
    list.reply = result.reply;
    if (result.exit != kOk)
        return list;
    try {
        list.boxes = calls::decodeKKMList(result.reply);
    } catch (const std::exception& error) {
        printErr(u"the cash box list is not in the expected form: %1"_s.arg(QString::fromUtf8(error.what())));
        list.exit = kBadAnswer;
    }
    return list;
}

// The boxes BOX names: "all", a system id, or a name (the box's own name or, without one, its serial number).
std::vector<const TKKMObject*> selectBoxes(const BoxList& list, const QString& box, bool allowAll) {
    std::vector<const TKKMObject*> chosen;
    if (box == u"all") {
        if (!allowAll)
            throw UsageError{u"\"all\" is for the report and check commands; name one cash box"_s};
        for (const auto& item : list.boxes)
            chosen.push_back(item.get());
        return chosen;
    }
    bool isNumber = false;
    const qint64 id = box.toLongLong(&isNumber);
    for (const auto& item : list.boxes)
        if ((isNumber && item->id == id) || (!isNumber && boxName(*item).compare(box, Qt::CaseInsensitive) == 0))
            chosen.push_back(item.get());
    if (chosen.empty())
        throw UsageError{u"no cash box \"%1\" (vantorix-cli boxes lists them)"_s.arg(box)};
    if (chosen.size() > 1)
        throw UsageError{u"%1 cash boxes are named \"%2\": give the system id"_s.arg(chosen.size()).arg(box)};
    return chosen;
}

QString shiftState(TShiftState state) {
    return state == ssOpened ? u"open"_s : u"closed"_s;
}

// The document painter: beside the tool in a build folder, in ../libexec/vantorix/ once installed.
QString renderHelper() {
    const QString folder = QCoreApplication::applicationDirPath();
    for (const QString& candidate :
         {folder + u"/vantorix-cli-render"_s, folder + u"/../libexec/vantorix/vantorix-cli-render"_s})
        if (QFileInfo(candidate).isExecutable())
            return candidate;
    return {};
}

// Has the answer painted as a document of `kind` and saved as PNG or PDF in --save DIR. Returns kOk, or kBadAnswer
// with the reason on stderr.
int saveDocument(const Options& options, const ServiceReply& reply, const QString& kind, const QString& stem,
                 const QStringList& extra = {}) {
    const QString helper = renderHelper();
    if (helper.isEmpty()) {
        printErr(u"cannot save documents: vantorix-cli-render is not installed beside vantorix-cli"_s);
        return kBadAnswer;
    }
    QDir().mkpath(options.saveDir);
    const QString file =
        QDir(options.saveDir)
            .absoluteFilePath(u"%1-%2.%3"_s.arg(stem, QDateTime::currentDateTime().toString(u"yyyyMMdd-HHmmss"_s),
                                                options.documentFormat));
    QProcess render;
    render.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    render.start(helper, QStringList{kind, file} + extra);
    render.write(reply.response.Response_Body.toUtf8());
    render.closeWriteChannel();
    if (!render.waitForFinished(120000) || render.exitStatus() != QProcess::NormalExit || render.exitCode() != 0) {
        printErr(u"the document for %1 was not saved"_s.arg(stem));
        return kBadAnswer;
    }
    std::cerr << "saved " << file.toStdString() << std::endl;
    return kOk;
}

// --- commands ----------------------------------------------------------------------------------------------------

int commandCheck(Session& session) {
    const Options& options = session.options();
    if (options.args.size() > 1)
        throw UsageError{u"check takes at most one BOX"_s};
    Session::Result result = session.call(calls::connectionCheck(session.pin()));
    if (result.exit != kOk)
        return result.exit;
    std::optional<TKKMOperator> op;
    try {
        op = calls::decodeConnectionCheck(result.reply);
    } catch (const std::exception& error) {
        printErr(u"the operator list is not in the expected form: %1"_s.arg(QString::fromUtf8(error.what())));
        return kBadAnswer;
    }
    Table table{{u"address"_s, u"operator"_s, u"id"_s, u"role"_s}, {}};
    table.rows.append({session.url(), op ? op->name : QString(), op ? QString::number(op->id) : QString(),
                       op ? GetRoleNameByCode(op->role) : QString()});
    ordered_json document = ordered_json::object();
    document["operator"] = envelopeOf(result.reply);
    int exit = kOk;
    if (!options.args.isEmpty()) {
        BoxList list = fetchBoxes(session);
        if (list.exit != kOk)
            return list.exit;
        const auto boxes = selectBoxes(list, options.args.first(), true);
        table.header << u"box"_s << u"name"_s << u"shift"_s << u"state"_s;
        const QStringList operatorCells = table.rows.takeFirst();
        for (const TKKMObject* box : boxes) {
            QString state = box->is_blocked ? u"blocked"_s : box->is_offline ? u"offline"_s : u"ok"_s;
            table.rows.append(operatorCells + QStringList{QString::number(box->id), boxName(*box),
                                                          shiftState(box->shift_state), state});
            if (box->is_blocked)
                exit = worse(exit, kRefused);
        }
        document["boxes"] = envelopeOf(list.reply);
    }
    printOut(formatOutput(options.format, table, document));
    return exit;
}

int commandBoxes(Session& session) {
    BoxList list = fetchBoxes(session);
    if (list.exit != kOk)
        return list.exit;
    Table table{{u"id"_s, u"ofd_id"_s, u"name"_s, u"serial"_s, u"shift"_s, u"cash"_s, u"revenue"_s, u"state"_s}, {}};
    for (const auto& box : list.boxes) {
        QString state = box->is_blocked   ? u"blocked"_s
                        : box->is_offline ? u"offline"_s
                        : !box->reg_info  ? u"unregistered"_s
                                          : u"ok"_s;
        table.rows.append({QString::number(box->id), QString::number(box->ofd_id), boxName(*box), box->vendor_id,
                           shiftState(box->shift_state), money(box->cash_sum), money(box->revenue), state});
    }
    printOut(formatOutput(session.options().format, table, envelopeOf(list.reply)));
    return kOk;
}

int commandOperators(Session& session) {
    Session::Result result = session.call(calls::operatorList());
    if (result.exit != kOk)
        return result.exit;
    std::vector<TKKMOperator> operators;
    try {
        operators = calls::decodeOperatorList(result.reply);
    } catch (const std::exception& error) {
        printErr(u"the operator list is not in the expected form: %1"_s.arg(QString::fromUtf8(error.what())));
        return kBadAnswer;
    }
    Table table{{u"id"_s, u"name"_s, u"role"_s, u"boxes"_s}, {}};
    for (const TKKMOperator& op : operators) {
        QStringList bindings;
        for (qint64 id : op.bindings)
            bindings << QString::number(id);
        table.rows.append({QString::number(op.id), op.name, GetRoleNameByCode(op.role), bindings.join(u' ')});
    }
    printOut(formatOutput(session.options().format, table, envelopeOf(result.reply)));
    return kOk;
}

const std::map<QString, TReportTypeEnum> kReportTypes = {
    {u"z-report"_s, REPORT_Z},
    {u"x-report"_s, REPORT_X},
    {u"section-report"_s, REPORT_SECTIONS},
    {u"cashier-report"_s, REPORT_OPERATORS},
};

int commandReport(Session& session, TReportTypeEnum type) {
    const Options& options = session.options();
    if (options.args.size() != 1)
        throw UsageError{u"%1 takes one BOX (a system id, a name or all)"_s.arg(options.command)};
    BoxList list = fetchBoxes(session);
    if (list.exit != kOk)
        return list.exit;
    const auto boxes = selectBoxes(list, options.args.first(), true);
    Table table{{u"box"_s, u"name"_s, u"report"_s, u"shift"_s, u"cash"_s, u"result"_s}, {}};
    ordered_json answers = ordered_json::array();
    int exit = kOk;
    for (const TKKMObject* box : boxes) {
        const QString what = u"box %1 (%2)"_s.arg(box->id).arg(boxName(*box));
        TSimpleReportRequest request;
        request.kkm_ofd_id = box->ofd_id;
        request.pin = session.pin();
        request.is_printable = true;
        request.image_width = 0;
        request.report_type = type;
        Session::Result result = session.call(calls::zxReport(request), what);
        answers.push_back(envelopeOf(result.reply));
        QStringList row{QString::number(box->id), boxName(*box), options.command, QString(), QString()};
        if (result.exit == kRefused) {
            row << u"refused %1"_s.arg(result.reply.responseCode());
        } else if (result.exit != kOk) {
            row << u"failed"_s;
        } else {
            try {
                calls::ReportAnswer answer = calls::decodeZXReport(result.reply);
                row[3] = QString::number(answer.report.shift_number);
                row[4] = money(MoneyToDouble(answer.report.cash_sum));
                row << u"ok"_s;
                if (!options.saveDir.isEmpty())
                    result.exit =
                        saveDocument(options, result.reply, u"report"_s, u"%1-%2"_s.arg(options.command).arg(box->id));
            } catch (const std::exception& error) {
                printErr(what + u": the report is not in the expected form: %1"_s.arg(QString::fromUtf8(error.what())));
                row << u"unreadable"_s;
                result.exit = kBadAnswer;
            }
        }
        table.rows.append(row);
        exit = worse(exit, result.exit);
    }
    const ordered_json document = boxes.size() == 1 && options.args.first() != u"all" ? answers[0] : answers;
    printOut(formatOutput(options.format, table, document));
    return exit;
}

int commandPlacement(Session& session, TMoneyPlacementEnum operation) {
    const Options& options = session.options();
    if (options.args.size() != 2)
        throw UsageError{u"%1 takes BOX and SUM"_s.arg(options.command)};
    const std::optional<Money> sum = Money::parse(options.args[1]);
    if (!sum || sum->units() <= 0)
        throw UsageError{
            u"\"%1\" is not a sum: write tenge with \".\" as decimal separator, as 1500.50"_s.arg(options.args[1])};
    BoxList list = fetchBoxes(session);
    if (list.exit != kOk)
        return list.exit;
    const TKKMObject* box = selectBoxes(list, options.args[0], false).front();
    const QString what = u"box %1 (%2)"_s.arg(box->id).arg(boxName(*box));
    TSimpleMoneyPlacementRequest request;
    request.kkm_ofd_id = box->ofd_id;
    request.pin = session.pin();
    request.operation = operation;
    request.sum = sum->toDouble();
    Session::Result result = session.call(calls::moneyPlacement(request), what);
    if (result.exit != kOk)
        return result.exit;
    calls::MoneyPlacementAnswer answer;
    try {
        answer = calls::decodeMoneyPlacement(result.reply);
    } catch (const std::exception& error) {
        printErr(what + u": the answer is not in the expected form: %1"_s.arg(QString::fromUtf8(error.what())));
        return kBadAnswer;
    }
    Table table{{u"box"_s, u"name"_s, u"operation"_s, u"sum"_s, u"shift"_s, u"document"_s}, {}};
    table.rows.append({QString::number(box->id), boxName(*box), options.command,
                       money(MoneyToDouble(answer.document.sum)), QString::number(answer.response.fr_shift_number),
                       QString::number(answer.response.shift_document_number)});
    int exit = kOk;
    if (!options.saveDir.isEmpty())
        exit = saveDocument(options, result.reply, u"placement"_s, u"%1-%2"_s.arg(options.command).arg(box->id),
                            {u"--operation"_s, QString::number(static_cast<int>(operation))});
    printOut(formatOutput(options.format, table, envelopeOf(result.reply)));
    return exit;
}

int commandReceipt(Session& session) {
    const Options& options = session.options();
    if (options.args.size() != 1)
        throw UsageError{u"receipt takes one FILE.json"_s};
    QFile file(options.args.first());
    if (!file.open(QIODevice::ReadOnly))
        throw UsageError{u"cannot read %1: %2"_s.arg(file.fileName(), file.errorString())};
    TSimpleTicketRequest ticket;
    try {
        const json::Json tree = json::parse(file.readAll());
        if (!tree.is_object())
            throw std::runtime_error("not a JSON object");
        json::fromJson(tree, ticket);
    } catch (const std::exception& error) {
        printErr(u"%1 is not a receipt request: %2"_s.arg(file.fileName(), QString::fromUtf8(error.what())));
        return kBadAnswer;
    }
    ticket.pin = session.pin();
    const QString key = options.key.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : options.key;
    // Printed before sending: after a lost answer this is what a resend must carry.
    std::cerr << "Idempotency-Key: " << key.toStdString() << std::endl;
    Session::Result result = session.call(calls::tradeOperation(ticket, key), u"receipt"_s);
    if (result.exit != kOk)
        return result.exit;
    calls::TradeAnswer answer;
    try {
        answer = calls::decodeTradeOperation(result.reply);
    } catch (const std::exception& error) {
        printErr(u"the receipt's answer is not in the expected form: %1"_s.arg(QString::fromUtf8(error.what())));
        return kBadAnswer;
    }
    Table table{{u"box"_s, u"fiscal_id"_s, u"shift"_s, u"document"_s, u"change"_s, u"key"_s}, {}};
    table.rows.append({QString::number(ticket.kkm_ofd_id), answer.response.fiscal_id,
                       QString::number(answer.response.fr_shift_number),
                       QString::number(answer.response.shift_document_number), money(answer.change), key});
    int exit = kOk;
    if (!options.saveDir.isEmpty())
        exit = saveDocument(options, result.reply, u"ticket"_s, u"receipt-%1"_s.arg(ticket.kkm_ofd_id),
                            {u"--customer"_s, ticket.customer_iin_or_bin});
    printOut(formatOutput(options.format, table, envelopeOf(result.reply)));
    return exit;
}

int commandVersion(Session& session) {
    Table table{{u"program"_s, u"version"_s}, {{u"vantorix-cli"_s, QString::fromLatin1(kAppVersion)}}};
    ordered_json document = {{"vantorix-cli", kAppVersion}};
    Session::Result result = session.call(calls::versionInfo());
    int exit = result.exit;
    if (result.exit == kOk) {
        try {
            const QString core = calls::decodeVersionInfo(result.reply);
            table.rows.append({u"cash core"_s, core});
            document["cash core"] = envelopeOf(result.reply);
        } catch (const std::exception& error) {
            printErr(u"the version answer is not in the expected form: %1"_s.arg(QString::fromUtf8(error.what())));
            exit = kBadAnswer;
        }
    }
    printOut(formatOutput(session.options().format, table, document));
    return exit;
}

int run(const QStringList& arguments) {
    const Options options = parseArguments(arguments);
    if (options.command.isEmpty() || options.command == u"help") {
        if (options.command == u"help" && !options.args.isEmpty()) {
            const CommandInfo* info = findCommand(options.args.first());
            if (!info)
                throw UsageError{u"no command \"%1\" (see vantorix-cli --help)"_s.arg(options.args.first())};
            printOut(commandHelp(*info));
            return kOk;
        }
        if (options.command.isEmpty() && !options.help) {
            std::cerr << generalHelp().toStdString();
            return kUsage;
        }
        printOut(generalHelp());
        return kOk;
    }
    const CommandInfo* info = findCommand(options.command);
    if (!info)
        throw UsageError{u"no command \"%1\" (see vantorix-cli --help)"_s.arg(options.command)};
    if (options.help) {
        printOut(commandHelp(*info));
        return kOk;
    }
    if (!options.key.isEmpty() && options.command != u"receipt")
        throw UsageError{u"--key belongs to the receipt command"_s};

    Session session(options);
    if (options.command == u"version")
        return commandVersion(session);
    if (!session.ensurePin())
        throw UsageError{u"no PIN: set VANTORIX_PIN or run on a terminal to be asked"_s};
    if (options.command == u"check")
        return commandCheck(session);
    if (options.command == u"boxes")
        return commandBoxes(session);
    if (options.command == u"operators")
        return commandOperators(session);
    if (auto type = kReportTypes.find(options.command); type != kReportTypes.end())
        return commandReport(session, type->second);
    if (options.command == u"deposit")
        return commandPlacement(session, MONEY_PLACEMENT_DEPOSIT);
    if (options.command == u"withdraw")
        return commandPlacement(session, MONEY_PLACEMENT_WITHDRAWAL);
    return commandReceipt(session);
}

} // namespace
} // namespace vantorix::cli

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QString::fromLatin1(vantorix::kApplicationName));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(vantorix::kAppVersion));
    try {
        return vantorix::cli::run(arguments);
    } catch (const vantorix::cli::UsageError& error) {
        vantorix::cli::printErr(error.message);
        return vantorix::cli::kUsage;
    }
}
