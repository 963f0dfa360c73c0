#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include <optional>

namespace vantorix::documents {

// A QR symbol as a square of dark/light modules, encoded at error correction level L in the automatic mode.
class QrSymbol {
public:
    // Empty when the text cannot be encoded (too long for any version, or empty).
    static std::optional<QrSymbol> encode(const QString& text);

    int modules() const { return m_size; }
    bool dark(int x, int y) const { return m_bits.at(y * m_size + x) != 0; }

    // Where the symbol goes inside `area` (device pixels) when every module must cover the same whole number of
    // pixels: the largest such size that still leaves a quiet zone, right-aligned as the receipt wants it.
    QRect placement(const QRect& area) const;
    // One-bit image of the symbol with one pixel per module, for drawing with integer scaling.
    QImage moduleImage() const;

private:
    int m_size = 0;
    QByteArray m_bits;
};

} // namespace vantorix::documents
