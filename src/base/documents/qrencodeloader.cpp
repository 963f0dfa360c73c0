// The libqrencode functions the QR symbol calls, forwarding to the library opened when the first symbol is encoded
// (see base/common/lazylibrary.h for why). Without the library no symbol can be made: encoding fails with EINVAL,
// the document goes without its QR code as for a text too long to encode, and the reason is on the log.
#include <qrencode.h>

#include "base/common/lazylibrary.h"

#include <QDebug>

#include <cerrno>

namespace {

struct QrencodeFunctions {
    QRcode* (*encodeString)(const char*, int, QRecLevel, QRencodeMode, int) = nullptr;
    void (*free)(QRcode*) = nullptr;
    bool loaded = false;
};

QrencodeFunctions loadFunctions() {
    vantorix::LibraryFunctions library(QStringLiteral(VANTORIX_QRENCODE_LIBRARY));
    QrencodeFunctions functions;
    library.resolve("QRcode_encodeString", functions.encodeString);
    library.resolve("QRcode_free", functions.free);
    functions.loaded = library.complete();
    if (!functions.loaded)
        qWarning().noquote() << library.error();
    return functions;
}

const QrencodeFunctions& qrencode() {
    static const QrencodeFunctions functions = loadFunctions(); // thread-safe once
    return functions;
}

} // namespace

QRcode* QRcode_encodeString(const char* text, int version, QRecLevel level, QRencodeMode hint, int caseSensitive) {
    if (!qrencode().loaded) {
        errno = EINVAL;
        return nullptr;
    }
    return qrencode().encodeString(text, version, level, hint, caseSensitive);
}

void QRcode_free(QRcode* code) {
    if (qrencode().loaded)
        qrencode().free(code);
}
