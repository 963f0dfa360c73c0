#pragma once
// Helpers shared by the document tests: fixtures, reading back exported bitmaps and decoding their QR codes.

#include "base/model/jsonmapper.h"
#include "support/paths.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <optional>
#include <stdexcept>
#include <string>

namespace vantorix::test {

// A cash core answer from tests/data/documents.
inline vantorix::json::Json documentFixture(const char* name) {
    QFile file(QDir(testDataDir()).filePath(QStringLiteral("documents/") + QLatin1String(name)));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("missing fixture ") + name);
    return vantorix::json::parse(file.readAll());
}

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
