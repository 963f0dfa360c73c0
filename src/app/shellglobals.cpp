#include "app/shellglobals.h"

#include "base/model/kkmoperator.h"
#include "base/settings/settings.h"
#include "gui/toolkit/session.h"

#include <QDir>
#include <QFile>

QString AppPath;
QString TmpPath;
TSettings* Settings = nullptr;
TKKMOperator CurrentOperator;

using namespace Qt::StringLiterals;

namespace vantorix {

namespace {

ShellFolders g_folders;
std::function<bool(int)> g_pageOpener;

} // namespace

void setShellPageOpener(std::function<bool(int pageId)> opener) {
    g_pageOpener = std::move(opener);
}

Session::Sources shellSessionSources() {
    // Read through the globals each time, so a shell that replaces its settings object is followed. The answer copy
    // of receipts goes to the process's current folder, where scripts around the program look for it.
    return {.settings = [] { return Settings; },
            .scratchFolder = [] { return TmpPath; },
            .callLogFolder = [] { return shellLogFolder(); },
            .dataFolder = [] { return g_folders.data; },
            .answerFolder = nullptr,
            .currentOperator = [] { return CurrentOperator; },
            .openPage = [](int id) { return g_pageOpener && g_pageOpener(id); }};
}

Session& shellSession() {
    static Session session(shellSessionSources());
    return session;
}

QString shellLogFolder() {
    return callLogFolder(g_folders);
}

const ShellFolders& shellFolders() {
    return g_folders;
}

void initShell(const QString& appFolder) {
    initShell(chooseShellFolders(appFolder));
}

void initShell(const ShellFolders& folders) {
    shutdownShell();
    g_folders = folders;
    AppPath = folders.app;
    TmpPath = folders.scratch;

    // The scratch folder only ever holds bitmaps of documents already shown; whatever cannot be made or removed
    // is left as it is and the program starts anyway. The same goes for the settings folder: a settings file that
    // cannot be written is not a reason to refuse to start.
    QDir().mkpath(folders.settings);
    QDir tmp(TmpPath);
    if (!tmp.exists())
        QDir().mkpath(TmpPath);
    const QStringList files = tmp.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : files)
        QFile::remove(tmp.filePath(name));

    Settings = new TSettings(settingsFilePath(folders));
    CurrentOperator = TKKMOperator{};
}

void shutdownShell() {
    delete Settings;
    Settings = nullptr;
    CurrentOperator = TKKMOperator{};
    AppPath.clear();
    TmpPath.clear();
    g_folders = ShellFolders{};
}

} // namespace vantorix
