#include "base/service/httpclient.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "base/model/jsonmapper.h"
#include "base/service/curlloader.h"

#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>

using ordered_json = nlohmann::ordered_json;

namespace {

// A cash core answer is a few megabytes at most; a peer that sends without end must not take the memory with it.
constexpr std::size_t kMaxResponseBytes = 128u * 1024u * 1024u;

struct CurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// Raised inside Send when the request cannot even be put together; ends up as status 0 like a transport failure.
struct RequestError {
    QString message;
};

// Throws RequestError when libcurl cannot be loaded, so the caller gets status 0 with the reason.
void ensureCurlInitialised() {
    QString error;
    if (!vantorix::loadCurlLibrary(&error))
        throw RequestError{error};
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

ordered_json toJson(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return nullptr;
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::SChar:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return value.toLongLong();
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return value.toULongLong();
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    default:
        return value.toString().toStdString();
    }
}

// The body is the caller's JSON object with the parameters laid over it; anything that is not an object cannot
// take members, so it gives way to an empty object like text that is not JSON at all.
std::string buildBody(const QString& requestBody, const vantorix::OrderedDictionary<QVariant>& params) {
    const QByteArray text = requestBody.toUtf8();
    ordered_json body = ordered_json::parse(text.constBegin(), text.constEnd(), nullptr, false);
    if (!body.is_object())
        body = ordered_json::object();
    for (const auto& [name, value] : params)
        body[name.toStdString()] = toJson(value);
    // The wire model's own text form: pure ASCII with \u escapes and its spelling of numbers, as every body has.
    const QByteArray wireText = vantorix::json::dump(body, true);
    return std::string(wireText.constData(), static_cast<std::size_t>(wireText.size()));
}

bool isSafeHeaderText(const QString& text) {
    for (QChar c : text)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0))
            return false;
    return true;
}

struct Transfer {
    std::string body;
    QList<QPair<QString, QString>> headers;
    QString reason;
    bool tooLarge = false;
    bool responseTimedOut = false;
    bool abortedByCaller = false;
    int responseTimeout = 0;
    std::chrono::steady_clock::time_point start;
    CURL* handle = nullptr;
    const TMyHTTPClient::TReceiveDataCallback* progress = nullptr;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (transfer->body.size() + bytes > kMaxResponseBytes) {
        transfer->tooLarge = true;
        return 0;
    }
    transfer->body.append(data, bytes);
    return bytes;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    const QString line = QString::fromUtf8(data, static_cast<qsizetype>(bytes)).trimmed();
    if (line.startsWith(QLatin1String("HTTP/"))) {
        // A new status line starts a new header block (after "100 Continue", say); only the last one counts.
        transfer->headers.clear();
        const QStringList parts = line.split(QLatin1Char(' '));
        transfer->reason = parts.size() > 2 ? parts.mid(2).join(QLatin1Char(' ')) : QString();
        return bytes;
    }
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    if (colon > 0)
        transfer->headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    return bytes;
}

int onProgress(void* user, curl_off_t downloadTotal, curl_off_t downloadNow, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(user);
    if (transfer->responseTimeout > 0) {
        curl_off_t connectedAfter = 0;
        curl_off_t handshakeDoneAfter = 0;
        curl_easy_getinfo(transfer->handle, CURLINFO_CONNECT_TIME_T, &connectedAfter);
        curl_easy_getinfo(transfer->handle, CURLINFO_APPCONNECT_TIME_T, &handshakeDoneAfter);
        const curl_off_t connected = std::max(connectedAfter, handshakeDoneAfter);
        if (connected > 0) {
            const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(
                                     std::chrono::steady_clock::now() - transfer->start)
                                     .count();
            if (elapsed - connected > static_cast<curl_off_t>(transfer->responseTimeout) * 1000) {
                transfer->responseTimedOut = true;
                return 1;
            }
        }
    }
    if (transfer->progress && *transfer->progress) {
        bool abort = false;
        (*transfer->progress)(static_cast<qint64>(downloadTotal), static_cast<qint64>(downloadNow), abort);
        if (abort) {
            transfer->abortedByCaller = true;
            return 1;
        }
    }
    return 0;
}

