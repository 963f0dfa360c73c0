#include "core/fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QStringList>

// The resource lives in this static library, so nothing registers it unless code here asks for it by name.
static void initFontResource() {
    Q_INIT_RESOURCE(fonts);
}

namespace vantorix {

namespace {
// Regular and SemiBold of Sans and Mono.
constexpr qsizetype kEmbeddedFaceCount = 4;
} // namespace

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
    // The font database belongs to the application object: a new one (tests create several) starts without our
    // faces, so registration is remembered per application rather than per process.
    static QMutex mutex;
    static QPointer<QCoreApplication> registeredFor;
    static bool allLoaded = false;
    QMutexLocker lock(&mutex);
    QCoreApplication* application = QCoreApplication::instance();
    if (application && registeredFor == application)
        return allLoaded;
    initFontResource();
    // The build embeds the faces as TrueType where it could unpack them, else as WOFF2: take what is there.
    const QDir folder(QStringLiteral(":/fonts"));
    const QStringList files = folder.entryList(QDir::Files, QDir::Name);
    allLoaded = application != nullptr && files.size() == kEmbeddedFaceCount;
    for (const QString& file : files)
        if (QFontDatabase::addApplicationFont(folder.filePath(file)) < 0)
            allLoaded = false;
    registeredFor = application;
    return allLoaded;
}

} // namespace vantorix
