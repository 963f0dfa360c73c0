#pragma once
// One blocking HTTP request to the cash core, made on a worker thread and never on the UI thread.
//
//     TMyHTTPClient client(Settings->URL() + "GetKKMList", rmPOST);
//     client.RequestBody = QStringLiteral("{}");
//     client.RequestParams.insert(QStringLiteral("pin"), snapshot.pinCode);
//     client.RequestHeaders.insert(QStringLiteral("Authorization"), "Bearer " + snapshot.bearerToken);
//     client.setTlsTrust(snapshot.trustedCertificateFile, snapshot.pinnedPublicKey);
//     TCustomHTTPResponse response = client.Send();
//
// A transfer that fails (nothing listening, time-out, certificate not trusted) never throws: it comes back as
// Status_Code 0, the reason in Status_Text and "{}" as body. Any HTTP status is returned as the server sent it.
// The caller owns the client (one per request; nothing is shared between requests).

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>
#include <utility>
#include <vector>

namespace vantorix {

// A small dictionary that keeps the order of first insertion, so that merged body members and headers go out in
// the order the caller added them. Inserting an existing key replaces its value in place.
template <typename Value> class OrderedDictionary {
public:
    using Item = std::pair<QString, Value>;

    void insert(const QString& key, const Value& value) {
        for (Item& item : m_items) {
            if (item.first == key) {
                item.second = value;
                return;
            }
        }
        m_items.emplace_back(key, value);
    }
    bool contains(const QString& key) const {
        for (const Item& item : m_items)
            if (item.first == key)
                return true;
        return false;
    }
    Value value(const QString& key, const Value& fallback = Value()) const {
        for (const Item& item : m_items)
            if (item.first == key)
                return item.second;
        return fallback;
    }
    void clear() { m_items.clear(); }
    qsizetype size() const { return static_cast<qsizetype>(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::vector<Item> m_items;
};

} // namespace vantorix

enum THTTPRequestMethod { rmGET, rmPOST, rmPUT, rmDELETE, rmPATCH };

struct TCustomHTTPResponse {
    qint32 Status_Code = 0;
    QString Status_Text;
    QList<QPair<QString, QString>> Headers;
    QString Response_Body;
};

class TMyHTTPClient {
public:
    // Download progress: content length (0 while unknown), bytes received so far; setting abort cancels the
    // request, which then fails with status 0.
    using TReceiveDataCallback = std::function<void(qint64 contentLength, qint64 readCount, bool& abort)>;

    explicit TMyHTTPClient(const QString& aURL = {}, THTTPRequestMethod aMethod = rmPOST);
    ~TMyHTTPClient();
    TMyHTTPClient(const TMyHTTPClient&) = delete;
    TMyHTTPClient& operator=(const TMyHTTPClient&) = delete;

    THTTPRequestMethod Method = rmPOST;
    QString URL;
    vantorix::OrderedDictionary<QString> RequestHeaders;
    // Merged into the body object as top-level members: a text becomes a JSON string, a number a JSON number,
    // a bool a JSON boolean; a member of the same name is replaced.
    vantorix::OrderedDictionary<QVariant> RequestParams;
    QString RequestBody;

    int ConnectionTimeout() const { return m_connectionTimeout; }
    void setConnectionTimeout(int milliseconds) { m_connectionTimeout = milliseconds; }
    int ResponseTimeout() const { return m_responseTimeout; }
    void setResponseTimeout(int milliseconds) { m_responseTimeout = milliseconds; }

    // Besides the system's trusted roots, also trust this PEM certificate or CA (empty: system roots only), and/or
    // accept exactly the server whose public key has this SHA-256 ("sha256//<base64>", bare base64, or hex with or
    // without colons). With a pin alone a self-signed certificate is accepted when its key matches.
    void setTlsTrust(const QString& trustedCertificateFile, const QString& pinnedPublicKey);

    // aURL, if not empty, replaces URL. Blocks until the response is read or the transfer failed.
    TCustomHTTPResponse Send(const QString& aURL = {}, const TReceiveDataCallback& aReceiveDataCallback = {});
    void Send(TCustomHTTPResponse& aResponse, const QString& aURL = {},
              const TReceiveDataCallback& aReceiveDataCallback = {});

    // Size of the body the last Send put together (parameters merged in); 0 before any, or when it could not be.
    qint64 sentBodyBytes() const { return m_sentBodyBytes; }

private:
    int m_connectionTimeout = 5000;
    int m_responseTimeout = 20000;
    QString m_trustedCertificateFile;
    QString m_pinnedPublicKey;
    qint64 m_sentBodyBytes = 0;
};

namespace vantorix {

// The curl form "sha256//<base64>" of a public-key pin given in any of the accepted spellings; empty if the text is
// not a SHA-256 digest in one of them.
QString normalizedPublicKeyPin(const QString& pin);

} // namespace vantorix
