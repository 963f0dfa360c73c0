#include "base/documents/qrsymbol.h"

#include <qrencode.h>

#include <algorithm>
#include <memory>

namespace vantorix::documents {

namespace {
// Readers ask for four light modules around the symbol. Larger modules matter more to a phone camera than a wide
// quiet zone on an otherwise white receipt, so the module size is chosen first and keeps one module of margin.
constexpr int kPreferredQuiet = 4;
constexpr int kMinimalQuiet = 1;
} // namespace

std::optional<QrSymbol> QrSymbol::encode(const QString& text) {
    if (text.isEmpty())
        return std::nullopt;
    const QByteArray utf8 = text.toUtf8();
    // Mode hint 8-bit with case sensitivity lets the encoder pick numeric, alphanumeric or byte segments itself.
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString(utf8.constData(), 0, QR_ECLEVEL_L, QR_MODE_8, 1), &QRcode_free);
    if (!code)
        return std::nullopt;
    QrSymbol symbol;
    symbol.m_size = code->width;
    symbol.m_bits.resize(qsizetype(code->width) * code->width);
    for (int i = 0; i < code->width * code->width; ++i)
        symbol.m_bits[i] = char(code->data[i] & 1);
    return symbol;
}

QRect QrSymbol::placement(const QRect& area) const {
    const int side = std::min(area.width(), area.height());
    int module = side / (m_size + 2 * kMinimalQuiet);
    if (module < 1)
        module = std::max(1, side / m_size);
    const int extent = module * m_size;
    const int margin = std::max(0, std::min((side - extent) / 2, kPreferredQuiet * module));
    return {area.right() + 1 - margin - extent, area.top() + margin, extent, extent};
}

QImage QrSymbol::moduleImage() const {
    QImage image(m_size, m_size, QImage::Format_Mono);
    image.setColor(0, qRgb(255, 255, 255));
    image.setColor(1, qRgb(0, 0, 0));
    for (int y = 0; y < m_size; ++y)
        for (int x = 0; x < m_size; ++x)
            image.setPixel(x, y, dark(x, y) ? 1 : 0);
    return image;
}

} // namespace vantorix::documents
