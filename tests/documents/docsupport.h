#pragma once
// Helpers shared by the document tests: reading back exported bitmaps and decoding their QR codes.

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <optional>

namespace vantorix::test {

struct BmpHeader {
    int bitsPerPixel = 0;
    int width = 0;
    int height = 0;
    int dotsPerMeterX = 0;
    int dotsPerMeterY = 0;
};

inline std::optional<BmpHeader> readBmpHeader(const QByteArray& file) {
    if (file.size() < 54 || !file.startsWith("BM"))
        return std::nullopt;
    auto le32 = [&](int offset) {
        return qint32(quint8(file[offset]) | quint8(file[offset + 1]) << 8 | quint8(file[offset + 2]) << 16 |
                      quint32(quint8(file[offset + 3])) << 24);
    };
    auto le16 = [&](int offset) { return int(quint8(file[offset]) | quint8(file[offset + 1]) << 8); };
    return BmpHeader{le16(28), le32(18), le32(22), le32(38), le32(42)};
}

// The text of the QR codes `zbarimg` finds in an image file, or nullopt when the reader is not installed.
inline std::optional<QString> decodeQr(const QString& imageFile) {
    const QString reader = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (reader.isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(reader, {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sbinary"), imageFile});
    process.waitForFinished(60000);
    QByteArray out = process.readAllStandardOutput();
    if (out.endsWith('\n'))
        out.chop(1);
    return QString::fromUtf8(out);
}

} // namespace vantorix::test
