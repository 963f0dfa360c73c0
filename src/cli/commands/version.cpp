// version: this tool's version and the cash core's.
#include "cli/cashcoreconnection.h"
#include "cli/commands/commands.h"
#include "cli/options.h"

#include "base/common/version.h"
#include "base/service/cashcorecalls.h"

using namespace Qt::StringLiterals;

namespace vantorix::cli::commands {

namespace {

// The tool's own version row is always printed. The cash core's row is added only when both its
// call and its decode succeed.
int run(Invocation& invocation) {
    Table table{{u"program"_s, u"version"_s}, {{u"vantorix-cli"_s, QString::fromLatin1(kAppVersion)}}};
    nlohmann::ordered_json document = {{"vantorix-cli", kAppVersion}};
    const CashCoreConnection::Called called = invocation.connection->call(calls::versionInfo());
    // Needs::Connection means no PIN is asked before this call.
    int exit = report(called.status);
    if (called.status.ok()) {
        const auto core =
            decode(called.reply, calls::decodeVersionInfo, u"the version answer is not in the expected form"_s);
        // Replaces the call's exit code, which is kOk on this path, with the decode's.
        exit = report(core.status);
        if (core.ok()) {
            table.rows.append({u"cash core"_s, core.value});
            document["cash core"] = envelopeOf(called.reply);
        }
    }
    printOut(formatOutput(invocation.options.format, table, std::move(document)));
    return exit;
}

} // namespace

// The version goes without the PIN: the cash core answers it to anyone.
const Command version = {
    .name = "version",
    .args = "",
    .summary = "print the versions of this tool and of the cash core",
    .details = "",
    .needs = Command::Needs::Connection,
    .run = run,
};

} // namespace vantorix::cli::commands
