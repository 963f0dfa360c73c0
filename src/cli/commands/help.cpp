// help [COMMAND]: the usage of the tool or of one command; reads no settings and calls nothing.
#include "cli/commands/commands.h"
#include "cli/options.h"

using namespace Qt::StringLiterals;

namespace vantorix::cli::commands {

namespace {

int run(Invocation& invocation) {
    const Options& options = invocation.options;
    if (options.args.isEmpty()) {
        printOut(generalHelp());
        return kOk;
    }
    const Command* command = findCommand(options.args.first());
    if (!command)
        return report(Status::usage(u"no command \"%1\" (see vantorix-cli --help)"_s.arg(options.args.first())));
    printOut(commandHelp(*command));
    return kOk;
}

} // namespace

const Command help = {
    .name = "help",
    .args = "[COMMAND]",
    .summary = "print this help, or the help of one command",
    .details = "",
    .needs = Command::Needs::Nothing,
    .run = run,
};

} // namespace vantorix::cli::commands
