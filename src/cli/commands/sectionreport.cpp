// section-report BOX|all: the report by section of the shift.
#include "cli/commands/commands.h"
#include "cli/commands/shiftreport.h"

namespace vantorix::cli::commands {

const Command sectionReport = {
    .name = "section-report",
    .args = "BOX|all",
    .summary = "report by section of the shift",
    .details = kReportDetails,
    .needs = Command::Needs::Pin,
    .run = [](Invocation& invocation) { return runShiftReport(invocation, REPORT_SECTIONS); },
};

} // namespace vantorix::cli::commands
