#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>

#include <functional>

class QPainter;

// A document saved as a PDF: one page at the document's own size, no margins.
namespace vantorix::documents {

// Paints a page of `sizeMm` on a device of the given resolution, from the top-left corner.
using PagePainter = std::function<void(QPainter& painter, double deviceDpi)>;

// Writes one page of `sizeMm` painted by `paint`; text painted as text stays selectable. False when the file cannot
// be written.
bool writePagePdf(const QString& file, const QSizeF& sizeMm, const PagePainter& paint);

// Writes the bitmap as the one picture of a page of its own size at its own resolution (150 dpi for a document).
bool writeBitmapPdf(const QString& file, const QImage& bitmap);

} // namespace vantorix::documents
