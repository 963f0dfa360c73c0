// The document built again from what the journal kept. Apart from recordOf, so that a program that only keeps
// documents (the command line) links no painting code and starts without loading the GUI library.
#include "base/documents/dmreport.h"
#include "base/journal/journalentry.h"
#include "base/model/jsonmapper.h"
#include "base/service/operationcalls.h"

namespace vantorix::journal {

namespace {

QString build(TdmReport& report, const Record& record) {
    // As the answer came: the decoders read the same envelope they read when it was kept.
    ServiceReply reply;
    reply.response.Status_Code = 200;
    reply.envelope = json::parse(record.answer);
    switch (record.row.kind) {
    case Kind::Receipt: {
        const calls::TradeAnswer trade = calls::decodeTradeOperation(reply);
        return report.BuildTicket(trade.response, trade.message, trade.response.reg_info.value_or(TRegInfo{}),
                                  trade.response.vat_certificate, record.clientId, record.advertisingText);
    }
    case Kind::Deposit:
    case Kind::Withdrawal: {
        const calls::MoneyPlacementAnswer placement = calls::decodeMoneyPlacement(reply);
        return report.BuildMoneyPlacementReport(placement.document, placement.response.reg_info.value_or(TRegInfo{}),
                                                record.row.kind == Kind::Withdrawal ? MONEY_PLACEMENT_WITHDRAWAL
                                                                                    : MONEY_PLACEMENT_DEPOSIT);
    }
    default: {
        const calls::ReportAnswer answer = calls::decodeZXReport(reply);
        const TRegInfo regInfo = answer.response.reg_info.value_or(TRegInfo{});
        const int type = answer.response.report_type;
        return type <= REPORT_X ? report.BuildZXReport(answer.report, type, regInfo)
                                : report.BuildCustomReport(answer.report, regInfo, type);
    }
    }
}

} // namespace

Result<QString> buildDocument(TdmReport& report, const Record& record) {
    // The data module's and the decoders' errors stop here and become the result's text.
    try {
        return {build(report, record), {}};
    } catch (const std::exception& error) {
        return Result<QString>::failed(QString::fromUtf8(error.what()));
    }
}

} // namespace vantorix::journal
