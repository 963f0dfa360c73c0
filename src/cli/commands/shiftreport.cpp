/*
 * Runs an X, Z, section or cashier report on one box, or on each box of "all" in turn, with one
 * call per box and one table row per box. runShiftReport chooses the boxes and, for a Z report
 * only, the Idempotency-Key. reportOf makes each box's call, fills its row, keeps an accepted and
 * readable report in the journal, and saves it with --save. A box that fails does not stop the
 * next ones; the exit code is the worst of all boxes'.
 */
#include "cli/commands/shiftreport.h"

#include "cli/cashcoreconnection.h"
#include "cli/documentjournal.h"
#include "cli/options.h"
#include "cli/savedocument.h"

#include "base/money/money.h"
#include "base/service/operationcalls.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace vantorix::cli::commands {

namespace {

// row starts with five cells, the shift and cash cells empty until the report is read, and a
// result cell is appended last. answer is the reply's envelope for --json. exit is this box's own
// code.
struct BoxReport {
    QStringList row;
    nlohmann::ordered_json answer;
    int exit = kOk;
};

// One box's report: its row of the table, its answer for --json; failures printed as they come, box by box.
BoxReport reportOf(Invocation& invocation, const TKKMObject& box, TReportTypeEnum type, const QString& key) {
    const Options& options = invocation.options;
    const QString what = boxCaption(box);
    TSimpleReportRequest request;
    request.kkm_ofd_id = box.ofd_id;
    request.pin = invocation.connection->pin();
    request.is_printable = true;
    request.image_width = 0;
    request.report_type = type;
    const CashCoreConnection::Called called = invocation.connection->call(calls::zxReport(request, key), what);
    // The envelope is taken whatever the status, so --json also carries a refused or failed box's
    // answer.
    BoxReport result{{QString::number(box.id), boxName(box), options.command, QString(), QString()},
                     envelopeOf(called.reply),
                     report(called.status)};
    // A refusal writes the reply's response code into the result cell and leaves shift and cash
    // empty.
    if (result.exit == kRefused) {
        result.row << u"refused %1"_s.arg(called.reply.responseCode());
        return result;
    }
    if (result.exit != kOk) {
        result.row << u"failed"_s;
        return result;
    }
    const auto answer =
        decode(called.reply, calls::decodeZXReport, what + u": the report is not in the expected form"_s);
    if (!answer.ok()) {
        result.row << u"unreadable"_s;
        result.exit = report(answer.status);
        return result;
    }
    // Fills the two empty cells the row was built with, at indexes 3 and 4.
    result.row[3] = QString::number(answer.value.report.shift_number);
    result.row[4] = money(MoneyToDouble(answer.value.report.cash_sum));
    result.row << u"ok"_s;
    // Reached only after a successful call and decode, so refused, failed or unreadable reports
    // are never journaled.
    const journal::Source source{.operation = journal::Source::Report,
                                 .cashBoxId = box.ofd_id,
                                 .cashBoxName = boxName(box),
                                 .issuedAt = QDateTime::currentDateTime()};
    if (const QString notKept = invocation.journal.keep(source, called.reply); !notKept.isEmpty())
        printErr(what + u": "_s + notKept);
    // A successful save keeps kOk, since exit was already kOk here; a failed save turns it into
    // the save's code.
    if (!options.saveDir.isEmpty())
        result.exit =
            report(saveDocument(options, called.reply, u"report"_s, u"%1-%2"_s.arg(options.command).arg(box.id)));
    return result;
}

} // namespace

int runShiftReport(Invocation& invocation, TReportTypeEnum type) {
    const Options& options = invocation.options;
    if (options.args.size() != 1)
        return report(
            Status::usage(u"%1 takes one BOX (a system id, an OFD id, a name or all)"_s.arg(options.command)));
    const Result<BoxList> list = fetchBoxes(*invocation.connection);
    if (!list.ok())
        return report(list.status);
    const auto boxes = selectBoxes(list.value, options.args.first(), true);
    if (!boxes.ok())
        return report(boxes.status);
    Table table{{u"box"_s, u"name"_s, u"report"_s, u"shift"_s, u"cash"_s, u"result"_s}, {}};
    nlohmann::ordered_json answers = nlohmann::ordered_json::array();
    int exit = kOk;
    // A Z report closes a shift: each box's carries the run's key and its own OFD id, so that running the same
    // command again with that key after a lost answer closes no second shift on any of them.
    const QString key = type == REPORT_Z ? operationKey(options) : QString();
    for (const TKKMObject* box : boxes.value) {
        // Example: key K and OFD id 123 give K-123. For the other report types the key is empty
        // and stays empty.
        BoxReport one = reportOf(invocation, *box, type, key.isEmpty() ? key : u"%1-%2"_s.arg(key).arg(box->ofd_id));
        table.rows.append(one.row);
        answers.push_back(std::move(one.answer));
        exit = worse(exit, one.exit);
    }
    // Only a single box named by id or name gives its answer as the document itself. With "all"
    // the document stays an array, even when it holds one box.
    nlohmann::ordered_json document =
        boxes.value.size() == 1 && options.args.first() != u"all" ? std::move(answers[0]) : std::move(answers);
    printOut(formatOutput(options.format, table, std::move(document)));
    return exit;
}

} // namespace vantorix::cli::commands
