// What the four shift report commands share: the report of one box or of every box in turn.
#pragma once

#include "cli/command.h"

#include "base/model/operationrecords.h"

namespace vantorix::cli::commands {

// The further lines of the reports' help.
inline constexpr const char* kReportDetails =
    "With \"all\" every cash box is reported in turn; the exit code is the worst of them.\n"
    "--save DIR keeps each report as a document (--format png|pdf).\n";

int runShiftReport(Invocation& invocation, TReportTypeEnum type);

} // namespace vantorix::cli::commands
