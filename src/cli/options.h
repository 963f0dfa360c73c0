// The tool's command line: one table of options gives the parser and the help text alike.
#pragma once

#include "cli/output.h"
#include "cli/status.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace vantorix::cli {

struct Command;

struct Options {
    QString command;
    QStringList args;
    QString host;
    std::optional<int> port;
    QString scheme;
    QString settingsFile;
    OutputFormat format = OutputFormat::Table;
    QString saveDir;
    QString documentFormat = QStringLiteral("png");
    QString key;
    QString language;
    bool help = false;
    bool noJournal = false;
    QStringList given; // the options on the command line, by their long names
};

// Reads argv (the program's name first). "-5" is an argument (a wrong sum, for the command to refuse in its own
// words), not an option; "--" ends the options.
Result<Options> parseArguments(const QStringList& arguments);

// An option that belongs to one command only, given with another.
Status checkOptionsFit(const Options& options, const Command& command);

// The usage of the whole tool, and of one command.
QString generalHelp();

// The Idempotency-Key of an operation that must never happen twice: --key, or a new one. Printed on stderr before
// anything is sent, because after a lost answer it is what a resend must carry to be answered, not repeated.
QString operationKey(const Options& options);
QString commandHelp(const Command& command);

} // namespace vantorix::cli
