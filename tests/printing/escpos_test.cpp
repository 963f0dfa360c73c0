// The ESC/POS stream of a picture, read back by the fake printer's parser: the same dots in both modes and at every
// band height, the commands around them, and what the printer's status answers mean.
#include "base/printing/escpos.h"
#include "base/printing/printerstatus.h"
#include "printing/printsupport.h"
#include "support/fakeprinter.h"

#include <QPainter>
#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace vantorix::printing;
using vantorix::PrinterProfile;
using vantorix::test::EscPosReader;
using vantorix::test::PrinterEvent;
using vantorix::test::samePaper;
using Kind = PrinterEvent::Kind;

namespace {

// A page with what a receipt has: text-like noise, solid rules and an edge column on the right, at an odd width.
QImage samplePage(int width, int height) {
    // Draws a two-row rule at the top, a one-dot column at the right edge and a bottom row. The
    // fixed seed 7 gives the same noise on every run. About one draw per forty pixels is made,
    // e.g. 563×1000 gives 14075 draws, some of which may land on the same pixel.
    QImage page(width, height, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.fillRect(0, 0, width, 2, Qt::black);
    painter.fillRect(width - 1, 0, 1, height, Qt::black);
    painter.fillRect(0, height - 1, width, 1, Qt::black);
    QRandomGenerator random(7);
    for (int i = 0; i < width * height / 40; ++i)
        page.setPixel(int(random.bounded(width)), int(random.bounded(height)), qRgb(0, 0, 0));
    return page;
}

// One stream case: a label printed on failure, the profile's raster mode and band height, and the
// page size.
struct StreamCase {
    const char* what;
    vantorix::RasterMode mode;
    int bandHeight;
    int width;
    int height;
};

class Streams : public ::testing::TestWithParam<StreamCase> {};

TEST_P(Streams, PrintTheSameDotsAsThePicture) {
    const StreamCase& c = GetParam();
    PrinterProfile profile;
    profile.mode = c.mode;
    profile.bandHeight = c.bandHeight;
    // The stream is compared with the one-bit picture rather than the colour page, so thresholding
    // is not what this test measures.
    const QImage picture = oneBitImage(samplePage(c.width, c.height));
    const QByteArray stream = encodeDocument(picture, profile);

    EscPosReader reader;
    // Fed in uneven pieces, as a socket delivers it.
    for (qsizetype at = 0; at < stream.size(); at += 1021)
        EXPECT_TRUE(reader.feed(stream.mid(at, 1021)).isEmpty());
    EXPECT_TRUE(samePaper(reader.paper(), picture)) << c.what;

    // Adds up the rows that raster and column events carry. The total must cover the page, and may
    // exceed it where a last column line is padded, as in the 1001-row case.
    int rows = 0;
    for (const PrinterEvent& event : reader.events()) {
        EXPECT_NE(event.kind, Kind::Other) << c.what << ": a byte the printer would print as text";
        if (event.kind == Kind::Raster) {
            // Each raster band is no taller than the asked band height clamped to kMaxBandHeight,
            // which is what the 100000 case checks.
            EXPECT_LE(event.value, std::min(c.bandHeight, vantorix::kMaxBandHeight));
            EXPECT_EQ(event.mode, 0);
            rows += event.value;
        }
        if (event.kind == Kind::Column) {
            EXPECT_EQ(event.mode, 33) << "24-dot double density";
            rows += event.value;
        }
    }
    EXPECT_GE(rows, c.height);
    // The stream carries the raster and little else, once a band is more than a few rows.
    if (c.bandHeight >= 24) {
        EXPECT_LE(double(stream.size()), double(rasterBytes(picture)) * 1.01) << c.what;
    }
}

using vantorix::RasterMode;
// The cases cover bands of 240, single-row bands, 4095-row and 100000-row bands, and column mode
// with whole and cut-short last lines. Widths such as 563 are not a multiple of eight. Names are
// built from the index only.
INSTANTIATE_TEST_SUITE_P(
    Table, Streams,
    ::testing::Values(StreamCase{"raster, bands of 240", RasterMode::Raster, 240, 563, 1000},
                      StreamCase{"raster, one band per row", RasterMode::Raster, 1, 384, 50},
                      StreamCase{"raster, taller than one command carries", RasterMode::Raster, 4095, 576, 9000},
                      StreamCase{"raster, band height past the limit", RasterMode::Raster, 100000, 64, 4200},
                      StreamCase{"column, whole lines", RasterMode::Column, 240, 384, 240},
                      StreamCase{"column, a last line cut short", RasterMode::Column, 240, 563, 1001}),
    [](const ::testing::TestParamInfo<StreamCase>& param) { return "case" + std::to_string(param.index); });

// Each case fixes the events that end the stream after the picture. A 600-dot feed is split as 255
// + 255 + 90, a partial cut reads as Cut 1 and a full cut as Cut 0. A feed of 0 gives no Feed
// event.
TEST(EscPosStream, InitialisesFirstThenFeedsCutsAndKicksTheDrawerLast) {
    struct Case {
        vantorix::CutMode cut;
        int feed;
        vantorix::DrawerPin drawer;
        bool cash;
        std::vector<PrinterEvent> tail;
    };
    const std::vector<Case> cases{
        {vantorix::CutMode::Partial,
         96,
         vantorix::DrawerPin::Pin2,
         true,
         {{Kind::Feed, 96}, {Kind::Cut, 1}, {Kind::Drawer, 2}}},
        {vantorix::CutMode::Full,
         600,
         vantorix::DrawerPin::Pin5,
         true,
         {{Kind::Feed, 255}, {Kind::Feed, 255}, {Kind::Feed, 90}, {Kind::Cut, 0}, {Kind::Drawer, 5}}},
        // No cash: the drawer stays shut. No cut: the paper is still fed to the tear bar.
        {vantorix::CutMode::None, 40, vantorix::DrawerPin::Pin2, false, {{Kind::Feed, 40}}},
        {vantorix::CutMode::Full, 0, vantorix::DrawerPin::Never, true, {{Kind::Cut, 0}}},
    };
    const QImage picture = oneBitImage(samplePage(100, 30));
    for (const Case& c : cases) {
        PrinterProfile profile;
        profile.cut = c.cut;
        profile.feedBeforeCut = c.feed;
        profile.drawer = c.drawer;
        EscPosReader reader;
        reader.feed(encodeDocument(picture, profile, {.openDrawer = c.cash}));
        const auto events = reader.events();
        // Requires at least the initialise event, one raster event and the tail, so the indexing
        // below stays in range.
        ASSERT_GE(events.size(), 2u + c.tail.size());
        EXPECT_EQ(events.front().kind, Kind::Initialise);
        EXPECT_EQ(events[1].kind, Kind::Raster);
        // Compares the last tail.size() events with the expected tail, element by element.
        EXPECT_EQ(std::vector<PrinterEvent>(events.end() - qsizetype(c.tail.size()), events.end()), c.tail);
    }
}

TEST(EscPosStream, ThresholdsGreyAtTheMiddleAndLeavesThePaddingBlank) {
    QImage page(10, 4, QImage::Format_ARGB32);
    page.fill(Qt::white);
    page.setPixel(0, 0, qRgb(127, 127, 127)); // darker than the middle: a dot
    page.setPixel(1, 0, qRgb(128, 128, 128)); // not
    page.setPixel(9, 1, qRgb(0, 0, 0));
    page.setPixel(2, 2, qRgba(0, 0, 0, 0)); // transparent is paper
    const QImage bits = oneBitImage(page);
    // One bit per pixel, where index 1 is a dot and 0 is paper.
    EXPECT_EQ(bits.format(), QImage::Format_Mono);
    EXPECT_EQ(bits.pixelIndex(0, 0), 1);
    EXPECT_EQ(bits.pixelIndex(1, 0), 0);
    EXPECT_EQ(bits.pixelIndex(9, 1), 1);
    EXPECT_EQ(bits.pixelIndex(2, 2), 0);
    // Byte 1 of row 1 covers columns 8 to 15, most significant bit first. Only column 9 is black,
    // which gives 0x40, and the bits for columns 10 to 15, past the width of 10, must stay 0.
    EXPECT_EQ(quint8(bits.constScanLine(1)[1]), 0x40) << "bits past the width are never sent as dots";
}

TEST(EscPosStream, APageThatFitsGoesOutDotForDotAndAWiderOneIsLaidOutAgain) {
    const QImage page = samplePage(563, 40);
    // Counts relayout calls, so the test can tell a new layout from a picture passed through.
    int asked = 0;
    const auto relayout = [&](int dots) {
        ++asked;
        return samplePage(dots, 60);
    };
    // 563 dots fit a 576-dot roll, so the page goes out as its own one-bit image and relayout is
    // never asked.
    EXPECT_EQ(pictureForPaper(page, 576, relayout), oneBitImage(page));
    EXPECT_EQ(asked, 0);
    // 384 is narrower than 563, so relayout is asked once for 384 dots and its 384×60 page is
    // used.
    const QImage narrow = pictureForPaper(page, 384, relayout);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(narrow.size(), QSize(384, 60));
    // Without a layout of its own the page is scaled to the roll rather than cut off.
    EXPECT_EQ(pictureForPaper(page, 384, {}).width(), 384);
}

// Each case gives four answers, where nullopt stands for a question with no reply, and the state
// decideStatus must choose from them. The checks after the loop fix which single bytes count as a
// status answer at all.
TEST(PrinterStatusAnswers, DecideTheStateACashierCanActOn) {
    using Answers = std::array<std::optional<quint8>, 4>;
    struct Case {
        Answers answers;
        PrinterState state;
    };
    const std::vector<Case> cases{
        {{0x12, 0x12, 0x12, 0x12}, PrinterState::Ready},
        {{0x12, 0x12, 0x12, 0x1E}, PrinterState::Ready}, // paper near its end still prints
        {{0x1A, 0x32, 0x12, 0x72}, PrinterState::PaperOut},
        {{0x12, std::nullopt, std::nullopt, 0x72}, PrinterState::PaperOut},
        {{0x1A, 0x16, 0x12, 0x12}, PrinterState::CoverOpen},
        {{0x1A, 0x36, 0x12, 0x72}, PrinterState::CoverOpen}, // an open cover also reads as no paper
        {{0x1A, 0x52, 0x08, 0x12}, PrinterState::PrinterError},
        {{0x1A, 0x12, 0x12, 0x12}, PrinterState::Offline},
        {{0x12, std::nullopt, std::nullopt, std::nullopt}, PrinterState::Ready},
    };
    // The expected state is printed as an int on failure, to tell the cases apart.
    for (const Case& c : cases)
        EXPECT_EQ(decideStatus(c.answers), c.state) << int(c.state);
    EXPECT_TRUE(isStatusAnswer(0x12));
    EXPECT_TRUE(isStatusAnswer(0x7E));
    EXPECT_FALSE(isStatusAnswer(0x00));
    EXPECT_FALSE(isStatusAnswer(0x13));
    EXPECT_FALSE(isStatusAnswer(0x92));
}

// Only the state is set, so text() and answered() depend on the state alone.
PrinterStatus statusOf(PrinterState state) {
    PrinterStatus status;
    status.state = state;
    return status;
}

TEST(PrinterStatusAnswers, ReadAsTheFourSentencesOfTheInterface) {
    EXPECT_EQ(statusOf(PrinterState::PaperOut).text(), u"Нет бумаги"_s);
    EXPECT_EQ(statusOf(PrinterState::CoverOpen).text(), u"Открыта крышка"_s);
    EXPECT_EQ(statusOf(PrinterState::Unreachable).text(), u"Принтер не в сети"_s);
    EXPECT_EQ(statusOf(PrinterState::Offline).text(), u"Принтер не в сети"_s);
    EXPECT_EQ(statusOf(PrinterState::NotResponding).text(), u"Принтер не отвечает"_s);
    // Offline and Unreachable share one text, but only Offline counts as answered.
    EXPECT_TRUE(statusOf(PrinterState::Offline).answered());
    EXPECT_FALSE(statusOf(PrinterState::Unreachable).answered());
}

} // namespace
