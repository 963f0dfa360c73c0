/*
 * Turns the command line into Options and writes the help texts. kOptions is the one table of
 * options: parseArguments looks up each dash word in it and calls that entry's apply function. The
 * help lists the entries that carry help text, and checkOptionsFit refuses an option given to a
 * command it is not for. checkOptionsFit relies on options.given, which only parseArguments fills,
 * so parsing must come first. The first word that is not an option is the command, and the later
 * ones are its arguments.
 */
#include "cli/options.h"

#include "cli/command.h"

#include <QUuid>

#include <iostream>

using namespace Qt::StringLiterals;

namespace vantorix::cli {

namespace {

// apply receives the value, or an empty string for a flag. A status that is not ok stops the whole
// parse with that usage error.
struct OptionSpec {
    const char* name;      // "--host"
    const char* shortName; // "-h", or nullptr
    const char* valueName; // "HOST"; nullptr for a flag
    const char* help;      // nullptr: not in the help
    const char* onlyFor;   // the commands it belongs to, separated by spaces, or nullptr
    Status (*apply)(Options& options, const QString& value);
};

// Example: "8080" sets 8080, while "0", "70000" and "80x" are refused.
Status setPort(Options& options, const QString& text) {
    bool ok = false;
    const int port = text.toInt(&ok);
    if (!ok || port < 1 || port > 65535)
        return Status::usage(u"--port takes a number from 1 to 65535, not \"%1\""_s.arg(text));
    options.port = port;
    return {};
}

Status setScheme(Options& options, const QString& text) {
    QString scheme = text.toLower();
    if (scheme.endsWith(u"://"))
        scheme.chop(3);
    if (scheme != u"http" && scheme != u"https")
        return Status::usage(u"--scheme takes http or https"_s);
    options.scheme = scheme + u"://"_s;
    return {};
}

// Lower-cased before the check, so "PDF" is accepted and stored as "pdf".
Status setDocumentFormat(Options& options, const QString& text) {
    options.documentFormat = text.toLower();
    if (options.documentFormat != u"png" && options.documentFormat != u"pdf")
        return Status::usage(u"--format takes png or pdf"_s);
    return {};
}

// Spaces around the key are trimmed, and a key of spaces alone is refused.
Status setKey(Options& options, const QString& text) {
    options.key = text.trimmed();
    if (options.key.isEmpty())
        return Status::usage(u"--key needs a non-empty key"_s);
    return {};
}

// The check is case-sensitive, so "RU" is refused.
Status setLanguage(Options& options, const QString& text) {
    options.language = text;
    if (options.language != u"ru" && options.language != u"kk")
        return Status::usage(u"--lang takes ru or kk"_s);
    return {};
}

// clang-format off
const OptionSpec kOptions[] = {
    {"--host", nullptr, "HOST", "cash core host (default: the settings file's)", nullptr,
     [](Options& o, const QString& v) { o.host = v.trimmed(); return Status{}; }},
    {"--port", nullptr, "N", "cash core port", nullptr, setPort},
    {"--scheme", nullptr, "http|https", "cash core scheme", nullptr, setScheme},
    {"--settings", nullptr, "FILE", "the settings file to read instead of the configurator's", nullptr,
     [](Options& o, const QString& v) { o.settingsFile = v; return Status{}; }},
    {"--json", nullptr, nullptr, "the cash core's answers as one JSON document", nullptr,
     [](Options& o, const QString&) { o.format = OutputFormat::Json; return Status{}; }},
    {"--csv", nullptr, nullptr, "the table as CSV", nullptr,
     [](Options& o, const QString&) { o.format = OutputFormat::Csv; return Status{}; }},
    {"--save", nullptr, "DIR", "save the documents (reports, slips, receipts) in DIR", nullptr,
     [](Options& o, const QString& v) { o.saveDir = v; return Status{}; }},
    {"--format", nullptr, "png|pdf", "file format of saved documents (default png)", nullptr, setDocumentFormat},
    {"--key", nullptr, "KEY", "Idempotency-Key of a receipt, deposit, withdrawal or Z report (default: a new UUID, "
     "printed on stderr)", "receipt deposit withdraw z-report", setKey},
    {"--lang", nullptr, "ru|kk", "language of the cash core's error texts (default: the settings' \"Language\")",
     nullptr, setLanguage},
    {"--no-journal", nullptr, nullptr, "keep the documents out of the configurator's journal", nullptr,
     [](Options& o, const QString&) { o.noJournal = true; return Status{}; }},
    {"--help", "-h", nullptr, "help (after a command: that command's help)", nullptr,
     [](Options& o, const QString&) { o.help = true; return Status{}; }},
    // Other users see a command line in the process list.
    {"--pin", nullptr, nullptr, nullptr, nullptr, [](Options&, const QString&) {
         // --pin has no value name, so it is a flag that fails in any form. For example,
         // "--pin=1234" splits at "=", finds this entry and is refused.
         return Status::usage(
             u"the PIN is never taken from the command line: set VANTORIX_PIN or type it when asked"_s);
     }},
};
// clang-format on

const OptionSpec* findOption(const QString& name) {
    // Matches the long or the short name exactly, with no abbreviations.
    for (const OptionSpec& spec : kOptions)
        if (name == QLatin1String(spec.name) || (spec.shortName && name == QLatin1String(spec.shortName)))
            return &spec;
    return nullptr;
}

// Entries without help text, such as --pin, are left out. Each head, as "-h, --help" or "--port
// N", is padded to 20 characters, and a longer head pushes its help text to the right.
QString optionsHelp() {
    QString text;
    for (const OptionSpec& spec : kOptions) {
        if (!spec.help)
            continue;
        QString head = QLatin1String(spec.name);
        if (spec.shortName)
            head = QLatin1String(spec.shortName) + u", "_s + head;
        if (spec.valueName)
            head += u' ' + QLatin1String(spec.valueName);
        text += u"  "_s + head.leftJustified(20) + u' ' + QLatin1String(spec.help) + u'\n';
    }
    return text;
}

} // namespace

Result<Options> parseArguments(const QStringList& arguments) {
    Result<Options> result;
    Options& options = result.value;
    bool onlyArguments = false;
    // Starts at 1 to skip the program's own name.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        QString arg = arguments[i];
        // A word such as "-5" is a positional argument, not an option; "-" alone is one too.
        const bool negativeNumber = arg.size() > 1 && arg[1].isDigit();
        // After "--", every word is positional, even one starting with a dash.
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
        std::optional<QString> value;
        // Only a long option splits at "=": "--port=8080" gives --port and 8080. "-h=x" is looked
        // up whole and is reported as unknown.
        if (arg.startsWith(u"--") && arg.contains(u'=')) {
            value = arg.mid(arg.indexOf(u'=') + 1);
            arg = arg.left(arg.indexOf(u'='));
        }
        const OptionSpec* spec = findOption(arg);
        if (!spec)
            return Result<Options>::failed(Status::usage(u"unknown option %1 (see vantorix-cli --help)"_s.arg(arg)));
        // The next word is taken as the value whatever it looks like, so "--save --json" saves
        // into a folder named "--json".
        if (spec->valueName && !value) {
            if (i + 1 >= arguments.size())
                return Result<Options>::failed(Status::usage(arg + u" needs a value"_s));
            value = arguments[++i];
        }
        if (Status applied = spec->apply(options, value.value_or(QString())); !applied.ok())
            return Result<Options>::failed(std::move(applied));
        // The long name is recorded even when the short one was typed, which is the name
        // checkOptionsFit looks for.
        options.given << QLatin1String(spec->name);
    }
    return result;
}

