// x-report BOX|all: the interim report of the open shift.
#include "cli/commands/commands.h"
#include "cli/commands/shiftreport.h"

namespace vantorix::cli::commands {

const Command xReport = {
    .name = "x-report",
    .args = "BOX|all",
    .summary = "interim report of the open shift",
    .details = kReportDetails,
    .needs = Command::Needs::Pin,
    .run = [](Invocation& invocation) { return runShiftReport(invocation, REPORT_X); },
};

} // namespace vantorix::cli::commands
