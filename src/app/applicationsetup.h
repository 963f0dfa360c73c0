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

class QWidget;

namespace vantorix {

// Registers the faces the first window needs, makes IBM Plex Sans the application font and installs the style
// book. Needs the application object.
void setUpApplicationLooks();

// Registers the remaining IBM Plex faces once `window` has been painted for the first time, so that their loading
// does not delay it. Nothing the first window shows uses them.
void completeFontsAfterFirstPaint(QWidget* window);

} // namespace vantorix
