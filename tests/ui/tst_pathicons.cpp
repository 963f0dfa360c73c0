// Icons drawn from path data on demand: each mode draws its own look at the size asked for, and a broken path
// draws nothing instead of failing.
#include "gui/toolkit/widgethelpers.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString kOutline = u"M4 4h16v16H4z"_s;
const QString kFill = u"M6 6h12v12H6z"_s;

// Pixels that are not transparent, and how many of them are close to `colour`.
struct Ink {
    int painted = 0;
    int ofColour = 0;
};

Ink inkOf(const QPixmap& pixmap, QColor colour) {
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

} // namespace

class PathIconsTest : public QObject {
    Q_OBJECT

private slots:
    void modesDrawTheirOwnLook_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("colour");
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
        QVERIFY(inkOf(QPixmap::fromImage(disabled), Qt::black).painted > 0);
        QVERIFY(normal != disabled);
    }

    void drawnAtTheSizeAndRatioAskedFor() {
        const QIcon icon = vantorix::pathIcon(kOutline, kFill);
        const QPixmap small = icon.pixmap(QSize(16, 16));
        QCOMPARE(small.size(), QSize(16, 16));
        const QPixmap sharp = icon.pixmap(QSize(24, 24), 2.0);
        QCOMPARE(sharp.size(), QSize(48, 48));
        QCOMPARE(sharp.devicePixelRatio(), 2.0);
        // Drawn at 48 pixels, not a 24-pixel drawing blown up: the 1.6-unit stroke stays thin.
        const int painted = inkOf(sharp, QColor(u"#5B6475"_s)).painted;
        QVERIFY2(painted < 48 * 48 / 3, qPrintable(QString::number(painted)));
    }

    void brokenPathDrawsNothing() {
        const QIcon icon = vantorix::pathIcon(u"this is not path data"_s, QString());
        QVERIFY(!icon.isNull());
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Selected, QIcon::Disabled})
            QCOMPARE(inkOf(icon.pixmap(QSize(24, 24), mode), Qt::black).painted, 0);
    }
};

QTEST_MAIN(PathIconsTest)
#include "tst_pathicons.moc"
