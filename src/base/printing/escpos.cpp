/*
 * Turns a rendered page into a one-bit picture and wraps it in an ESC/POS byte stream.
 * pictureForPaper fits the page to the roll by relaying it out or scaling it, and oneBitImage
 * thresholds it into packed rows with the leftmost dot in the high bit. encodeDocument then writes
 * an initialise command, the raster as GS v 0 bands or as 24-dot ESC * column lines, the feed and
 * cut, and an optional drawer pulse. The encoders read scan lines as packed bits, so they expect
 * oneBitImage output; rasterBytes sizes that raster, while statusQuery and isStatusAnswer build
 * and check the status exchange.
 */
#include "base/printing/escpos.h"

#include <algorithm>
#include <cstring>

namespace vantorix::printing {

namespace {

// Low byte first, as the two-byte parameters need; e.g. 600 gives 0x58 then 0x02. Bits above 16
// are dropped.
void appendLittle16(QByteArray& out, int value) {
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

// GS v 0 m xL xH yL yH d1...dk, m = 0 (normal size), one band of rows.
void appendRasterBands(QByteArray& out, const QImage& picture, int bandHeight) {
    // Dots per row rounded up to whole bytes, e.g. 577 dots need 73. QImage pads scan lines to 32
    // bits, so only the first rowBytes of each row are sent.
    const int rowBytes = (picture.width() + 7) / 8;
    // A zero or negative band height from the profile still moves on by one row per band; large
    // ones are capped.
    const int band = std::clamp(bandHeight, 1, kMaxBandHeight);
    for (int top = 0; top < picture.height(); top += band) {
        // The last band takes only the rows left, e.g. 250 rows in bands of 96 give 96, 96 and 58.
        const int rows = std::min(band, picture.height() - top);
        out.append(escpos::kGs);
        out.append('v');
        out.append('0');
        out.append(char(0));
        appendLittle16(out, rowBytes);
        appendLittle16(out, rows);
        for (int y = top; y < top + rows; ++y)
            out.append(reinterpret_cast<const char*>(picture.constScanLine(y)), rowBytes);
    }
}

// ESC * 33 nL nH, three bytes a column (top dot in the high bit), then a line feed of 24 dots. The line spacing is
// set to 24 dots first so the lines join without a gap, and set back to the printer's default afterwards.
void appendColumnLines(QByteArray& out, const QImage& picture) {
    const int width = picture.width();
    out.append(escpos::kEsc);
    out.append('3');
    out.append(char(escpos::kColumnRows));
    for (int top = 0; top < picture.height(); top += escpos::kColumnRows) {
        out.append(escpos::kEsc);
        out.append('*');
        out.append(char(escpos::kColumnDensity));
        appendLittle16(out, width);
        const qsizetype start = out.size();
        // The column bytes are built in place at the end of the output, then cleared, because
        // resize leaves the new bytes unset.
        out.resize(start + qsizetype(width) * 3);
        char* columns = out.data() + start;
        std::memset(columns, 0, size_t(width) * 3);
        // When the height is not a multiple of 24, the last line leaves its lower dots blank.
        const int rows = std::min(escpos::kColumnRows, picture.height() - top);
        for (int r = 0; r < rows; ++r) {
            const uchar* line = picture.constScanLine(top + r);
            // Row r goes into byte r / 8 of each three-byte column at bit 7 - r % 8, e.g. row 10
            // sets 0x20 in the second byte.
            const char bit = char(0x80 >> (r % 8));
            char* slot = columns + r / 8;
            for (int x = 0; x < width; ++x)
                if (line[x >> 3] & (0x80 >> (x & 7)))
                    slot[x * 3] = char(slot[x * 3] | bit);
        }
        // Advances by the 24-dot spacing set before the loop.
        out.append('\n');
    }
    out.append(escpos::kEsc);
    out.append('2');
}

void appendFeedAndCut(QByteArray& out, const PrinterProfile& profile) {
    // A feed longer than one ESC J allows is split, e.g. 600 dots go out as 255, 255 and 90; zero
    // or less sends no feed.
    for (int left = profile.feedBeforeCut; left > 0; left -= escpos::kMaxFeedStep) {
        out.append(escpos::kEsc);
        out.append('J');
        out.append(char(std::min(left, escpos::kMaxFeedStep)));
    }
    if (profile.cut == CutMode::None)
        return;
    out.append(escpos::kGs);
    out.append('V');
    // Full sends 0; any other cut mode sends 1.
    out.append(char(profile.cut == CutMode::Full ? 0 : 1));
}

} // namespace

QImage oneBitImage(const QImage& page) {
    // Scan lines are read below as QRgb, so any other format is converted first; ARGB32 is kept so
    // its alpha still decides paper.
    const QImage source = page.format() == QImage::Format_RGB32 || page.format() == QImage::Format_ARGB32
                              ? page
                              : page.convertToFormat(QImage::Format_RGB32);
    QImage bits(source.width(), source.height(), QImage::Format_Mono);
    bits.setColor(0, qRgb(255, 255, 255));
    bits.setColor(1, qRgb(0, 0, 0));
    bits.setDotsPerMeterX(page.dotsPerMeterX());
    bits.setDotsPerMeterY(page.dotsPerMeterY());
    const int width = source.width();
    for (int y = 0; y < source.height(); ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        uchar* out = bits.scanLine(y);
        // The whole scan line, padding included, is cleared, because the loop only sets black
        // bits.
        std::memset(out, 0, size_t(bits.bytesPerLine()));
        for (int x = 0; x < width; ++x) {
            // A transparent pixel is paper.
            if (qAlpha(pixels[x]) >= 128 && qGray(pixels[x]) < 128)
                out[x >> 3] = uchar(out[x >> 3] | (0x80 >> (x & 7)));
        }
    }
    return bits;
}

QImage pictureForPaper(const QImage& page, int dots, const std::function<QImage(int dots)>& relayout) {
    // A page that already fits is only thresholded, never scaled up.
    if (page.width() <= dots)
        return oneBitImage(page);
    if (relayout) {
        const QImage again = relayout(dots);
        // The relaid page is used only when it fits; a null or still-too-wide result falls back to
        // scaling the original.
        if (!again.isNull() && again.width() <= dots)
            return oneBitImage(again);
    }
    // scaledToWidth keeps the aspect ratio, so the height shrinks along with the width.
    return oneBitImage(page.scaledToWidth(dots, Qt::SmoothTransformation));
}

QByteArray encodeDocument(const QImage& picture, const PrinterProfile& profile, const EscPosOptions& options) {
    QByteArray out;
    // The raster plus a little room for the commands, so the output rarely reallocates.
    out.reserve(rasterBytes(picture) + picture.height() / 8 + 64);
    out.append(escpos::kEsc);
    // ESC @ resets the printer to its defaults before anything else.
    out.append('@');
    if (profile.mode == RasterMode::Raster)
        appendRasterBands(out, picture, profile.bandHeight);
    else
        appendColumnLines(out, picture);
    appendFeedAndCut(out, profile);
    if (options.openDrawer && profile.drawer != DrawerPin::Never) {
        // ESC p m t1 t2: pulse on for 50 ms and off for 500 ms (units of 2 ms), the values drawers are made for.
        out.append(escpos::kEsc);
        out.append('p');
        // Pin2 selects m = 0 and any other pin m = 1.
        out.append(char(profile.drawer == DrawerPin::Pin2 ? 0 : 1));
        out.append(char(25));
        out.append(char(250));
    }
    return out;
}

qint64 rasterBytes(const QImage& picture) {
    // e.g. a picture 576 wide and 1000 high takes 72 × 1000 = 72000 bytes.
    return qint64((picture.width() + 7) / 8) * picture.height();
}

QByteArray statusQuery(int n) {
    QByteArray query;
    query.append(escpos::kDle);
    query.append(escpos::kEot);
    // n is sent as a single byte, just as it is given.
    query.append(char(n));
    return query;
}

bool isStatusAnswer(quint8 byte) {
    return (byte & 0x93) == 0x12;
}

} // namespace vantorix::printing
