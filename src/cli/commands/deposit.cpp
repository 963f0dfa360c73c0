// deposit BOX SUM: cash into the drawer.
#include "cli/commands/cashplacement.h"
#include "cli/commands/commands.h"

namespace vantorix::cli::commands {

// Passes MONEY_PLACEMENT_DEPOSIT to runCashPlacement. withdraw differs only in that operation, and
// both need the PIN.
const Command deposit = {
    .name = "deposit",
    .args = "BOX SUM",
    .summary = "put SUM tenge of cash into the drawer",
    .details = "SUM is tenge with \".\" as decimal separator (1500.50). --save DIR keeps the slip.\n",
    .needs = Command::Needs::Pin,
    .run = [](Invocation& invocation) { return runCashPlacement(invocation, MONEY_PLACEMENT_DEPOSIT); },
};

} // namespace vantorix::cli::commands
