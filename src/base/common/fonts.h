#pragma once
// The four font names the pages and documents ask for. Their SemiBold faces register under the family of the Regular
// face with a heavier weight, so asking Qt for a family named "... SemiBold" would silently fall back to some other
// font: always go through designFont().

#include <QFont>
#include <QString>

namespace vantorix {

inline constexpr const char* kFontPlexMono = "IBM Plex Mono";
inline constexpr const char* kFontPlexMonoSemiBold = "IBM Plex Mono SemiBold";
inline constexpr const char* kFontPlexSans = "IBM Plex Sans";
inline constexpr const char* kFontPlexSansSemiBold = "IBM Plex Sans SemiBold";

struct FontFace {
    QString family;
    QFont::Weight weight;
};

// Family and weight for one of the four design names; any other name is taken as a family at normal weight.
FontFace designFontFace(const QString& designName);

// A font for a design name at the given point size. registerDesignFonts() must have run first.
QFont designFont(const QString& designName, qreal pointSize);

// Loads the embedded IBM Plex faces into the application font database; needs a QGuiApplication. Safe to call more
// than once. Returns false if any face failed to load.
bool registerDesignFonts();

// Only the Sans faces, which the windows' own texts use; the Mono faces (documents, dialogs) can follow later with
// registerDesignFonts(), which then registers just those. Returns false if any face failed to load.
bool registerInterfaceFonts();

} // namespace vantorix
