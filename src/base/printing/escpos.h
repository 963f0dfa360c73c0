#pragma once
// The ESC/POS byte stream of a document: the page as a one-bit raster, then the feed, the cut and the drawer kick.
// Everything is sent as a picture, so Kazakh letters print right whatever code pages the printer carries.

#include "base/settings/printerprofile.h"

#include <QByteArray>
#include <QImage>

#include <functional>

namespace vantorix::printing {

namespace escpos {
inline constexpr char kEsc = 0x1B;
inline constexpr char kGs = 0x1D;
inline constexpr char kDle = 0x10;
inline constexpr char kEot = 0x04;
// Rows of one ESC * line in 24-dot double density.
inline constexpr int kColumnRows = 24;
inline constexpr int kColumnDensity = 33;
// Longest feed of one ESC J command.
inline constexpr int kMaxFeedStep = 255;
} // namespace escpos

// The page as the printer prints it: one bit a dot, set for black, most significant bit leftmost (QImage's
// Format_Mono with white at index 0 and black at index 1). A pixel is black when it is darker than middle grey:
// the documents draw rules and QR modules solid, so only the edges of the antialiased glyphs are decided here.
QImage oneBitImage(const QImage& page);

// The document's picture for a roll `dots` wide. A page that fits goes out dot for dot; a wider one is laid out
// again by `relayout` when the document offers it (so text is drawn at the roll's size, not shrunk), else scaled.
QImage pictureForPaper(const QImage& page, int dots, const std::function<QImage(int dots)>& relayout);

struct EscPosOptions {
    bool openDrawer = false; // kick the drawer after the receipt (a cash payment and a profile that has a drawer)
};

// The whole stream: initialise, the raster in the profile's mode, feed, cut, drawer kick. `picture` is a
// oneBitImage() no wider than the profile's paper.
QByteArray encodeDocument(const QImage& picture, const PrinterProfile& profile, const EscPosOptions& options = {});

// What the raster itself takes: a row of whole bytes per row of the picture.
qint64 rasterBytes(const QImage& picture);

// DLE EOT n, the real-time status query (n from 1 to 4).
QByteArray statusQuery(int n);

// What one answer to DLE EOT says. A valid answer has bit 1 set and bits 0, 4 and 7 clear.
bool isStatusAnswer(quint8 byte);

} // namespace vantorix::printing
