// vantorix-cli: what support staff do every day with many cash boxes, without a window. Every command is one or a
// few calls of the cash core through the same typed calls, HTTP client, TLS rules and call log as the configurator,
// and what it issues is kept in the configurator's journal. The commands are a table (command.h); exit codes are in
// status.h.
#include "cli/cashcoreconnection.h"
#include "cli/command.h"
#include "cli/documentjournal.h"
#include "cli/options.h"

#include "base/common/version.h"
#include "base/settings/folders.h"

#include <QCoreApplication>

#include <iostream>

using namespace Qt::StringLiterals;

namespace vantorix::cli {
namespace {

// The command named on the command line, or the Status that says why there is none to run (help asked is kOk).
Result<const Command*> chooseCommand(const Options& options) {
    using Chosen = Result<const Command*>;
    if (options.command.isEmpty()) {
        // No command at all is a wrong call, unless the help was asked for.
        if (!options.help) {
            std::cerr << generalHelp().toStdString();
            return Chosen::failed({kUsage, {}});
        }
        printOut(generalHelp());
        return Chosen::failed({});
    }
    const Command* command = findCommand(options.command);
    if (!command)
        return Chosen::failed(Status::usage(u"no command \"%1\" (see vantorix-cli --help)"_s.arg(options.command)));
    if (options.help) {
        printOut(commandHelp(*command));
        return Chosen::failed({});
    }
    if (Status fits = checkOptionsFit(options, *command); !fits.ok())
        return Chosen::failed(std::move(fits));
    return Chosen{command, {}};
}

int run(const QStringList& arguments) {
    const Result<Options> parsed = parseArguments(arguments);
    if (!parsed.ok())
        return report(parsed.status);
    const Options& options = parsed.value;
    const Result<const Command*> chosen = chooseCommand(options);
    if (!chosen.ok() || !chosen.value)
        return report(chosen.status);
    const Command& command = *chosen.value;

    std::unique_ptr<CashCoreConnection> connection;
    if (command.needs != Command::Needs::Nothing) {
        Result<std::unique_ptr<CashCoreConnection>> opened = CashCoreConnection::open(options);
        if (!opened.ok())
            return report(opened.status);
        connection = std::move(opened.value);
        if (command.needs == Command::Needs::Pin && !connection->ensurePin())
            return report(Status::usage(u"no PIN: set VANTORIX_PIN or run on a terminal to be asked"_s));
    }
    DocumentJournal journal(options.noJournal || !connection ? QString() : journalFile(connection->dataFolder()));
    Invocation invocation{options, connection.get(), journal};
    return command.run(invocation);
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
    return vantorix::cli::run(arguments);
}