// Without --key, each call makes a new UUID, so a command calls this once and reuses the key. The
// key goes to stderr so that it stays out of the table or JSON on stdout.
QString operationKey(const Options& options) {
    const QString key = options.key.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : options.key;
    std::cerr << "Idempotency-Key: " << key.toStdString() << std::endl;
    return key;
}

// Example: --key with x-report fails with "--key belongs to the commands receipt deposit withdraw
// z-report", because x-report is not among the names split from onlyFor.
Status checkOptionsFit(const Options& options, const Command& command) {
    for (const OptionSpec& spec : kOptions)
        if (spec.onlyFor && options.given.contains(QLatin1String(spec.name)) &&
            !QString::fromLatin1(spec.onlyFor).split(u' ').contains(QLatin1String(command.name)))
            return Status::usage(u"%1 belongs to the commands %2"_s.arg(QString::fromLatin1(spec.name),
                                                                        QString::fromLatin1(spec.onlyFor)));
    return {};
}

QString generalHelp() {
    QString text = u"Usage: vantorix-cli [OPTIONS] COMMAND [ARGS]\n\n"
                   u"The Vantorix cash core from scripts. BOX is a cash box's system id, its OFD id, its name, or\n"
                   u"\"all\" for the report and check commands.\n\nCommands:\n"_s;
    // Commands come in commandTable's order, each head padded to 26 characters before its summary.
    for (const Command* command : commandTable()) {
        QString head = QLatin1String(command->name);
        if (*command->args)
            head += u' ' + QLatin1String(command->args);
        text += u"  "_s + head.leftJustified(26) + QLatin1String(command->summary) + u'\n';
    }
    text += u"\nOptions:\n"_s + optionsHelp();
    text += uR"(
The PIN comes from the environment variable VANTORIX_PIN, or is asked on the terminal.
It is never taken from the command line.
The reports, cash slips and receipts made are kept in the configurator's journal of documents.
Exit codes: 0 ok, 2 usage, 3 no connection, 4 refused by the cash core, 5 unexpected answer.
)"_s;
    return text;
}

// The command's details follow its summary line unchanged, so each details text ends with its own
// newline.
QString commandHelp(const Command& command) {
    QString text = u"Usage: vantorix-cli [OPTIONS] "_s + QLatin1String(command.name);
    if (*command.args)
        text += u' ' + QLatin1String(command.args);
    text += u"\n\n"_s + QLatin1String(command.summary) + u".\n"_s + QString::fromUtf8(command.details);
    text += u"See vantorix-cli --help for the options.\n"_s;
    return text;
}

} // namespace vantorix::cli
