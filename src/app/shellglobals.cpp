#include "app/shellglobals.h"

#include "base/model/kkmoperator.h"
#include "base/settings/settings.h"
#include "gui/toolkit/shellcontext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

QString AppPath;
QString TmpPath;
TSettings* Settings = nullptr;
TKKMOperator CurrentOperator;

using namespace Qt::StringLiterals;

namespace vantorix {

namespace {

ShellFolders g_folders;

QString withSeparator(const QString& folder) {
    QString path = QDir(folder).absolutePath();
    if (!path.endsWith(u'/'))
        path += u'/';
    return path;
}

// The package installs the program as <prefix>/bin/vantorix beside <prefix>/share/applications/<id>.desktop.
bool isInstalledCopy(const QString& appFolder) {
    return QFileInfo::exists(
        QDir(appFolder).filePath(u"../share/applications/%1.desktop"_s.arg(QLatin1String(kDesktopEntryId))));
}

} // namespace

bool folderIsWritable(const QString& folder) {
    if (!QDir(folder).exists())
        return false;
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".vantorix-write-test-XXXXXX")));
    return probe.open(); // removed again when `probe` goes
}

ShellFolders chooseShellFolders(const QString& appFolder, const std::function<bool(const QString&)>& isWritable) {
    ShellFolders folders;
    folders.app = withSeparator(appFolder);
    folders.portable = !isInstalledCopy(folders.app) && isWritable(folders.app);
    if (folders.portable) {
        folders.settings = folders.app;
        folders.scratch = folders.app + QStringLiteral("tmp/");
        folders.data = folders.app;
    } else {
        folders.settings = withSeparator(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
        folders.scratch = withSeparator(QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
        folders.data = withSeparator(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
    }
    return folders;
}

QString shellLogFolder() {
    return g_folders.data.isEmpty() ? QString() : g_folders.data + QStringLiteral("logs/");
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

    Settings = new TSettings(folders.settings + QStringLiteral("settings.config"));
    CurrentOperator = TKKMOperator{};
    // Read through the globals each time, so a shell that replaces its settings object is followed.
    setShellContext({[] { return Settings; }, [] { return TmpPath; }, [] { return shellLogFolder(); },
                     [] { return g_folders.data; }, [] { return CurrentOperator; }});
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