const char* methodName(THTTPRequestMethod method) {
    switch (method) {
    case rmGET:
        return "GET";
    case rmPOST:
        return "POST";
    case rmPUT:
        return "PUT";
    case rmDELETE:
        return "DELETE";
    case rmPATCH:
        return "PATCH";
    }
    return "POST";
}

} // namespace

namespace vantorix {

QString normalizedPublicKeyPin(const QString& pin) {
    QString text = pin.trimmed();
    if (text.startsWith(QLatin1String("sha256//"), Qt::CaseInsensitive))
        text = text.mid(8);
    QByteArray digest;
    QString hex = text;
    hex.remove(QLatin1Char(':'));
    static const QRegularExpression kHex(QStringLiteral("^[0-9A-Fa-f]{64}$"));
    if (kHex.match(hex).hasMatch()) {
        digest = QByteArray::fromHex(hex.toLatin1());
    } else {
        auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return {};
        digest = *decoded;
    }
    if (digest.size() != 32)
        return {};
    return QStringLiteral("sha256//") + QString::fromLatin1(digest.toBase64());
}

} // namespace vantorix

TMyHTTPClient::TMyHTTPClient(const QString& aURL, THTTPRequestMethod aMethod) : Method(aMethod), URL(aURL) {}

TMyHTTPClient::~TMyHTTPClient() = default;

void TMyHTTPClient::setTlsTrust(const QString& trustedCertificateFile, const QString& pinnedPublicKey) {
    m_trustedCertificateFile = trustedCertificateFile.trimmed();
    m_pinnedPublicKey = pinnedPublicKey.trimmed();
}

TCustomHTTPResponse TMyHTTPClient::Send(const QString& aURL, const TReceiveDataCallback& aReceiveDataCallback) {
    TCustomHTTPResponse response;
    Send(response, aURL, aReceiveDataCallback);
    return response;
}

namespace {

using HeaderList = std::unique_ptr<curl_slist, CurlDeleter>;

void appendHeader(HeaderList& list, const std::string& line) {
    curl_slist* grown = curl_slist_append(list.get(), line.c_str());
    if (!grown)
        throw RequestError{QStringLiteral("Out of memory while preparing the request")};
    (void)list.release();
    list.reset(grown);
}

// Our own headers first; a caller's header of the same name takes their place.
HeaderList requestHeaderList(const vantorix::OrderedDictionary<QString>& headers) {
    HeaderList list;
    const std::pair<const char*, const char*> ownHeaders[] = {{"Content-Type", "application/json"},
                                                              {"Accept", "application/json"}};
    for (const auto& [name, value] : ownHeaders)
        if (!headers.contains(QLatin1String(name)))
            appendHeader(list, std::string(name) + ": " + value);
    for (const auto& [name, value] : headers) {
        // A line break in a header (a token read from the settings file, say) would let it add headers of its own
        // or split the request.
        if (name.isEmpty() || name.contains(QLatin1Char(':')) || !isSafeHeaderText(name) || !isSafeHeaderText(value))
            throw RequestError{QStringLiteral("Request header \"%1\" is not a valid header").arg(name)};
        appendHeader(list, (name + QStringLiteral(": ") + value).toStdString());
    }
    // Without this curl holds larger bodies back for a "100 Continue" the peer may never send.
    appendHeader(list, "Expect:");
    return list;
}

// The texts curl keeps pointers to while the transfer runs.
struct TrustTexts {
    std::string caFile;
    std::string pin;
};

// Certificates are checked against the system's roots; a local cash core with its own certificate is trusted only
// through the settings (its certificate or CA file, or the pin of its public key).
void applyTrust(CURL* curl, const QString& certificateFile, const QString& pinnedKey, TrustTexts& kept) {
    curl_easy_setopt(curl, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!certificateFile.isEmpty()) {
        const QFileInfo info(certificateFile);
        if (!info.isFile() || !info.isReadable())
            throw RequestError{QStringLiteral("Trusted certificate file %1 cannot be read").arg(certificateFile)};
        kept.caFile = QFile::encodeName(info.absoluteFilePath()).toStdString();
        curl_easy_setopt(curl, CURLOPT_CAINFO, kept.caFile.c_str());
    }
    if (pinnedKey.isEmpty())
        return;
    const QString normalized = vantorix::normalizedPublicKeyPin(pinnedKey);
    if (normalized.isEmpty())
        throw RequestError{QStringLiteral("Pinned public key %1 is not a SHA-256 digest").arg(pinnedKey)};
    kept.pin = normalized.toStdString();
    curl_easy_setopt(curl, CURLOPT_PINNEDPUBLICKEY, kept.pin.c_str());
    if (kept.caFile.empty()) {
        // The pinned key alone identifies the server, which lets a self-signed certificate through.
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 0L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 0L);
    }
}

