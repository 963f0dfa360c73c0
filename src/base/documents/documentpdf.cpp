#include "base/documents/documentpdf.h"

#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

namespace vantorix::documents {

namespace {
// Fine enough that rules and QR modules snapped to device pixels land where the bitmap has them.
constexpr int kPdfDpi = 1200;
} // namespace

bool writePagePdf(const QString& file, const QSizeF& sizeMm, const PagePainter& paint) {
    {
        // QPdfWriter reports no error of its own: an unwritable path only shows as a painter that does not begin.
        QFile probe(file);
        if (!probe.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
    }
    QPdfWriter writer(file);
    writer.setResolution(kPdfDpi);
    writer.setPageLayout(QPageLayout(QPageSize(sizeMm, QPageSize::Millimeter, {}, QPageSize::ExactMatch),
                                     QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    writer.setCreator(QStringLiteral("VantorixConfig"));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    paint(painter, kPdfDpi);
    return painter.end();
}

bool writeBitmapPdf(const QString& file, const QImage& bitmap) {
    if (bitmap.isNull())
        return false;
    const double dpiX = bitmap.dotsPerMeterX() > 0 ? bitmap.dotsPerMeterX() * 0.0254 : 150.0;
    const double dpiY = bitmap.dotsPerMeterY() > 0 ? bitmap.dotsPerMeterY() * 0.0254 : 150.0;
    const QSizeF sizeMm(bitmap.width() / dpiX * 25.4, bitmap.height() / dpiY * 25.4);
    return writePagePdf(file, sizeMm, [&](QPainter& painter, double deviceDpi) {
        painter.drawImage(QRectF(0, 0, bitmap.width() / dpiX * deviceDpi, bitmap.height() / dpiY * deviceDpi), bitmap);
    });
}

} // namespace vantorix::documents
