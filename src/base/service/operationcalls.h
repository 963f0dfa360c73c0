// Typed calls of the fiscal operations: the request each sends and the answer it decodes into. Pages fill the wire
// records of base/model/operationrecords.h and get decoded fiscal documents back; method names and JSON keys stay here.
#pragma once

#include "base/model/fiscalmessages.h"
#include "base/model/operationrecords.h"
#include "base/service/serviceprotocol.h"

#include <stdexcept>

namespace vantorix::calls {

// TradeOperation: issue a receipt. The PIN travels in the record and as the "pin" parameter, with the same value;
// the completion is the receipt's own (any 200 reaches the page, which checks "response_code" itself). A non-empty
// `idempotencyKey` goes out as the "Idempotency-Key" header, so that a cash core honouring it issues a receipt sent
// again after a lost answer only once; the body is the same either way.
ServiceRequest tradeOperation(const TSimpleTicketRequest& ticket, const QString& idempotencyKey = {});
// Gives a request built without its key the "Idempotency-Key" header, so that the key can be taken from the very
// body that is sent (ReceiptKey) without writing the body a second time.
void setIdempotencyKey(ServiceRequest& request, const QString& idempotencyKey);

// The idempotency key of an operation being sent: the same while the request stays the same, a fresh random UUID
// once it differs in anything, or after forget() (the operation went through: the next one is a new one).
class OperationKey {
public:
    QString keyFor(const ServiceRequest& trade);
    void forget();

private:
    QString m_key;
    QByteArray m_digest;
};
using ReceiptKey = OperationKey;

struct TradeAnswer {
    TExtendedTicketResponse response;
    TRequest message;  // the ticket command with the fiscal receipt of the answer's body
    double change = 0; // the change the fiscal receipt gives, in tenge
};

// Decodes "response_data" of an accepted receipt; throws (json::Error, std::runtime_error) on an answer of the
// wrong shape.
TradeAnswer decodeTradeOperation(const ServiceReply& reply);

// MoneyPlacement: put cash into the drawer or take it out. The PIN travels in the record only (no "pin" parameter).
// A non-empty `idempotencyKey` goes out as the "Idempotency-Key" header, as for a receipt: pressed again after a
// lost answer, the placement counts once. Its completion is OutcomeAsked: a lost answer is the page's to resolve.
ServiceRequest moneyPlacement(const TSimpleMoneyPlacementRequest& placement, const QString& idempotencyKey = {});

struct MoneyPlacementAnswer {
    TExtendedResponse response;
    TMoneyPlacementRequest document; // the placement as the cash core recorded it (the answer's body)
};
MoneyPlacementAnswer decodeMoneyPlacement(const ServiceReply& reply);

// ZXReport: one of the shift reports (Z closes the shift). The PIN travels in the record only. The key as for a
// placement: a Z report sent again after a lost answer closes no second shift. The Z report's completion is
// OutcomeAsked; the other reports change nothing and keep the standard one.
ServiceRequest zxReport(const TSimpleReportRequest& report, const QString& idempotencyKey = {});

// A reply that leaves open whether the operation was done: no answer (refused, or a time-out after the request was
// sent) or a status the call protocol gives no meaning to (a proxy's 502, a 404). Only the cash core's own state,
// asked afresh, tells.
bool outcomeUnknown(const ServiceReply& reply);

struct ReportAnswer {
    TExtendedReportResponse response;
    TZXReport report; // the answer's body; the same message for all four report types
};
// A report type this configurator has no document for (the answer's own "report_type" is outside 0-3).
class UnknownReportType : public std::runtime_error {
public:
    explicit UnknownReportType(int type);
    int type() const { return m_type; }

private:
    int m_type;
};
// Throws UnknownReportType before reading the body when the answer's report_type is outside 0-3.
ReportAnswer decodeZXReport(const ServiceReply& reply);

// Writes the whole answer, indented, in the wire's text form to `path`, replacing the file. Returns an empty text,
// or why the file could not be written.
QString saveAnswer(const ServiceReply& reply, const QString& path);

} // namespace vantorix::calls
