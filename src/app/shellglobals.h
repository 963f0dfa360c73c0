// The shell's globals, set up before the main window exists and torn down after it is gone.
//
//     vantorix::initShell(QCoreApplication::applicationDirPath());   // AppPath, TmpPath, Settings
//     ... create TfmMain, run ...
//     vantorix::shutdownShell();                                      // frees Settings, clears the rest
//
// Where the files go is decided in base/settings/folders.h, the same way for the command-line tool.
//
// Tests point the shell at a temporary folder with initShell(tempDir.path()). Everything here belongs to the UI
// thread: workers of service calls get a snapshot of the connection values instead (see gui/toolkit/servicecall.h).
#pragma once

#include "base/settings/folders.h"
#include "gui/toolkit/session.h"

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

// The session handed to every page: it answers from the globals above, so it is valid (with empty values) even
// outside initShell()/shutdownShell().
Session& shellSession();
// What shellSession() answers from, for a session that differs in a part (a test's answer-copy folder, say).
Session::Sources shellSessionSources();
// How the session shows another page: the main window's navigation, set while the window exists.
void setShellPageOpener(std::function<bool(PageId page, const QVariant& payload)> opener);
// The journal of issued documents in the data folder, made by initShell() and closed by shutdownShell(); null
// outside them.
journal::JournalService* shellJournal();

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