// Why a transfer failed, in the words the call log and the dialogs show.
QString failureText(const Transfer& transfer, const char* errorText, CURLcode result, int responseTimeout) {
    if (transfer.responseTimedOut)
        return QStringLiteral("Operation timed out after %1 milliseconds waiting for the response")
            .arg(responseTimeout);
    if (transfer.tooLarge)
        return QStringLiteral("Response larger than %1 bytes").arg(kMaxResponseBytes);
    if (transfer.abortedByCaller)
        return QStringLiteral("Request cancelled");
    return QString::fromUtf8(errorText[0] ? errorText : curl_easy_strerror(result)).trimmed();
}

} // namespace

void TMyHTTPClient::Send(TCustomHTTPResponse& aResponse, const QString& aURL,
                         const TReceiveDataCallback& aReceiveDataCallback) {
    aResponse.Headers.clear();
    m_sentBodyBytes = 0;
    if (!aURL.isEmpty())
        URL = aURL;

    auto fail = [&aResponse](const QString& message) {
        aResponse.Status_Code = 0;
        aResponse.Status_Text = message;
        aResponse.Headers.clear();
        aResponse.Response_Body = QStringLiteral("{}");
    };

    try {
        ensureCurlInitialised();
        std::unique_ptr<CURL, CurlDeleter> handle(curl_easy_init());
        if (!handle)
            throw RequestError{QStringLiteral("Out of memory while preparing the request")};
        CURL* curl = handle.get();

        const std::string url = URL.toStdString();
        const std::string body = buildBody(RequestBody, RequestParams);
        m_sentBodyBytes = static_cast<qint64>(body.size());

        const HeaderList headerList = requestHeaderList(RequestHeaders);

        char errorText[CURL_ERROR_SIZE] = {};
        Transfer transfer;
        transfer.handle = curl;
        transfer.responseTimeout = m_responseTimeout;
        transfer.progress = &aReceiveDataCallback;

        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        // Only the cash core's own schemes: an address from the settings file must not reach files or other
        // protocols, and no redirect is followed.
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
        // The program takes no configuration from the environment, proxies included.
        curl_easy_setopt(curl, CURLOPT_PROXY, "");
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList.get());
        if (Method == rmGET) {
            curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        } else {
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
            if (Method != rmPOST)
                curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, methodName(Method));
        }

        if (m_connectionTimeout > 0)
            curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(m_connectionTimeout));
        if (m_connectionTimeout > 0 && m_responseTimeout > 0)
            curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(m_connectionTimeout + m_responseTimeout));
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &onProgress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &onBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &onHeader);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);

        TrustTexts trust;
        applyTrust(curl, m_trustedCertificateFile, m_pinnedPublicKey, trust);

        transfer.start = std::chrono::steady_clock::now();
        const CURLcode result = curl_easy_perform(curl);
        if (result != CURLE_OK) {
            fail(failureText(transfer, errorText, result, m_responseTimeout));
            return;
        }
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        aResponse.Status_Code = static_cast<qint32>(status);
        aResponse.Status_Text = transfer.reason;
        aResponse.Headers = std::move(transfer.headers);
        aResponse.Response_Body = QString::fromUtf8(transfer.body.data(), static_cast<qsizetype>(transfer.body.size()));
    } catch (const RequestError& error) {
        fail(error.message);
    } catch (const std::exception& error) {
        fail(QString::fromLocal8Bit(error.what()));
    }
}
