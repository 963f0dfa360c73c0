// receipt FILE.json: issues the receipt request a script wrote, with an Idempotency-Key for a resend.
#include "cli/cashcoreconnection.h"
#include "cli/commands/commands.h"
#include "cli/documentjournal.h"
#include "cli/options.h"
#include "cli/savedocument.h"

#include "base/model/jsonmapper.h"
#include "base/service/operationcalls.h"

#include <QDateTime>
#include <QFile>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace vantorix::cli::commands {

namespace {

// Parses the text as JSON and maps it onto the request, throwing when the tree is not an object.
// readTicket runs this through decode with kUsage as the failure's code.
TSimpleTicketRequest ticketOf(const QByteArray& text) {
    const json::Json tree = json::parse(text);
    if (!tree.is_object())
        throw std::runtime_error("not a JSON object");
    TSimpleTicketRequest ticket;
    json::fromJson(tree, ticket);
    return ticket;
}

// The file as a receipt request; a file that cannot be read or is none is the user's input, so a usage error.
Result<TSimpleTicketRequest> readTicket(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result<TSimpleTicketRequest>::failed(
            Status::usage(u"cannot read %1: %2"_s.arg(file.fileName(), file.errorString())));
    return decode(file.readAll(), ticketOf, u"%1 is not a receipt request"_s.arg(file.fileName()), kUsage);
}

// Reads the request from the file, sends it as a trade operation under an Idempotency-Key, and
// keeps the accepted receipt in the journal. It then prints one row with the box, fiscal id,
// shift, document number, change and key.
int run(Invocation& invocation) {
    const Options& options = invocation.options;
    // Exactly one argument, the file. No box list is fetched: the box comes from the file's
    // kkm_ofd_id.
    if (options.args.size() != 1)
        return report(Status::usage(u"receipt takes one FILE.json"_s));
    Result<TSimpleTicketRequest> read = readTicket(options.args.first());
    if (!read.ok())
        return report(read.status);
    TSimpleTicketRequest& ticket = read.value;
    CashCoreConnection& connection = *invocation.connection;
    // Whatever pin the file holds is overwritten with the connection's PIN before sending.
    ticket.pin = connection.pin();
    const QString key = operationKey(options);
    // The request is built once, so the body sent is also the body recorded in the journal below.
    const ServiceRequest request = calls::tradeOperation(ticket, key);
    const CashCoreConnection::Called called = connection.call(request, u"receipt"_s);
    if (!called.status.ok())
        return report(called.status);
    const journal::Source source{.operation = journal::Source::Receipt,
                                 .cashBoxId = ticket.kkm_ofd_id,
                                 .issuedAt = QDateTime::currentDateTime(),
                                 .clientId = ticket.customer_iin_or_bin,
                                 .request = request.body.toUtf8()};
    // Kept before decoding: once the call succeeded the receipt is issued, even if its answer
    // cannot be read for the table.
    if (const QString notKept = invocation.journal.keep(source, called.reply); !notKept.isEmpty())
        printErr(u"receipt: "_s + notKept);
    const auto answer =
        decode(called.reply, calls::decodeTradeOperation, u"the receipt's answer is not in the expected form"_s);
    if (!answer.ok())
        return report(answer.status);
    const calls::TradeAnswer& trade = answer.value;
    Table table{{u"box"_s, u"fiscal_id"_s, u"shift"_s, u"document"_s, u"change"_s, u"key"_s}, {}};
    // The box column is the OFD id from the file, not a system id as the other commands print.
    table.rows.append({QString::number(ticket.kkm_ofd_id), trade.response.fiscal_id,
                       QString::number(trade.response.fr_shift_number),
                       QString::number(trade.response.shift_document_number), money(trade.change), key});
    int exit = kOk;
    // A failed save sets the exit code, but the table is still printed.
    if (!options.saveDir.isEmpty())
        exit = report(saveDocument(options, called.reply, u"ticket"_s, u"receipt-%1"_s.arg(ticket.kkm_ofd_id),
                                   {u"--customer"_s, ticket.customer_iin_or_bin}));
    printOut(formatOutput(options.format, table, envelopeOf(called.reply)));
    return exit;
}

} // namespace

const Command receipt = {
    .name = "receipt",
    .args = "FILE.json",
    .summary = "issue the receipt request in FILE (wire form), sent with an Idempotency-Key",
    .details = "FILE holds the receipt request as the cash core takes it; its \"pin\" is replaced by the PIN.\n"
               "Resend with the same --key after a lost answer: the cash core then issues the receipt once.\n"
               "--save DIR keeps the receipt as a document.\n",
    .needs = Command::Needs::Pin,
    .run = run,
};

} // namespace vantorix::cli::commands
