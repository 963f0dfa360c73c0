#include "core/fonts.h"

#include <QFontDatabase>
#include <QStringList>

#include <mutex>

// The resource lives in this static library, so nothing registers it unless code here asks for it by name.
static void initFontResource() {
    Q_INIT_RESOURCE(fonts);
}

namespace vantorix {

FontFace designFontFace(const QString& designName) {
    struct Entry {
        const char* designName;
        const char* family;
        QFont::Weight weight;
    };
    static const Entry kFaces[] = {
        {kFontPlexMono, "IBM Plex Mono", QFont::Normal},
        {kFontPlexMonoSemiBold, "IBM Plex Mono", QFont::DemiBold},
        {kFontPlexSans, "IBM Plex Sans", QFont::Normal},
        {kFontPlexSansSemiBold, "IBM Plex Sans", QFont::DemiBold},
    };
    for (const Entry& entry : kFaces)
        if (designName == QLatin1String(entry.designName))
            return {QString::fromLatin1(entry.family), entry.weight};
    return {designName, QFont::Normal};
}

QFont designFont(const QString& designName, qreal pointSize) {
    const FontFace face = designFontFace(designName);
    QFont font(face.family);
    font.setWeight(face.weight);
    font.setPointSizeF(pointSize);
    return font;
}

bool registerDesignFonts() {
    static std::once_flag once;
    static bool allLoaded = false;
    std::call_once(once, [] {
        initFontResource();
        const QStringList files = {
            QStringLiteral(":/fonts/IBMPlexSans-Regular.woff2"), QStringLiteral(":/fonts/IBMPlexSans-SemiBold.woff2"),
            QStringLiteral(":/fonts/IBMPlexMono-Regular.woff2"), QStringLiteral(":/fonts/IBMPlexMono-SemiBold.woff2")};
        allLoaded = true;
        for (const QString& file : files)
            if (QFontDatabase::addApplicationFont(file) < 0)
                allLoaded = false;
    });
    return allLoaded;
}

} // namespace vantorix
