#include "core/fonts.h"

#include <QCoreApplication>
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
    const QStringList files = {
        QStringLiteral(":/fonts/IBMPlexSans-Regular.woff2"), QStringLiteral(":/fonts/IBMPlexSans-SemiBold.woff2"),
        QStringLiteral(":/fonts/IBMPlexMono-Regular.woff2"), QStringLiteral(":/fonts/IBMPlexMono-SemiBold.woff2")};
    allLoaded = application != nullptr;
    for (const QString& file : files)
        if (QFontDatabase::addApplicationFont(file) < 0)
            allLoaded = false;
    registeredFor = application;
    return allLoaded;
}

} // namespace vantorix
