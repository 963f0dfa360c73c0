// Where the configurator and the command-line tool keep their files, decided the same way for both so that the
// tool finds the settings file the configurator writes.
//
// A program folder the user may write to (a portable copy, the build folder, the demo run) keeps everything beside
// the executable, so existing settings files keep working. An installed program (its folder belongs to root, or its
// desktop entry sits in ../share/applications, so that not even root running it litters /usr/bin) uses the user's
// own folders instead: settings in the configuration folder, the scratch folder in the cache, the call log in the
// data folder (QStandardPaths, under the application name "vantorix").
#pragma once

#include <QString>

#include <functional>

namespace vantorix {

// The name of the desktop entry (and of the icon and the AppStream component) that an installed copy comes with.
inline constexpr const char* kDesktopEntryId = "kz.vantorix.Configurator";
// The application name both programs run under; the user's standard folders are named after it.
inline constexpr const char* kApplicationName = "vantorix";

// The folders one run uses, each with a trailing separator.
struct ShellFolders {
    QString app;          // the executable's folder (AppPath)
    QString settings;     // holds "settings.config"
    QString scratch;      // TmpPath
    QString data;         // the call log and other files the program keeps for the user
    bool portable = true; // everything sits beside the executable
};

// True when a file can be created in `folder` right now. Permission bits say nothing for root, nor for read-only
// mounts, so this creates (and removes) a probe file instead of asking.
bool folderIsWritable(const QString& folder);

// The folders for a program whose executable sits in `appFolder`: beside it when `isWritable(appFolder)` holds and
// the folder is not part of an installation, else the user's standard locations. Creates nothing.
ShellFolders chooseShellFolders(const QString& appFolder,
                                const std::function<bool(const QString&)>& isWritable = folderIsWritable);

// "settings.config" in the settings folder.
QString settingsFilePath(const ShellFolders& folders);
// The call log's folder, "logs/" in the data folder; empty when the folders are.
QString callLogFolder(const ShellFolders& folders);

} // namespace vantorix
