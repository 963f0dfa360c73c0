// vantorix-cli-render: turns one answer of the cash core into its document, for vantorix-cli --save. Painting a
// document needs Qt's GUI library and its thirty-odd dependencies; kept in this helper, they load only when a
// document is asked for, and every other command of the tool starts as fast as a Qt Core program.
//
//     vantorix-cli-render report|placement|ticket FILE.png|FILE.pdf [--operation N] [--customer IIN] < answer.json
//
// The answer is the cash core's envelope as it arrived. Exit 0 when FILE was written, 1 when the answer could not
// be turned into a document or the file not written (the reason on stderr), 2 for a wrong command line.
#include "base/common/fonts.h"
#include "base/documents/dmreport.h"
#include "base/documents/documentpdf.h"
#include "base/service/operationcalls.h"
#include "base/service/serviceprotocol.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <iostream>

using namespace Qt::StringLiterals;

namespace {

int fail(const QString& why) {
    std::cerr << "vantorix-cli-render: " << why.toStdString() << std::endl;
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    // A timer or an SSH session has no display; the documents are painted off screen anyway.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3) {
        std::cerr << "usage: vantorix-cli-render report|placement|ticket FILE [--operation N] [--customer IIN]\n";
        return 2;
    }
    const QString kind = arguments[1];
    const QString file = arguments[2];
    int operation = 0;
    QString customer;
    for (qsizetype i = 3; i + 1 < arguments.size(); i += 2) {
        if (arguments[i] == u"--operation")
            operation = arguments[i + 1].toInt();
        else if (arguments[i] == u"--customer")
            customer = arguments[i + 1];
    }
    vantorix::registerDesignFonts();

    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return fail(u"cannot read the answer"_s);
    vantorix::ServiceReply reply;
    reply.response.Status_Code = 200;
    reply.response.Response_Body = QString::fromUtf8(input.readAll());
    const bool trade = kind == u"ticket";
    if (vantorix::classifyReply(reply, trade ? vantorix::CompletionForm::Trade : vantorix::CompletionForm::Standard) !=
        vantorix::ReplyOutcome::Succeeded)
        return fail(u"the answer is not an accepted one"_s);

    QTemporaryDir scratch;
    TdmReport module(scratch.path());
    QString bitmap;
    try {
        if (kind == u"report") {
            const vantorix::calls::ReportAnswer answer = vantorix::calls::decodeZXReport(reply);
            const int type = answer.response.report_type;
            const TRegInfo regInfo = answer.response.reg_info.value_or(TRegInfo{});
            bitmap = type <= REPORT_X ? module.BuildZXReport(answer.report, type, regInfo)
                                      : module.BuildCustomReport(answer.report, regInfo, type);
        } else if (kind == u"placement") {
            const vantorix::calls::MoneyPlacementAnswer answer = vantorix::calls::decodeMoneyPlacement(reply);
            bitmap = module.BuildMoneyPlacementReport(answer.document, answer.response.reg_info.value_or(TRegInfo{}),
                                                      operation);
        } else if (kind == u"ticket") {
            const vantorix::calls::TradeAnswer answer = vantorix::calls::decodeTradeOperation(reply);
            bitmap = module.BuildTicket(answer.response, answer.message, answer.response.reg_info.value_or(TRegInfo{}),
                                        answer.response.vat_certificate, customer, QString());
        } else {
            std::cerr << "vantorix-cli-render: no document kind \"" << kind.toStdString() << "\"\n";
            return 2;
        }
    } catch (const std::exception& error) {
        return fail(u"the answer is not in the expected form: %1"_s.arg(QString::fromUtf8(error.what())));
    }

    const QImage image(bitmap);
    if (image.isNull())
        return fail(u"the document could not be built"_s);
    const bool written =
        file.endsWith(u".pdf"_s) ? vantorix::documents::writeBitmapPdf(file, image) : image.save(file, "PNG");
    return written ? 0 : fail(u"cannot write %1"_s.arg(file));
}
