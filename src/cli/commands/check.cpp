// check [BOX|all]: whether the cash core answers, whose the PIN is, and with BOX the cash boxes' state.
#include "cli/cashcoreconnection.h"
#include "cli/commands/commands.h"
#include "cli/options.h"

#include "base/model/kkmoperator.h"
#include "base/reference/roles.h"
#include "base/service/cashcorecalls.h"

using namespace Qt::StringLiterals;

namespace vantorix::cli::commands {

namespace {

// Any state other than ssOpened is shown as closed.
QString shiftState(TShiftState state) {
    return state == ssOpened ? u"open"_s : u"closed"_s;
}

// Without BOX it prints one row for the operator alone. With BOX it prints one row per chosen box,
// each with the operator's cells repeated in front. A blocked box makes the exit kRefused, but
// every row is still printed.
int run(Invocation& invocation) {
    const Options& options = invocation.options;
    if (options.args.size() > 1)
        return report(Status::usage(u"check takes at most one BOX"_s));
    CashCoreConnection& connection = *invocation.connection;
    // The connection check is sent with the PIN, and its answer names the operator that PIN
    // belongs to.
    const CashCoreConnection::Called called = connection.call(calls::connectionCheck(connection.pin()));
    if (!called.status.ok())
        return report(called.status);
    const auto op =
        decode(called.reply, calls::decodeConnectionCheck, u"the operator list is not in the expected form"_s);
    if (!op.ok())
        return report(op.status);
    Table table{{u"address"_s, u"operator"_s, u"id"_s, u"role"_s}, {}};
    // An empty optional leaves the operator's name, id and role cells blank.
    const std::optional<TKKMOperator>& who = op.value;
    table.rows.append({connection.url(), who ? who->name : QString(), who ? QString::number(who->id) : QString(),
                       who ? GetRoleNameByCode(who->role) : QString()});
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    document["operator"] = envelopeOf(called.reply);
    int exit = kOk;
    if (!options.args.isEmpty()) {
        const Result<BoxList> list = fetchBoxes(connection);
        if (!list.ok())
            return report(list.status);
        const auto boxes = selectBoxes(list.value, options.args.first(), true);
        if (!boxes.ok())
            return report(boxes.status);
        table.header << u"box"_s << u"name"_s << u"shift"_s << u"state"_s;
        // takeFirst removes the lone operator row, so it is copied in front of each box's row
        // instead of being printed alone.
        const QStringList operatorCells = table.rows.takeFirst();
        for (const TKKMObject* box : boxes.value) {
            // Blocked wins over offline: a box that is both shows as blocked.
            const QString state = box->is_blocked ? u"blocked"_s : box->is_offline ? u"offline"_s : u"ok"_s;
            table.rows.append(operatorCells + QStringList{QString::number(box->id), boxName(*box),
                                                          shiftState(box->shift_state), state});
            if (box->is_blocked)
                exit = worse(exit, kRefused);
        }
        // In --json the operator's answer is under "operator" and the box list's under "boxes".
        document["boxes"] = envelopeOf(list.value.reply);
    }
    printOut(formatOutput(options.format, table, std::move(document)));
    return exit;
}

} // namespace

const Command check = {
    .name = "check",
    .args = "[BOX|all]",
    .summary = "check the connection and the operator's role; with BOX also the cash boxes' state",
    .details = "",
    .needs = Command::Needs::Pin,
    .run = run,
};

} // namespace vantorix::cli::commands
