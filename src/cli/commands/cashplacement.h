// What deposit and withdraw share: one placement of cash on one box.
#pragma once

#include "cli/command.h"

#include "base/model/operationrecords.h"

namespace vantorix::cli::commands {

int runCashPlacement(Invocation& invocation, TMoneyPlacementEnum operation);

} // namespace vantorix::cli::commands
