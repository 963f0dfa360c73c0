// z-report BOX|all: the closing report.
#include "cli/commands/commands.h"
#include "cli/commands/shiftreport.h"

namespace vantorix::cli::commands {

// REPORT_Z is the only type for which runShiftReport derives an Idempotency-Key, and z-report is
// the only report that accepts --key.
const Command zReport = {
    .name = "z-report",
    .args = "BOX|all",
    .summary = "closing report: closes the shift",
    .details = kReportDetails,
    .needs = Command::Needs::Pin,
    .run = [](Invocation& invocation) { return runShiftReport(invocation, REPORT_Z); },
};

} // namespace vantorix::cli::commands
