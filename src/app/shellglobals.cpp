#include "app/shellglobals.h"

#include "base/journal/journalservice.h"
#include "base/model/kkmoperator.h"
#include "base/settings/settings.h"
#include "gui/toolkit/session.h"

#include <QDir>
#include <QFile>

#include <memory>

QString AppPath;
QString TmpPath;
TSettings* Settings = nullptr;
TKKMOperator CurrentOperator;

using namespace Qt::StringLiterals;

namespace vantorix {

namespace {

ShellFolders g_folders;
std::function<bool(PageId, const QVariant&)> g_pageOpener;
// One for the run: its writer and reader are the only connections to the journal file.
std::unique_ptr<journal::JournalService> g_journal;

} // namespace

void setShellPageOpener(std::function<bool(PageId page, const QVariant& payload)> opener) {
    g_pageOpener = std::move(opener);
}

journal::JournalService* shellJournal() {
    return g_journal.get();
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
            .journal = [] { return g_journal.get(); },
            .openPage = [](PageId id, const QVariant& payload) { return g_pageOpener && g_pageOpener(id, payload); }};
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
    // Nothing is opened yet: the first document or the first look at the journal opens the file.
    if (!folders.data.isEmpty())
        g_journal = std::make_unique<journal::JournalService>(
            QDir(folders.data).filePath(QString::fromLatin1(journal::kFileName)));
}

void shutdownShell() {
    // The documents still being written are finished first.
    g_journal.reset();
    delete Settings;
    Settings = nullptr;
    CurrentOperator = TKKMOperator{};
    AppPath.clear();
    TmpPath.clear();
    g_folders = ShellFolders{};
}

} // namespace vantorix
