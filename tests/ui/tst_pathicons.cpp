// Icons drawn from path data on demand: each mode draws its own look at the size asked for, and a broken path
// draws nothing instead of failing. The path data reader is checked against the grammar's corners, and every icon
// of the program against what an SVG renderer draws of the same data.
#include "app/pageregistry.h"
#include "gui/toolkit/pathdata.h"
#include "gui/toolkit/widgethelpers.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Both paths use a 24-unit box: an outline square 16 units wide and a smaller square inside it,
// used as the fill.
const QString kOutline = u"M4 4h16v16H4z"_s;
const QString kFill = u"M6 6h12v12H6z"_s;

// Pixels that are not transparent, and how many of them are close to `colour`.
struct Ink {
    int painted = 0;
    int ofColour = 0;
};

// A pixel counts as painted when its alpha is not 0. It counts toward the colour only when its
// alpha is over 200 and each channel is within 23 of the colour's: a red of 100 against 91 differs
// by 9 and matches.
Ink inkOf(const QPixmap& pixmap, QColor colour) {
    // Conversion to unpremultiplied ARGB32 keeps the colour channels from being scaled down by
    // alpha before they are compared.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    Ink ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() == 0)
                continue;
            ++ink.painted;
            if (pixel.alpha() > 200 && qAbs(pixel.red() - colour.red()) < 24 &&
                qAbs(pixel.green() - colour.green()) < 24 && qAbs(pixel.blue() - colour.blue()) < 24)
                ++ink.ofColour;
        }
    return ink;
}

// The icon as the SVG renderer drew it before the program drew its own: the same data, colours and stroke.
QImage svgReference(const QString& outline, const QString& fill, bool selected, QSize size) {
    const QString stroke = selected ? u"#1D4ED8"_s : u"#5B6475"_s;
    QString body;
    // In the selected look the fill path is drawn first, under the outline, and the outline stroke
    // turns blue.
    if (selected && !fill.isEmpty())
        body += uR"(<path d="%1" fill="#BFD3FB" stroke="none"/>)"_s.arg(fill);
    body += uR"(<path d="%1" fill="none" stroke="%2" stroke-width="1.6" stroke-linecap="round" )"
            uR"(stroke-linejoin="round"/>)"_s.arg(outline, stroke);
    const QString document =
        uR"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" width="24" height="24">%1</svg>)"_s.arg(body);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(document.toUtf8());
    QPainter painter(&image);
    // Rendering into the full rect scales the 24-unit viewBox to the requested size, for example
    // by 2 at 48 pixels.
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

// Pixels whose colour or cover differs by more than a faint anti-aliasing shade.
int visiblyDifferent(const QImage& a, const QImage& b) {
    // Comparing premultiplied values makes any two fully transparent pixels equal. A pixel counts
    // as different when any one channel differs by more than 24.
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int count = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row);
            const QRgb q = y.pixel(column, row);
            const int difference = std::max({qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)),
                                             qAbs(qBlue(p) - qBlue(q)), qAbs(qAlpha(p) - qAlpha(q))});
            if (difference > 24)
                ++count;
        }
    return count;
}

} // namespace

