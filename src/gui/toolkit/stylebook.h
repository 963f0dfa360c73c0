// The application's one style book.
//
// Looks live in `stylebook.qss` (resource ":/ui/stylebook.qss"); code never sets colours. A named style is a dynamic
// property the sheet matches:
//
//     vantorix::setStyleLookup(button, u"ButtonstyleDestructive"_s);   // matched by *[styleLookup="..."]
//
// `applyStyleBook()` installs the sheet on the running QApplication; call it once after the application object and
// the fonts exist (main() and test fixtures do).
#pragma once

#include <QString>

class QWidget;

namespace vantorix {

inline constexpr char kStyleLookupProperty[] = "styleLookup";

// Sets the named style and re-polishes the widget so the sheet's rules for the new name apply at once.
void setStyleLookup(QWidget* widget, const QString& styleName);
QString styleLookup(const QWidget* widget);

// The sheet's text (empty if the resource is missing) and its installation on qApp.
QString styleBookText();
void applyStyleBook();

} // namespace vantorix
