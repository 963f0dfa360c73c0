#include "base/documents/bitmapexport.h"

#include <QDir>
#include <QImageWriter>

namespace vantorix::documents {

QString documentFileName(const QString& folder, const QDateTime& moment) {
    return QDir(folder).filePath(moment.toString(QStringLiteral("yyyyMMddhhmmss")) + QStringLiteral(".bmp"));
}

bool exportBitmap(const QImage& image, const QString& path) {
    // Qt's BMP writer stores 32-bit images as 24-bit pixels and keeps the dots-per-metre fields.
    const QImage pixels = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
    QImageWriter writer(path, "bmp");
    return writer.write(pixels);
}

} // namespace vantorix::documents
