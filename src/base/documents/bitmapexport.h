#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>

namespace vantorix::documents {

// "<folder>/yyyymmddhhnnss.bmp" for the given local moment. Two documents made within one second share the name;
// the later one replaces the earlier, which by then is already loaded into the viewer.
QString documentFileName(const QString& folder, const QDateTime& moment = QDateTime::currentDateTime());

// Writes the image as an uncompressed 24-bit BMP whose header carries the image's resolution. False when the file
// cannot be written.
bool exportBitmap(const QImage& image, const QString& path);

} // namespace vantorix::documents
