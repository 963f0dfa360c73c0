/*
 * Turns an accepted answer of the cash core, with what the issuing page knew, into a journal
 * Record. The answer is wrapped once as a reply, decoded by the decoder for the source's
 * operation, and its numbers, names and amounts are copied into the row, with stamp filling the
 * columns every kind shares. Secret members are erased from a non-empty request, and from the
 * answer only when it holds some. The public functions run their work through guarded, so what the
 * mapper or data module throws becomes a Result's error text.
 */
#include "base/journal/journalentry.h"

#include "base/model/jsonmapper.h"
#include "base/model/secretmembers.h"
#include "base/service/operationcalls.h"

using namespace Qt::StringLiterals;

namespace vantorix::journal {

namespace {

// Bills and coins become one count of hundredths: 15 bills and 50 coins give 1550.
qint64 hundredths(const TMoney& money) {
    return qint64(money.bills) * 100 + qint64(money.coins);
}

// The decoders get a reply with status 200 that holds the answer both as text and as the parsed
// envelope.
ServiceReply replyOf(const QByteArray& answer) {
    ServiceReply reply;
    reply.response.Status_Code = 200;
    reply.response.Response_Body = QString::fromUtf8(answer);
    reply.envelope = json::parse(answer);
    return reply;
}

// The page's cash box and operator names win, and the answer's are used only when the page gave
// none. Serial and registration numbers stay empty without reg_info, and an invalid issuedAt
// becomes the current time.
void stamp(Row& row, const Source& source, const TExtendedResponse& response) {
    row.cashBoxId = source.cashBoxId;
    row.cashBoxName = source.cashBoxName.isEmpty() ? response.kkm_local_name : source.cashBoxName;
    if (response.reg_info) {
        row.serialNumber = response.reg_info->kkm.serial_number;
        row.registrationNumber = response.reg_info->kkm.fns_kkm_id;
    }
    row.shiftNumber = response.fr_shift_number;
    row.documentNumber = response.shift_document_number;
    row.operatorId = source.operatorId;
    row.operatorName = source.operatorName.isEmpty() ? response.operator_name : source.operatorName;
    row.issuedAt = source.issuedAt.isValid() ? source.issuedAt : QDateTime::currentDateTime();
}

} // namespace

namespace {

// Runs `make`, turning what the mapper or the data module throws into the result's error text.
template <typename T, typename Make> Result<T> guarded(Make make) {
    try {
        return {make(), {}};
    } catch (const std::exception& error) {
        return Result<T>::failed(QString::fromUtf8(error.what()));
    }
}

// An empty request is returned as is rather than parsed.
QByteArray withoutSecrets(const QByteArray& request) {
    if (request.isEmpty())
        return request;
    json::Json tree = json::parse(request);
    eraseSecretMembers(tree);
    return json::dump(tree);
}

// When nothing was erased, the original bytes are kept, so the answer stays exactly as received.
// Only an answer that held a secret is dumped again.
QByteArray keptAnswer(const QByteArray& answer) {
    json::Json tree = json::parse(answer);
    return eraseSecretMembers(tree) ? json::dump(tree) : answer;
}

Record entryOf(const Source& source, const QByteArray& answer) {
    const ServiceReply reply = replyOf(answer);
    Record record;
    record.answer = keptAnswer(answer);
    Row& row = record.row;
    switch (source.operation) {
    case Source::Receipt: {
        const calls::TradeAnswer trade = calls::decodeTradeOperation(reply);
        const TTicketRequest& ticket = trade.message.ticket;
        row.kind = Kind::Receipt;
        row.operation = int(ticket.operation);
        stamp(row, source, trade.response);
        row.fiscalNumber = trade.response.fiscal_id;
        row.total = hundredths(ticket.amounts.total);
        // Payments are summed by type. A type other than cash, card or mobile counts only in the
        // total, so the three can fall short of it.
        for (const TPayment& payment : ticket.paymentsList) {
            if (payment.type == PAYMENT_CASH)
                row.cash += hundredths(payment.sum);
            else if (payment.type == PAYMENT_CARD)
                row.card += hundredths(payment.sum);
            else if (payment.type == PAYMENT_MOBILE)
                row.mobile += hundredths(payment.sum);
        }
        // Empty names are skipped, and the goods are kept one per line for the search.
        QStringList goods;
        for (const TItem& item : ticket.itemsList)
            if (!item.commodity.name.isEmpty())
                goods << item.commodity.name;
        record.goods = goods.join(u'\n');
        record.clientId = source.clientId;
        record.advertisingText = source.advertisingText;
        record.request = withoutSecrets(source.request);
        row.originalFiscalNumber = source.originalFiscalNumber;
        break;
    }
    case Source::MoneyPlacement: {
        const calls::MoneyPlacementAnswer placement = calls::decodeMoneyPlacement(reply);
        // Any placement other than a withdrawal is recorded as a deposit.
        row.kind = source.placement == MONEY_PLACEMENT_WITHDRAWAL ? Kind::Withdrawal : Kind::Deposit;
        stamp(row, source, placement.response);
        row.total = hundredths(placement.document.sum);
        // A placement moves only cash, so its cash equals its total.
        row.cash = row.total;
        break;
    }
    case Source::Report: {
        const calls::ReportAnswer report = calls::decodeZXReport(reply);
        // Any report type other than Z, X or sections is kept as a cashier report.
        switch (report.response.report_type) {
        case REPORT_Z:
            row.kind = Kind::ZReport;
            break;
        case REPORT_X:
            row.kind = Kind::XReport;
            break;
        case REPORT_SECTIONS:
            row.kind = Kind::SectionReport;
            break;
        default:
            row.kind = Kind::CashierReport;
        }
        stamp(row, source, report.response);
        // The report's own shift number replaces the answer's only when it is not zero.
        if (report.report.shift_number != 0)
            row.shiftNumber = qint32(report.report.shift_number);
        const qint64 revenue = hundredths(report.report.revenue.sum);
        // Revenue is kept signed: a negative revenue of 12 bills and 5 coins is stored as -1205.
        row.total = report.report.revenue.is_negative ? -revenue : revenue;
        break;
    }
    }
    return record;
}

} // namespace

Result<QByteArray> withoutPin(const QByteArray& request) {
    return guarded<QByteArray>([&] { return withoutSecrets(request); });
}

Result<QByteArray> answerToKeep(const QByteArray& answer) {
    return guarded<QByteArray>([&] { return keptAnswer(answer); });
}

Result<Record> recordOf(const Source& source, const QByteArray& answer) {
    return guarded<Record>([&] { return entryOf(source, answer); });
}

} // namespace vantorix::journal
