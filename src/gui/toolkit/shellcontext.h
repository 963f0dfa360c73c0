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
struct TKKMOperator;

namespace vantorix {

struct ShellContext {
    std::function<TSettings*()> settings; // may answer null: no settings store (yet)
    std::function<QString()> scratchFolder;
    std::function<QString()> callLogFolder;        // may answer empty: calls are not logged
    std::function<QString()> dataFolder;           // the journal's folder; may answer empty: nothing is kept
    std::function<TKKMOperator()> currentOperator; // the operator of the last connection check
};

void setShellContext(ShellContext context);

// Null while no shell has handed in its settings.
TSettings* shellSettings();
// Empty while no shell has handed in its scratch folder.
QString scratchFolder();
// The folder of the call log; empty while no shell has handed one in.
QString callLogFolder();
// The folder of the files kept for the user (the journal), with a trailing separator; empty while none was handed in.
QString dataFolder();
// The operator of the last successful connection check; id 0 while none is known.
TKKMOperator currentOperator();

} // namespace vantorix
