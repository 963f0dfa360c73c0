#include "base/common/fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QResource>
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

namespace {

// The faces are stored uncompressed in the program, so the font library can read them where they lie. Handing it
// the resource by name made Qt copy each face whole, touching every page of it, before the first window: a few
// percent of the start-up. A compressed entry (a build that chose otherwise) still goes the copying way.
int addEmbeddedFace(const QString& path) {
    const QResource resource(path);
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        return QFontDatabase::addApplicationFont(path);
    return QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
        reinterpret_cast<const char*>(resource.data()), static_cast<qsizetype>(resource.size())));
}

// Registers the embedded faces that `wanted` accepts and have not been registered for this application yet.
// Returns false if there is no application, a face is missing from the resource, or any face failed to load.
bool registerFaces(bool (*wanted)(const QString& file)) {
    // The font database belongs to the application object: a new one (tests create several) starts without our
    // faces, so registration is remembered per application rather than per process.
    static QMutex mutex;
    static QPointer<QCoreApplication> registeredFor;
    static QStringList registered;
    static bool failed = false;
    QMutexLocker lock(&mutex);
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return false;
    if (registeredFor != application) {
        registeredFor = application;
        registered.clear();
        failed = false;
    }
    initFontResource();
    // The build embeds the faces as TrueType where it could unpack them, else as WOFF2: take what is there.
    const QDir folder(QStringLiteral(":/fonts"));
    const QStringList files = folder.entryList(QDir::Files, QDir::Name);
    for (const QString& file : files) {
        if (!wanted(file) || registered.contains(file))
            continue;
        registered << file; // a face that failed stays failed; trying it again would only fail again
        if (addEmbeddedFace(folder.filePath(file)) < 0)
            failed = true;
    }
    return files.size() == kEmbeddedFaceCount && !failed;
}

} // namespace

bool registerDesignFonts() {
    return registerFaces([](const QString&) { return true; });
}

bool registerInterfaceFonts() {
    return registerFaces([](const QString& file) { return file.startsWith(QLatin1String("IBMPlexSans")); });
}

} // namespace vantorix
