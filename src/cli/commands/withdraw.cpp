// withdraw BOX SUM: cash out of the drawer.
#include "cli/commands/cashplacement.h"
#include "cli/commands/commands.h"

namespace vantorix::cli::commands {

// Passes MONEY_PLACEMENT_WITHDRAWAL to runCashPlacement. deposit differs only in that operation,
// and both need the PIN.
const Command withdraw = {
    .name = "withdraw",
    .args = "BOX SUM",
    .summary = "take SUM tenge of cash out of the drawer",
    .details = "SUM is tenge with \".\" as decimal separator (1500.50). --save DIR keeps the slip.\n",
    .needs = Command::Needs::Pin,
    .run = [](Invocation& invocation) { return runCashPlacement(invocation, MONEY_PLACEMENT_WITHDRAWAL); },
};

} // namespace vantorix::cli::commands
