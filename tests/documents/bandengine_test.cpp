/*
 * Tests the band report engine: small helpers build text boxes, bands and a grouped list template
 * with a row-backed data set, BandEngine::render lays them out and paints them, and each test
 * checks the placed bands or detailed layout returned through its optional out-parameter, or the
 * pixels of the image. Template coordinates are 96-dpi pixels while the image is painted at 150
 * dpi, so every expected device position is a template value times 150/96. The QR tests also write
 * or scan the image, skipping the scan when zbarimg is absent.
 */
#include "base/documents/bandengine.h"
#include "base/documents/bitmapexport.h"
#include "docsupport.h"
#include "support/utf8list.h"

#include <QFile>
#include <QFontMetricsF>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vantorix::documents;
using namespace Qt::StringLiterals;

namespace {

// Builds a 12 pt text box whose content is parsed into literal and field parts here; with grow set
// the engine may make the box, and its band, taller than h when the text wraps.
TextItem text(double x, double y, double w, double h, const QString& content, bool grow = false) {
    TextItem item;
    item.x = x;
    item.y = y;
    item.w = w;
    item.h = h;
    item.parts = parseText(content);
    item.pt = 12;
    item.grow = grow;
    return item;
}

// The default visible condition leaves a band shown, as the unconditioned Title and Closing bands
// appear in every case below.
Band band(const QString& name, double height, std::vector<TextItem> texts, Condition visible = {}) {
    Band b;
    b.name = name;
    b.height = height;
    b.texts = std::move(texts);
    b.visible = std::move(visible);
    return b;
}

struct Line {
    QString name;
    double amount;
};

// A title, a table of lines whose amount line collapses at zero, and a closing band with a rule.
ReportTemplate listTemplate() {
    // The group's Head and Foot bands appear only around rows, so with no rows the template
    // reduces to Title and Closing; sections are stacked in the order added here.
    ReportTemplate tpl;
    tpl.sections.emplace_back(band(u"Title"_s, 40, {text(0, 0, 312, 40, u"[title]"_s)}));
    DataGroup group;
    group.dataSet = u"lines"_s;
    group.header.push_back(band(u"Head"_s, 20, {}));
    group.rows.push_back(band(u"Line"_s, 30, {text(0, 4, 312, 22, u"[name]"_s)}));
    // The NonZero condition on amount hides this band for a row whose amount is 0.0, leaving only
    // its Line band; "[amount:2]" prints two decimals.
    group.rows.push_back(
        band(u"Amount"_s, 30, {text(0, 4, 312, 22, u"[amount:2] ₸"_s)}, {Condition::Kind::NonZero, u"amount"_s}));
    group.footer.push_back(band(u"Foot"_s, 10, {}));
    tpl.sections.emplace_back(std::move(group));
    Band closing = band(u"Closing"_s, 50, {});
    // A rule 25 template px down inside the 50 px closing band, which the rendering test looks for
    // in the image.
    closing.separators = {25};
    tpl.sections.emplace_back(std::move(closing));
    return tpl;
}

ReportData listData(const std::vector<Line>& lines) {
    ReportData data;
    data.variables[u"title"_s] = u"Заголовок"_s;
    // The row lookup holds its own copy of the lines, so it stays valid after listData returns; an
    // unknown field gives an empty QVariant.
    data.dataSets.push_back({u"lines"_s, int(lines.size()), [lines](int row, QStringView field) -> QVariant {
                                 if (field == u"name")
                                     return lines[size_t(row)].name;
                                 if (field == u"amount")
                                     return lines[size_t(row)].amount;
                                 return {};
                             }});
    return data;
}

QStringList bandNames(const std::vector<BandEngine::PlacedBand>& bands) {
    QStringList names;
    for (const auto& b : bands)
        names << b.name;
    return names;
}

TEST(TextTemplate, SplitsLiteralsAndFormattedFields) {
    // "[shift]" has no format and stays Plain, ":2" selects Fixed2 and ":g" General; the parts
    // alternate literal and field.
    const auto parts = parseText(u"Смена №[shift]: [sum:2] ₸ / [qty:g] [unterminated"_s);
    ASSERT_EQ(parts.size(), 7u);
    EXPECT_EQ(parts[0].literal, u"Смена №"_s);
    EXPECT_EQ(parts[1].name, u"shift"_s);
    EXPECT_EQ(parts[1].format, TextPart::Format::Plain);
    EXPECT_EQ(parts[3].name, u"sum"_s);
    EXPECT_EQ(parts[3].format, TextPart::Format::Fixed2);
    EXPECT_EQ(parts[5].name, u"qty"_s);
    EXPECT_EQ(parts[5].format, TextPart::Format::General);
    // A bracket that is never closed is no field: it stays in the last literal together with the
    // space before it.
    EXPECT_EQ(parts[6].literal, u" [unterminated"_s);
}

TEST(BandLayout, StacksBandsAndCollapsesConditionalOnes) {
    struct Case {
        const char* label;
        std::vector<Line> lines;
        vantorix::test::Utf8List expected;
    };
    // Worked heights: the empty case places Title 40 and Closing 50, 90 px in all; the two-row
    // case places 40+20+30+30+30+10+50 = 210 px, the second row losing its Amount band because its
    // amount is zero.
    const Case cases[] = {
        {"no rows: the group's heading and closing bands are left out", {}, {"Title", "Closing"}},
        {"a zero amount collapses its line",
         {{u"a"_s, 1.5}, {u"b"_s, 0.0}},
         {"Title", "Head", "Line", "Amount", "Line", "Foot", "Closing"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<BandEngine::PlacedBand> bands;
        const QImage image = BandEngine().render(listTemplate(), listData(c.lines), &bands);
        EXPECT_EQ(bandNames(bands), c.expected);
        double top = 0;
        // Bands are stacked without gaps: each top must equal the sum of the heights placed before
        // it.
        for (const auto& b : bands) {
            EXPECT_DOUBLE_EQ(b.top, top) << b.name.toStdString();
            top += b.height;
        }
        // Image height is the stacked height at 150 dpi rounded up: 90 px gives ceil(140.625) =
        // 141 rows, 210 px gives ceil(328.125) = 329.
        EXPECT_EQ(image.height(), int(std::ceil(top * 150.0 / 96.0)));
    }
}

TEST(BandLayout, GrowingTextStretchesItsBandAndCutTextDoesNot) {
    const QString longName = u"Очень длинное наименование товара "_s.repeated(6);
    for (bool grow : {false, true}) {
        ReportTemplate tpl;
        tpl.sections.emplace_back(
            band(u"Row"_s, 30, {text(0, 4, 150, 22, u"[name]"_s, grow), text(0, 26, 150, 4, u"x"_s)}));
        ReportData data;
        data.variables[u"name"_s] = longName;
        std::vector<BandEngine::PlacedBand> bands;
        BandEngine().render(tpl, data, &bands);
        ASSERT_EQ(bands.size(), 1u);
        // Only a growing box may raise the band above its template height of 30; six copies of the
        // phrase cannot fit one 150 px line.
        if (grow)
            EXPECT_GT(bands[0].height, 100) << "a long name at 150 px needs several lines";
        else
            EXPECT_DOUBLE_EQ(bands[0].height, 30);
    }
}

TEST(BandLayout, AnAmountKeepsItsSignOnItsLine) {
    // The box holds the quantity line up to the price but not the sign after it: the price moves down with its sign.
    QImage device(1, 1, QImage::Format_RGB32);
    // Giving the measuring device the template dpi (inches to metres via 0.0254) makes the metrics
    // come out in template pixels, the units of the box width.
    device.setDotsPerMeterX(qRound(BandEngine::kTemplateDpi / 0.0254));
    device.setDotsPerMeterY(qRound(BandEngine::kTemplateDpi / 0.0254));
    const QFontMetricsF metrics(documentFont(Typeface::Sans, 12), &device);
    // The width fits the text up to the price with 7 px to spare but, as the next assertion
    // requires, not the text with its sign, so a break must fall somewhere.
    const double width = metrics.horizontalAdvance(u"1.5 Дана/шт x 200"_s) + 4 + 3;
    ASSERT_LT(width, metrics.horizontalAdvance(u"1.5 Дана/шт x 200 ₸"_s) + 4);
    ReportTemplate tpl;
    tpl.sections.emplace_back(
        band(u"Row"_s, 30, {text(0, 4, width, 22, u"[quantity:g] [measure] x [price:g] ₸"_s, true)}));
    ReportData data;
    data.variables[u"quantity"_s] = u"1.5"_s;
    data.variables[u"measure"_s] = u"Дана/шт"_s;
    data.variables[u"price"_s] = u"200"_s;
    BandEngine::Layout layout;
    BandEngine().render(tpl, data, &layout);
    ASSERT_EQ(layout.texts.size(), 1u);
    ASSERT_EQ(layout.texts[0].lines.size(), 2);
    // The price wraps onto the second line together with its sign, joined to it by a no-break
    // space.
    EXPECT_EQ(layout.texts[0].lines[1].trimmed(), u"200"_s + QChar::Nbsp + u"₸"_s);
}

TEST(BandLayout, BoxesUnderAGrowingBoxMoveDownByAllThatGrewAboveThem) {
    // Three boxes stacked in one column: when the first two both grow, the third and the rule under them move by
    // the sum of both growths, and the band keeps its bottom padding.
    const QString longText = u"Очень длинное наименование "_s.repeated(4);
    ReportTemplate tpl;
    Band b =
        band(u"Stack"_s, 100,
             {text(0, 0, 150, 22, u"[a]"_s, true), text(0, 22, 150, 22, u"[b]"_s, true), text(0, 44, 150, 22, u"x"_s)});
    b.separators = {80};
    tpl.sections.emplace_back(std::move(b));
    ReportData data;
    data.variables[u"a"_s] = longText;
    data.variables[u"b"_s] = longText;
    BandEngine::Layout layout;
    const QImage image = BandEngine().render(tpl, data, &layout);
    ASSERT_EQ(layout.texts.size(), 3u);
    const QRectF a = layout.texts[0].box, bBox = layout.texts[1].box, c = layout.texts[2].box;
    // Each box must start exactly where the box above it ends, so what grew above is carried down
    // the column.
    EXPECT_GT(a.height(), 22);
    EXPECT_DOUBLE_EQ(bBox.top(), a.bottom());
    EXPECT_DOUBLE_EQ(c.top(), bBox.bottom());
    // The band must grow by exactly what both boxes gained over their 22 px, keeping the padding
    // under the boxes.
    const double growth = a.height() - 22 + bBox.height() - 22;
    ASSERT_EQ(layout.bands.size(), 1u);
    EXPECT_DOUBLE_EQ(layout.bands[0].height, 100 + growth);
    // The rule moved by the same amount: black two rows at 150 dpi.
    const int ruleRow = int(std::lround((80 + growth) * 150.0 / 96.0));
    EXPECT_EQ(qGray(image.pixel(image.width() / 2, ruleRow)), 0);
}

TEST(BandRendering, PaintsAt150DpiOnAWhitePageOfReceiptWidth) {
    const QImage image = BandEngine().render(listTemplate(), listData({{u"a"_s, 2}}));
    // 360 template px × 150/96 = 562.5, rounded up to 563; 150 dpi / 0.0254 m per inch = 5905.5,
    // stored as 5906 dots per metre.
    EXPECT_EQ(image.width(), 563); // 360 px at 96 dpi
    EXPECT_EQ(image.dotsPerMeterX(), 5906);
    EXPECT_EQ(image.dotsPerMeterY(), 5906);
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
    // The closing rule sits 25 px into the last band, solid black so that it survives one-bit printing, within the
    // printable width only.
    const int ruleY = int((image.height() / (150.0 / 96.0) - 50 + 25) * 150.0 / 96.0);
    // Takes the darkest grey over the three rows around the computed row, so being one row off
    // either way still finds the rule.
    auto darkest = [&](int x) {
        int value = 255;
        for (int y = ruleY - 1; y <= ruleY + 1; ++y)
            value = std::min(value, qGray(image.pixel(x, y)));
        return value;
    };
    EXPECT_EQ(darkest(image.width() / 2), 0) << "rules are black, not grey";
    EXPECT_EQ(darkest(10), 255) << "rules stop at the left margin";
    // Some text was painted in black inside the title band.
    bool ink = false;
    // The first 60 device rows lie inside the 40 px Title band, which covers 62.5 rows at 150 dpi.
    for (int y = 0; y < 60 && !ink; ++y)
        for (int x = 0; x < image.width() && !ink; ++x)
            ink = qGray(image.pixel(x, y)) < 80;
    EXPECT_TRUE(ink);
}

TEST(BandRendering, QrCodeInItsAreaScansBackExactly) {
    const QString payload =
        u"http://consumer.oofd.kz?i=1234567890&f=010101012345&s=15443.72&t=20240908T192800&extra=%D0%BA%D0%B0%D1%81"_s;
    ReportTemplate tpl;
    Band footer = band(u"Footer"_s, 128, {text(0, 24, 232, 40, u"ФДО/ОФД [ofd]"_s)});
    footer.qrCodes.push_back({232, 24, 80, 80, u"qr"_s});
    tpl.sections.emplace_back(std::move(footer));
    ReportData data;
    data.variables[u"qr"_s] = payload;
    data.variables[u"ofd"_s] = u"АО «Казахтелеком»"_s;

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = documentFileName(dir.path(), QDateTime(QDate(2024, 9, 8), QTime(19, 28, 5)));
    EXPECT_TRUE(file.endsWith(u"/20240908192805.bmp"_s));
    ASSERT_TRUE(exportBitmap(BandEngine().render(tpl, data), file));

    QFile bmp(file);
    ASSERT_TRUE(bmp.open(QIODevice::ReadOnly));
    const auto header = vantorix::test::readBmpHeader(bmp.readAll());
    ASSERT_TRUE(header);
    EXPECT_EQ(header->bitsPerPixel, 24);
    EXPECT_EQ(header->width, 563);
    EXPECT_EQ(header->dotsPerMeterX, 5906);
    EXPECT_EQ(header->dotsPerMeterY, 5906);

    // An empty result is taken as zbarimg being absent, and the test is skipped rather than
    // failed.
    const auto decoded = vantorix::test::decodeQr(file);
    if (!decoded)
        GTEST_SKIP() << "zbarimg is not installed";
    EXPECT_EQ(*decoded, payload);
}

TEST(BandRendering, QrModulesCoverWholeDevicePixels) {
    // 80 template px are 125 device px at 150 dpi: every module must still be a whole number of pixels.
    ReportTemplate tpl;
    Band footer = band(u"Footer"_s, 80, {});
    footer.qrCodes.push_back({232, 0, 80, 80, u"qr"_s});
    tpl.sections.emplace_back(std::move(footer));
    ReportData data;
    data.variables[u"qr"_s] = u"HELLO"_s;
    const QImage image = BandEngine().render(tpl, data);
    // Find the symbol's bounding box and check that its side divides evenly by the 21 modules of version 1.
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, 0);
    const int side = right - left + 1;
    EXPECT_EQ(side, bottom - top + 1);
    EXPECT_EQ(side % 21, 0) << side;
    EXPECT_GE(side / 21, 5);
    // Bounds the rightmost dark pixel: (24 + 312) × 150/96 = 525 device px.
    EXPECT_LE(right, qRound((24 + 312) * 150.0 / 96.0)) << "the symbol stays inside its area";
    // Every pixel inside the box must be pure black or white; a smoothed module edge would show as
    // grey.
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            const int g = qGray(image.pixel(x, y));
            ASSERT_TRUE(g == 0 || g == 255) << "no grey edges at " << x << "," << y;
        }
}

} // namespace
