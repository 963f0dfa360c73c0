// The shell's globals, set up before the main window exists and torn down after it is gone.
//
//     vantorix::initShell(QCoreApplication::applicationDirPath());   // AppPath, TmpPath, Settings
//     ... create TfmMain, run ...
//     vantorix::shutdownShell();                                      // frees Settings, clears the rest
//
// Where the files go is decided once, here. A program folder the user may write to (a portable copy, the build
// folder, the demo run) keeps everything beside the executable, so existing settings files keep working. An
// installed program (its folder belongs to root, or its desktop entry sits in ../share/applications, so that not even
// root running it litters /usr/bin) uses the user's own folders instead: settings in the
// configuration folder, the scratch folder in the cache, the call log in the data folder (QStandardPaths).
//
// Tests point the shell at a temporary folder with initShell(tempDir.path()). Everything here belongs to the UI
// thread: workers of service calls get a snapshot of the connection values instead (see gui/toolkit/servicecall.h).
#pragma once

#include <QString>

#include <functional>

class TSettings;
struct TKKMOperator; // base/model/kkmoperator.h, for code that reads CurrentOperator

// Folder of the executable, with a trailing separator.
extern QString AppPath;
// Scratch folder for document bitmaps, with a trailing separator, emptied of files at every start: AppPath + "tmp/"
// for a portable program, the user's cache folder for an installed one.
extern QString TmpPath;
// The one settings object, file "settings.config" in shellFolders().settings; null outside initShell()/shutdownShell().
extern TSettings* Settings;
// The operator of the last successful connection check; id 0 while none is known.
extern TKKMOperator CurrentOperator;

namespace vantorix {

// The name of the desktop entry (and of the icon and the AppStream component) that an installed copy comes with.
inline constexpr const char* kDesktopEntryId = "kz.vantorix.Configurator";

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

// The folders chosen by the last initShell(); empty strings outside it.
const ShellFolders& shellFolders();
// The call log's folder, "logs/" in the data folder; empty outside initShell().
QString shellLogFolder();

// Chooses the folders for `appFolder`, creates the settings and scratch folders and empties the scratch folder of
// files (failures ignored), creates Settings (not yet loaded: the main window loads it) and resets
// CurrentOperator. Calling it again starts a fresh shell.
void initShell(const QString& appFolder);
// The same with folders already chosen.
void initShell(const ShellFolders& folders);
void shutdownShell();

} // namespace vantorix
