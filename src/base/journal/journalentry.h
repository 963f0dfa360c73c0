// What the journal keeps of an accepted document, taken from the cash core's answer, and the document built again
// from what was kept by the same data module that built it first.
//
//     Source source{.kind = Source::Receipt, .cashBoxId = ofdId, ...};
//     Record record = recordOf(source, reply.response.Response_Body.toUtf8());   // throws on an unreadable answer
//     ...
//     TdmReport report(folder);
//     const QString file = buildDocument(report, record);                         // the same picture as at first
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

// Builds the entry; throws (json::Error, std::runtime_error) when the answer is not an accepted document of its
// kind, so that nothing is kept the journal could not show again.
Record recordOf(const Source& source, const QByteArray& answer);

// The request without any "pin", "access_pin", "token" or "ofd_token" member, at any depth.
QByteArray withoutPin(const QByteArray& request);
// The answer exactly as received, unless it holds one of those members: then the answer without them (in the wire's
// text form). The cash core's operation answers hold none; the journal keeps no secret whatever an answer holds.
QByteArray answerToKeep(const QByteArray& answer);

// Lays the kept document out again and writes its bitmap as the issuing page did; returns the file. Throws as the
// data module does on a document it cannot build.
QString buildDocument(TdmReport& report, const Record& record);

} // namespace vantorix::journal
