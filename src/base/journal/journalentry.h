// What the journal keeps of an accepted document, taken from the cash core's answer, and the document built again
// from what was kept by the same data module that built it first.
//
//     Source source{.kind = Source::Receipt, .cashBoxId = ofdId, ...};
//     const Result<Record> record = recordOf(source, reply.response.Response_Body.toUtf8());
//     if (!record) ... record.error ...;                              // an answer the journal could not show again
//     ...
//     TdmReport report(folder);
//     const Result<QString> file = buildDocument(report, *record);   // the same picture as at first
//
// Nothing here throws: what the mapper or the data module raises comes back as the result's error text.
#pragma once

#include "base/journal/journal.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

class TdmReport;

namespace vantorix::journal {

// What the issuing page knows beside the answer.
struct Source {
    enum Operation { Receipt, MoneyPlacement, Report };
    Operation operation = Receipt;
    int placement = 0; // MoneyPlacement: the operation chosen on the page (TMoneyPlacementEnum)
    quint32 cashBoxId = 0;
    QString cashBoxName = {};
    qint32 operatorId = 0;
    QString operatorName = {};
    QDateTime issuedAt = {};
    QString clientId = {};             // receipts
    QString advertisingText = {};      // receipts
    QByteArray request = {};           // receipts: the request body as sent; its PIN is taken out here
    QString originalFiscalNumber = {}; // a return against a kept receipt: that receipt's fiscal number
};

// Builds the entry; fails when the answer is not an accepted document of its kind, so that nothing is kept the
// journal could not show again.
Result<Record> recordOf(const Source& source, const QByteArray& answer);

// The request without any "pin", "access_pin", "token" or "ofd_token" member, at any depth; fails on a request that
// is not JSON.
Result<QByteArray> withoutPin(const QByteArray& request);
// The answer exactly as received, unless it holds one of those members: then the answer without them (in the wire's
// text form). The cash core's operation answers hold none; the journal keeps no secret whatever an answer holds.
Result<QByteArray> answerToKeep(const QByteArray& answer);

// Lays the kept document out again and writes its bitmap as the issuing page did; gives the file, or why the data
// module could not build the document.
Result<QString> buildDocument(TdmReport& report, const Record& record);

} // namespace vantorix::journal
