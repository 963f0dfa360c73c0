/*
 * Decides where one run keeps its settings, scratch files and call log. chooseShellFolders makes
 * the executable's folder absolute and treats it as portable only when no installed desktop entry
 * sits beside it and the writability probe passes. Otherwise it takes the user's standard Qt
 * locations. settingsFilePath and callLogFolder then append names to the chosen folders, which is
 * why every folder is given a trailing '/'.
 */
#include "base/settings/folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

using namespace Qt::StringLiterals;

namespace vantorix {

namespace {

// Makes the path absolute and ends it with exactly one '/', so callers can append a file or folder
// name directly.
QString withSeparator(const QString& folder) {
    QString path = QDir(folder).absolutePath();
    if (!path.endsWith(u'/'))
        path += u'/';
    return path;
}

// The package installs the program as <prefix>/bin/vantorix beside <prefix>/share/applications/<id>.desktop.
bool isInstalledCopy(const QString& appFolder) {
    // The path is relative to the executable's folder. For example, appFolder /usr/bin/ checks
    // /usr/bin/../share/applications/<id>.desktop, which is /usr/share/applications.
    return QFileInfo::exists(
        QDir(appFolder).filePath(u"../share/applications/%1.desktop"_s.arg(QLatin1String(kDesktopEntryId))));
}

} // namespace

bool folderIsWritable(const QString& folder) {
    if (!QDir(folder).exists())
        return false;
    // QTemporaryFile replaces XXXXXX with a unique suffix, so the probe never collides with an
    // existing file or with another run probing at the same time.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".vantorix-write-test-XXXXXX")));
    return probe.open(); // removed again when `probe` goes
}

ShellFolders chooseShellFolders(const QString& appFolder, const std::function<bool(const QString&)>& isWritable) {
    ShellFolders folders;
    folders.app = withSeparator(appFolder);
    // The installation check comes first, and && short-circuits, so no probe file is ever created
    // in an installed copy's folder.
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

QString settingsFilePath(const ShellFolders& folders) {
    return folders.settings + QStringLiteral("settings.config");
}

QString callLogFolder(const ShellFolders& folders) {
    // An empty data folder yields an empty result rather than a relative "logs/";
    // sendServiceRequest takes an empty folder as "no call log".
    return folders.data.isEmpty() ? QString() : folders.data + QStringLiteral("logs/");
}

} // namespace vantorix
