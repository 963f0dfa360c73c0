// cashier-report BOX|all: the report by cashier of the shift.
#include "cli/commands/commands.h"
#include "cli/commands/shiftreport.h"

namespace vantorix::cli::commands {

const Command cashierReport = {
    .name = "cashier-report",
    .args = "BOX|all",
    .summary = "report by cashier of the shift",
    .details = kReportDetails,
    .needs = Command::Needs::Pin,
    .run = [](Invocation& invocation) { return runShiftReport(invocation, REPORT_OPERATORS); },
};

} // namespace vantorix::cli::commands
