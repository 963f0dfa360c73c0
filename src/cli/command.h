// The tool's commands as one table: a command is its line in it. The help, the dispatch and the question whether to
// ask for the PIN all read the table, so a new command is one file under commands/ and one line in commands.cpp.
#pragma once

#include "cli/status.h"

#include <QString>

#include <span>

namespace vantorix::cli {

struct Options;
class CashCoreConnection;
class DocumentJournal;

// What a command runs with.
struct Invocation {
    const Options& options;
    CashCoreConnection* connection; // null for a command that needs none
    DocumentJournal& journal;
};

struct Command {
    enum class Needs { Nothing, Connection, Pin };

    const char* name;
    const char* args;    // as the usage shows them; "" for none
    const char* summary; // one line, without a full stop
    const char* details; // further lines of the command's help, each ending in "\n"; "" for none
    Needs needs;
    // Prints the command's output and its failures; returns the exit code.
    int (*run)(Invocation& invocation);
};

// Every command, in the order of the help.
std::span<const Command* const> commandTable();
const Command* findCommand(const QString& name);

} // namespace vantorix::cli
