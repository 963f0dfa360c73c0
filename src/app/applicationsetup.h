// What every configurator process installs on its QApplication around the main window, in this order:
//
//     QApplication app(argc, argv);
//     vantorix::initShell(...);
//     vantorix::setUpApplicationLooks();           // interface fonts, application font, style book
//     TfmMain window;
//     vantorix::completeFontsAfterFirstPaint(&window);
//     window.show();
//
// The start-up benchmark goes through the same calls, so what it measures is what the program does.
#pragma once

#include <functional>

class QUrl;
class QWidget;

namespace vantorix {

// Registers the faces the first window needs, makes IBM Plex Sans the application font and installs the style
// book. Needs the application object.
void setUpApplicationLooks();

// Registers the remaining IBM Plex faces once `window` has been painted for the first time, so that their loading
// does not delay it. Nothing the first window shows uses them.
void completeFontsAfterFirstPaint(QWidget* window);

// Opens `url` with the desktop's handler (a folder in the file manager). Everything that hands a URL to the desktop
// goes through here, so a test can catch the call instead of starting a file manager.
bool openDesktopUrl(const QUrl& url);
// Replaces the desktop's handler until called again with an empty function.
void setDesktopUrlOpener(std::function<bool(const QUrl&)> opener);

} // namespace vantorix
