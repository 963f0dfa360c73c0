// What the GUI toolkit needs of the application around it: the settings store (the connection values of calls, the
// remembered printer) and the scratch folder for document bitmaps. The shell hands them in once at start-up, so
// the toolkit and its tests do not depend on the shell's globals.
//
//     vantorix::setShellContext({[] { return Settings; }, [] { return TmpPath; }});   // done by initShell()
//     if (TSettings* settings = vantorix::shellSettings()) ...
#pragma once

#include <QString>

#include <functional>

class TSettings;

namespace vantorix {

struct ShellContext {
    std::function<TSettings*()> settings; // may answer null: no settings store (yet)
    std::function<QString()> scratchFolder;
    std::function<QString()> callLogFolder; // may answer empty: calls are not logged
};

void setShellContext(ShellContext context);

// Null while no shell has handed in its settings.
TSettings* shellSettings();
// Empty while no shell has handed in its scratch folder.
QString scratchFolder();
// The folder of the call log; empty while no shell has handed one in.
QString callLogFolder();

} // namespace vantorix
