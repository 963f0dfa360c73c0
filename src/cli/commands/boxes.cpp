// boxes: the cash boxes with their shift state and cash.
#include "cli/cashcoreconnection.h"
#include "cli/commands/commands.h"
#include "cli/options.h"

using namespace Qt::StringLiterals;

namespace vantorix::cli::commands {

namespace {

// The checks run in priority order: blocked, then offline, then missing registration. A box that
// is both blocked and offline shows "blocked".
QString state(const TKKMObject& box) {
    return box.is_blocked ? u"blocked"_s : box.is_offline ? u"offline"_s : !box.reg_info ? u"unregistered"_s : u"ok"_s;
}

// The command declares Needs::Pin, so the connection it is given is never null.
int run(Invocation& invocation) {
    Result<BoxList> list = fetchBoxes(*invocation.connection);
    if (!list.ok())
        return report(list.status);
    // The header order must match the order of the values in each appended row. Any shift state
    // other than ssOpened shows as "closed".
    Table table{{u"id"_s, u"ofd_id"_s, u"name"_s, u"serial"_s, u"shift"_s, u"cash"_s, u"revenue"_s, u"state"_s}, {}};
    for (const auto& box : list.value.boxes)
        table.rows.append({QString::number(box->id), QString::number(box->ofd_id), boxName(*box), box->vendor_id,
                           box->shift_state == ssOpened ? u"open"_s : u"closed"_s, money(box->cash_sum),
                           money(box->revenue), state(*box)});
    // The envelope is not needed after this: handed over instead of copied.
    printOut(formatOutput(invocation.options.format, table, std::move(list.value.reply.envelope)));
    return kOk;
}

} // namespace

// Needs::Pin makes the dispatcher ask for the PIN before run, because the box list call carries
// it.
const Command boxes = {
    .name = "boxes",
    .args = "",
    .summary = "list the cash boxes with their shift state and cash",
    .details = "",
    .needs = Command::Needs::Pin,
    .run = run,
};

} // namespace vantorix::cli::commands
