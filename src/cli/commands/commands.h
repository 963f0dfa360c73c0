// The commands, each defined in its own file of this folder; commands.cpp puts them in the table's order.
#pragma once

#include "cli/command.h"

namespace vantorix::cli::commands {

extern const Command check;
extern const Command boxes;
extern const Command operators;
extern const Command xReport;
extern const Command zReport;
extern const Command sectionReport;
extern const Command cashierReport;
extern const Command deposit;
extern const Command withdraw;
extern const Command receipt;
extern const Command version;
extern const Command help;

} // namespace vantorix::cli::commands
