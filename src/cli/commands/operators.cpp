// operators: the operators with their roles and the cash boxes they may use.
#include "cli/cashcoreconnection.h"
#include "cli/commands/commands.h"
#include "cli/options.h"

#include "base/model/kkmoperator.h"
#include "base/reference/roles.h"
#include "base/service/cashcorecalls.h"

using namespace Qt::StringLiterals;

namespace vantorix::cli::commands {

namespace {

// Lists every operator the cash core returns, one row each. The boxes cell holds the ids the
// operator is bound to, joined by spaces, and is empty for an operator with no bindings.
int run(Invocation& invocation) {
    const CashCoreConnection::Called called = invocation.connection->call(calls::operatorList());
    if (!called.status.ok())
        return report(called.status);
    const auto operators =
        decode(called.reply, calls::decodeOperatorList, u"the operator list is not in the expected form"_s);
    if (!operators.ok())
        return report(operators.status);
    Table table{{u"id"_s, u"name"_s, u"role"_s, u"boxes"_s}, {}};
    for (const TKKMOperator& op : operators.value) {
        QStringList bindings;
        for (qint64 id : op.bindings)
            bindings << QString::number(id);
        table.rows.append({QString::number(op.id), op.name, GetRoleNameByCode(op.role), bindings.join(u' ')});
    }
    printOut(formatOutput(invocation.options.format, table, envelopeOf(called.reply)));
    return kOk;
}

} // namespace

// Needs::Pin makes main open the connection and obtain the PIN before run is called, although the
// call itself takes no PIN argument.
const Command operators = {
    .name = "operators",
    .args = "",
    .summary = "list the operators with their roles",
    .details = "",
    .needs = Command::Needs::Pin,
    .run = run,
};

} // namespace vantorix::cli::commands