class PathIconsTest : public QObject {
    Q_OBJECT

private slots:
    void modesDrawTheirOwnLook_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("colour");
        // The Normal look must contain the grey outline colour, and the Selected look the light
        // blue fill colour.
        QTest::newRow("normal: grey outline") << int(QIcon::Normal) << u"#5B6475"_s;
        QTest::newRow("selected: blue fill") << int(QIcon::Selected) << u"#BFD3FB"_s;
    }
    void modesDrawTheirOwnLook() {
        QFETCH(int, mode);
        QFETCH(QString, colour);
        const QIcon icon = vantorix::pathIcon(kOutline, kFill);
        const QPixmap pixmap = icon.pixmap(QSize(24, 24), static_cast<QIcon::Mode>(mode));
        QCOMPARE(pixmap.size(), QSize(24, 24));
        QVERIFY(inkOf(pixmap, QColor(colour)).ofColour > 0);
    }

    void disabledIsGreyedFromTheNormalLook() {
        const QIcon icon = vantorix::pathIcon(kOutline, kFill);
        const QImage normal = icon.pixmap(QSize(24, 24), QIcon::Normal).toImage();
        const QImage disabled = icon.pixmap(QSize(24, 24), QIcon::Disabled).toImage();
        // Qt::black is only a placeholder here: only the painted count is read, and it must be
        // non-zero.
        QVERIFY(inkOf(QPixmap::fromImage(disabled), Qt::black).painted > 0);
        QVERIFY(normal != disabled);
    }

    void drawnAtTheSizeAndRatioAskedFor() {
        const QIcon icon = vantorix::pathIcon(kOutline, kFill);
        const QPixmap small = icon.pixmap(QSize(16, 16));
        QCOMPARE(small.size(), QSize(16, 16));
        const QPixmap sharp = icon.pixmap(QSize(24, 24), 2.0);
        // At ratio 2 a 24×24 request yields 48×48 device pixels carrying that ratio.
        QCOMPARE(sharp.size(), QSize(48, 48));
        QCOMPARE(sharp.devicePixelRatio(), 2.0);
        // Drawn at 48 pixels, not a 24-pixel drawing blown up: the 1.6-unit stroke stays thin.
        const int painted = inkOf(sharp, QColor(u"#5B6475"_s)).painted;
        // At 48 pixels the 16-unit square is 32 pixels on a side, and its 3.2-pixel stroke covers
        // about 128 × 3.2 ≈ 410 pixels. That is well under the 768 that make a third of 48 × 48.
        QVERIFY2(painted < 48 * 48 / 3, qPrintable(QString::number(painted)));
    }

    void readsPathData_data() {
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<QRectF>("bounds");
        QTest::addColumn<QPointF>("end");
        QTest::newRow("square, closed") << u"M4 4h16v16H4z"_s << true << QRectF(4, 4, 16, 16) << QPointF(4, 4);
        // Extra pairs after a move are lines: from (1,1) to (5,1), then to (5,5).
        QTest::newRow("a move's extra pairs are lines")
            << u"M1 1 5 1 5 5"_s << true << QRectF(1, 1, 4, 4) << QPointF(5, 5);
        // After z the current point returns to (1,1). m1 0 moves to (2,1), and l1 1 ends at (3,2).
        QTest::newRow("relative move after a close starts from the subpath's start")
            << u"m1 1l2 0 0 2z m1 0 l1 1"_s << true << QRectF(1, 1, 2, 2) << QPointF(3, 2);
        // ".5" starts a new number, and a minus sign ends the number before it, so "10-5" reads as
        // 10 and -5.
        QTest::newRow("numbers run together")
            << u"M12 7.5v.5L10-5"_s << true << QRectF(10, -5, 2, 12.5) << QPointF(10, -5);
        QTest::newRow("half circle arc") << u"M3 12a9 9 0 0 1 18 0"_s << true << QRectF(3, 3, 18, 9) << QPointF(21, 12);
        // Flags are single digits, so "0118" reads as 0, 1 and 18.
        QTest::newRow("arc flags without separators")
            << u"M3 12a9 9 0 0118 0"_s << true << QRectF(3, 3, 18, 9) << QPointF(21, 12);
        // Radius 1 cannot span 10 units, so the radii grow to 5. The result is a half circle from
        // (0,0) to (10,0) reaching y = -5.
        QTest::newRow("arc radii too small grow to reach the end")
            << u"M0 0a1 1 0 0 1 10 0"_s << true << QRectF(0, -5, 10, 5) << QPointF(10, 0);
        QTest::newRow("smooth curve mirrors the last handle")
            << u"M0 0c0 4 4 4 4 0s4-4 4 0"_s << true << QRectF(0, -3, 8, 6) << QPointF(8, 0);
        // The trailing v has no number and is dropped. The path still holds everything before it
        // and ends at (20,4).
        QTest::newRow("broken off: the whole commands before it stay")
            << u"M4 4h16v"_s << false << QRectF(4, 4, 16, 0) << QPointF(20, 4);
        // With no opening move nothing is read: the path is empty, with a null bounding rect and
        // current position (0,0).
        QTest::newRow("no opening move") << u"L1 1"_s << false << QRectF() << QPointF();
        QTest::newRow("not path data") << u"this is not path data"_s << false << QRectF() << QPointF();
    }
    void readsPathData() {
        QFETCH(QString, data);
        QFETCH(bool, complete);
        QFETCH(QRectF, bounds);
        QFETCH(QPointF, end);
        // The flag starts as the opposite of the expected value, so the check also proves that
        // pathFromData wrote it.
        bool whole = !complete;
        const QPainterPath path = vantorix::pathFromData(data, &whole);
        QCOMPARE(whole, complete);
        const QRectF read = path.boundingRect();
        const auto near = [](qreal a, qreal b) { return qAbs(a - b) < 0.75; }; // curves' bounds include handles
        QVERIFY2(near(read.left(), bounds.left()) && near(read.top(), bounds.top()) &&
                     near(read.right(), bounds.right()) && near(read.bottom(), bounds.bottom()),
                 qPrintable(u"read %1,%2 %3x%4"_s.arg(read.x()).arg(read.y()).arg(read.width()).arg(read.height())));
        QVERIFY(qAbs(path.currentPosition().x() - end.x()) < 1e-9 && qAbs(path.currentPosition().y() - end.y()) < 1e-9);
    }

    // The program's icons look as they did when an SVG renderer drew them: no pixel differs by more than a faint
    // anti-aliasing shade, in both looks and at two sizes.
    void drawsAsAnSvgRendererDid_data() {
        QTest::addColumn<QString>("outline");
        QTest::addColumn<QString>("fill");
        // Every registered page with a non-empty path becomes a row. A null fill becomes an empty
        // string.
        for (const auto& entry : vantorix::pageRegistry())
            if (entry.icon.path && *entry.icon.path)
                QTest::newRow(entry.name) << QString::fromLatin1(entry.icon.path)
                                          << QString::fromLatin1(entry.icon.fill ? entry.icon.fill : "");
        QTest::newRow("clear") << u"M7 7l10 10M17 7L7 17"_s << QString();
        QTest::newRow("show PIN")
            << u"M2 12s3.6-6 10-6 10 6 10 6-3.6 6-10 6S2 12 2 12zM12 15a3 3 0 1 0 0-6a3 3 0 0 0 0 6z"_s << QString();
    }
    void drawsAsAnSvgRendererDid() {
        QFETCH(QString, outline);
        QFETCH(QString, fill);
        bool whole = false;
        vantorix::pathFromData(outline, &whole);
        // The data must be read whole first, so a pixel match cannot come from a path read only in
        // part.
        QVERIFY(whole);
        const QIcon icon = vantorix::pathIcon(outline, fill);
        // Each icon is checked at 24 and 48 pixels, in both the normal and the selected look.
        for (const int side : {24, 48})
            for (const bool selected : {false, true}) {
                const QSize size(side, side);
                const QImage ours = icon.pixmap(size, selected ? QIcon::Selected : QIcon::Normal).toImage();
                const int different = visiblyDifferent(ours, svgReference(outline, fill, selected, size));
                QVERIFY2(different == 0, qPrintable(u"%1 of %2 pixels differ at %3, %4"_s.arg(different)
                                                        .arg(side * side)
                                                        .arg(side)
                                                        .arg(selected ? u"selected"_s : u"normal"_s)));
            }
    }

    void brokenPathDrawsNothing() {
        const QIcon icon = vantorix::pathIcon(u"this is not path data"_s, QString());
        // Broken data still gives a non-null icon, and no mode paints a single pixel.
        QVERIFY(!icon.isNull());
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Selected, QIcon::Disabled})
            QCOMPARE(inkOf(icon.pixmap(QSize(24, 24), mode), Qt::black).painted, 0);
    }
};

QTEST_MAIN(PathIconsTest)
#include "tst_pathicons.moc"
