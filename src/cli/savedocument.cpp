/*
 * Saves an answer of the cash core as a document file by piping the answer's body into the
 * separate vantorix-cli-render process and waiting for it to finish. renderHelper locates that
 * helper, and saveDocument builds the file's name in --save DIR, starts the helper with the kind,
 * the file and any extra arguments, and turns a missing helper or a failed run into kBadAnswer.
 */
#include "cli/savedocument.h"

#include "cli/options.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <iostream>

using namespace Qt::StringLiterals;

namespace vantorix::cli {

namespace {

// The document painter: beside the tool in a build folder, in ../libexec/vantorix/ once installed.
QString renderHelper() {
    // The build folder is tried first, so a helper beside the executable wins over the installed
    // one; an empty string means neither is executable.
    const QString folder = QCoreApplication::applicationDirPath();
    for (const QString& candidate :
         {folder + u"/vantorix-cli-render"_s, folder + u"/../libexec/vantorix/vantorix-cli-render"_s})
        if (QFileInfo(candidate).isExecutable())
            return candidate;
    return {};
}

} // namespace

Status saveDocument(const Options& options, const ServiceReply& reply, const QString& kind, const QString& stem,
                    const QStringList& extra) {
    const QString helper = renderHelper();
    if (helper.isEmpty())
        return Status::failed(kBadAnswer,
                              u"cannot save documents: vantorix-cli-render is not installed beside vantorix-cli"_s);
    QDir().mkpath(options.saveDir);
    const QString file =
        QDir(options.saveDir)
            .absoluteFilePath(u"%1-%2.%3"_s.arg(stem, QDateTime::currentDateTime().toString(u"yyyyMMdd-HHmmss"_s),
                                                options.documentFormat));
    QProcess render;
    // The helper's stderr goes straight to the tool's, so its reason reaches the user without
    // being relayed.
    render.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    render.start(helper, QStringList{kind, file} + extra);
    render.write(reply.response.Response_Body.toUtf8());
    // Closing the write channel ends the helper's standard input, so its readAll can return.
    render.closeWriteChannel();
    // Two minutes at most; a timeout, a crash or a nonzero exit all give the same failure.
    if (!render.waitForFinished(120000) || render.exitStatus() != QProcess::NormalExit || render.exitCode() != 0)
        return Status::failed(kBadAnswer, u"the document for %1 was not saved"_s.arg(stem));
    std::cerr << "saved " << file.toStdString() << std::endl;
    return {};
}

} // namespace vantorix::cli
