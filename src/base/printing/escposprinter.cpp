#include "base/printing/escposprinter.h"

#include "base/printing/escpos.h"

#include <QProcess>
#include <QProcessEnvironment>

using namespace Qt::StringLiterals;

namespace vantorix::printing {

namespace {

struct Asked {
    PrinterStatus status;
    qint64 bytes = 0;
};

// DLE EOT 1 to 4, one answer awaited before the next question. Without an answer to the first the printer is not
// listening; a later question it leaves unanswered only leaves that part unknown.
Asked askPrinter(PrinterLink& link, std::chrono::milliseconds firstAnswer, std::chrono::milliseconds answer,
                 const QString& where) {
    Asked asked;
    std::array<std::optional<quint8>, 4> answers;
    link.discardInput();
    for (int n = 1; n <= 4; ++n) {
        if (auto failure = link.write(statusQuery(n), asked.bytes)) {
            asked.status = *failure;
            return asked;
        }
        answers[size_t(n - 1)] = link.readAnswer(n == 1 ? firstAnswer : answer);
        if (n == 1 && !answers[0]) {
            asked.status = {PrinterState::NotResponding, where + u": no answer to DLE EOT 1"_s};
            return asked;
        }
    }
    asked.status = {decideStatus(answers), where};
    return asked;
}

// A print queue tells nothing of the printer, but whether it exists and takes jobs. lpstat speaks English under C.
PrinterStatus queueStatus(const QString& queue, const PrinterLimits& limits) {
    QProcess lpstat;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"LC_ALL"_s, u"C"_s);
    lpstat.setProcessEnvironment(environment);
    lpstat.start(u"lpstat"_s, {u"-p"_s, queue});
    if (!lpstat.waitForStarted(int(limits.connect.count())))
        return {PrinterState::Unreachable, u"lpstat: "_s + lpstat.errorString()};
    if (!lpstat.waitForFinished(int(limits.write.count()))) {
        lpstat.kill();
        lpstat.waitForFinished(1000);
        return {PrinterState::NotResponding, u"lpstat -p "_s + queue};
    }
    const QString said = QString::fromLocal8Bit(lpstat.readAllStandardOutput() + lpstat.readAllStandardError());
    if (lpstat.exitCode() != 0)
        return {PrinterState::Unreachable, said.trimmed()};
    if (said.contains(u" disabled"_s))
        return {PrinterState::Offline, said.trimmed()};
    return {PrinterState::Ready, u"cups:"_s + queue};
}

} // namespace

PrinterStatus queryPrinterStatus(const PrinterAddress& address, const PrinterLimits& limits, std::stop_token stop) {
    if (address.kind == PrinterAddress::Kind::Queue)
        return queueStatus(address.path, limits);
    PrinterLink::Opened opened = PrinterLink::open(address, limits, std::move(stop));
    if (!opened.link)
        return opened.failure;
    return askPrinter(*opened.link, limits.answer, limits.answer, address.text()).status;
}

PrintResult sendToPrinter(const PrinterAddress& address, const QByteArray& stream, qint64 rasterBytes,
                          const PrinterLimits& limits, std::stop_token stop) {
    PrintResult result;
    result.rasterBytes = rasterBytes;
    if (address.kind == PrinterAddress::Kind::Queue) {
        result.status = queueStatus(address.path, limits);
        if (!result.status.ready())
            return result;
    }
    PrinterLink::Opened opened = PrinterLink::open(address, limits, std::move(stop));
    if (!opened.link) {
        result.status = opened.failure;
        return result;
    }
    PrinterLink& link = *opened.link;
    if (link.answers()) {
        const Asked before = askPrinter(link, limits.answer, limits.answer, address.text());
        result.bytesSent += before.bytes;
        if (!before.status.ready()) {
            result.status = before.status;
            return result;
        }
    }

    result.documentSent = true;
    if (auto failure = link.write(stream, result.bytesSent)) {
        result.status = *failure;
        return result;
    }
    if (auto failure = link.finish()) {
        result.status = *failure;
        return result;
    }
    if (link.answers()) {
        // The printer answers a status question when it reaches it, that is after it has taken everything before
        // it; until then the document may sit in buffers on the way. A printer that ran out of paper meanwhile
        // says so here.
        const Asked after = askPrinter(link, limits.write, limits.answer, address.text());
        result.bytesSent += after.bytes;
        result.status = after.status;
        result.printed = after.status.ready();
        return result;
    }
    result.status = {PrinterState::Ready, address.text()};
    result.printed = true;
    return result;
}

PrintResult printDocument(const PrintJob& job, const PrinterLimits& limits, std::stop_token stop) {
    const QImage picture = pictureForPaper(job.page, job.profile.paperDots, job.relayout);
    const QByteArray stream = encodeDocument(picture, job.profile, {.openDrawer = job.cashPayment});
    return sendToPrinter(job.profile.address, stream, rasterBytes(picture), limits, std::move(stop));
}

} // namespace vantorix::printing
