/*
 * Deposits or withdraws cash on one cash box. It checks BOX and SUM, finds the box among those the
 * cash core lists, and sends one money placement call with the PIN and an Idempotency-Key. The
 * accepted answer is kept in the journal before it is decoded for the table. The deposit and
 * withdraw commands both call runCashPlacement and differ only in the operation they pass. A
 * failure before or during the call returns its exit code at once; after the call, a journal
 * failure is only printed, while a save failure becomes the exit code.
 */
#include "cli/commands/cashplacement.h"

#include "cli/cashcoreconnection.h"
#include "cli/documentjournal.h"
#include "cli/options.h"
#include "cli/savedocument.h"

#include "base/money/money.h"
#include "base/service/operationcalls.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace vantorix::cli::commands {

int runCashPlacement(Invocation& invocation, TMoneyPlacementEnum operation) {
    const Options& options = invocation.options;
    // Exactly two arguments, BOX then SUM, and neither is optional.
    if (options.args.size() != 2)
        return report(Status::usage(u"%1 takes BOX and SUM"_s.arg(options.command)));
    // Text that Money::parse cannot read is refused as usage, and so are zero and negative sums.
    // Only a positive amount goes on to the cash core.
    const std::optional<Money> sum = Money::parse(options.args[1]);
    if (!sum || sum->units() <= 0)
        return report(Status::usage(
            u"\"%1\" is not a sum: write tenge with \".\" as decimal separator, as 1500.50"_s.arg(options.args[1])));
    CashCoreConnection& connection = *invocation.connection;
    const Result<BoxList> list = fetchBoxes(connection);
    if (!list.ok())
        return report(list.status);
    // Passes false where the report and check commands pass true. Only the first box chosen is
    // used.
    const auto chosen = selectBoxes(list.value, options.args[0], false);
    if (!chosen.ok())
        return report(chosen.status);
    const TKKMObject& box = *chosen.value.front();
    const QString what = boxCaption(box);
    TSimpleMoneyPlacementRequest request;
    request.kkm_ofd_id = box.ofd_id;
    request.pin = connection.pin();
    request.operation = operation;
    // The request carries the sum as a double converted from the parsed Money, not as the text
    // typed.
    request.sum = sum->toDouble();
    const CashCoreConnection::Called called =
        connection.call(calls::moneyPlacement(request, operationKey(options)), what);
    if (!called.status.ok())
        return report(called.status);
    const journal::Source source{.operation = journal::Source::MoneyPlacement,
                                 .placement = int(operation),
                                 .cashBoxId = box.ofd_id,
                                 .cashBoxName = boxName(box),
                                 .issuedAt = QDateTime::currentDateTime()};
    // Kept before the answer is read for the table: the cash has moved, whatever the table can show of it.
    if (const QString notKept = invocation.journal.keep(source, called.reply); !notKept.isEmpty())
        printErr(what + u": "_s + notKept);
    // The cash has already moved when this runs, so a failed decode loses only the table row, not
    // the placement.
    const auto answer =
        decode(called.reply, calls::decodeMoneyPlacement, what + u": the answer is not in the expected form"_s);
    if (!answer.ok())
        return report(answer.status);
    Table table{{u"box"_s, u"name"_s, u"operation"_s, u"sum"_s, u"shift"_s, u"document"_s}, {}};
    table.rows.append({QString::number(box.id), boxName(box), options.command,
                       money(MoneyToDouble(answer.value.document.sum)),
                       QString::number(answer.value.response.fr_shift_number),
                       QString::number(answer.value.response.shift_document_number)});
    // A failed save sets the exit code, but the table is still printed, since the placement was
    // made.
    int exit = kOk;
    if (!options.saveDir.isEmpty())
        exit = report(saveDocument(options, called.reply, u"placement"_s, u"%1-%2"_s.arg(options.command).arg(box.id),
                                   {u"--operation"_s, QString::number(static_cast<int>(operation))}));
    printOut(formatOutput(options.format, table, envelopeOf(called.reply)));
    return exit;
}

} // namespace vantorix::cli::commands
