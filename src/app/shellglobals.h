// The shell's globals, set up before the main window exists and torn down after it is gone.
//
//     vantorix::initShell(QCoreApplication::applicationDirPath());   // AppPath, TmpPath, Settings
//     ... create TfmMain, run ...
//     vantorix::shutdownShell();                                      // frees Settings, clears the rest
//
// Tests point the shell at a temporary folder with initShell(tempDir.path()). Everything here belongs to the UI
// thread: workers of service calls get a snapshot of the connection values instead (see ui/servicecall.h).
#pragma once

#include <QString>

class TSettings;
struct TKKMOperator; // model/kkmoperator.h, for code that reads CurrentOperator

// Folder of the executable, with a trailing separator.
extern QString AppPath;
// AppPath + "tmp/": scratch folder for document bitmaps, emptied of files at every start.
extern QString TmpPath;
// The one settings object, file AppPath + "settings.config"; null outside initShell()/shutdownShell().
extern TSettings* Settings;
// The operator of the last successful connection check; id 0 while none is known.
extern TKKMOperator CurrentOperator;

namespace vantorix {

// Sets AppPath to `appFolder`, creates and empties TmpPath (failures ignored), creates Settings (not yet loaded:
// the main window loads it) and resets CurrentOperator. Calling it again starts a fresh shell.
void initShell(const QString& appFolder);
void shutdownShell();

} // namespace vantorix
