// The HTTP client against real servers on loopback: plain and TLS, answers of every kind, failures of transport.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include "base/model/jsonmapper.h"
#include "base/service/httpclient.h"
#include "support/acceptloop.h"

namespace {

using ordered_json = nlohmann::ordered_json;

// What the server saw of the last request.
struct Seen {
    // Filled by the POST handler from the latest request; a header that was not sent leaves its
    // field empty.
    std::string method;
    std::string path;
    std::string body;
    std::string contentType;
    std::string accept;
    std::string authorization;
    // The header cases in TransportFailure put an X-Injected line inside a header value or a
    // header name; this field would be set only if that text reached the server as a header of its
    // own.
    std::string injected;
    // Counts every POST since the server started, so zero proves that no request reached the
    // handler, which the transport failure and TLS refusal tests check.
    int requests = 0;
};

// An httplib server on a free loopback port, listening before the constructor returns, stopped by the destructor.
template <typename ServerType> class LocalServer {
public:
    // Arguments go straight to the httplib server, so the TLS fixture passes its certificate and
    // key paths here. The handler is registered before binding so that no request can arrive
    // unhandled, and the accept loop runs on m_thread until the destructor stops it.
    template <typename... Args> explicit LocalServer(Args&&... args) : m_server(std::forward<Args>(args)...) {
        // Matches every path. The record is written under the mutex because the handler runs on
        // the server's thread while the test reads it through seen().
        m_server.Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
            {
                std::lock_guard lock(m_mutex);
                m_seen.method = request.method;
                m_seen.path = request.path;
                m_seen.body = request.body;
                m_seen.contentType = request.get_header_value("Content-Type");
                m_seen.accept = request.get_header_value("Accept");
                m_seen.authorization = request.get_header_value("Authorization");
                m_seen.injected = request.get_header_value("X-Injected");
                ++m_seen.requests;
            }
            // The lock is already released here, so a slow custom handler, such as the one in the
            // timeout test, never blocks seen(). Without a handler the answer is the success body
            // that the tests compare against.
            if (m_handler)
                m_handler(request, response);
            else
                response.set_content(R"({"response_code":0})", "application/json");
        });
        // Binds a free port on loopback only; a failure leaves a value that valid() rejects, since
        // valid() requires a port above zero.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = vantorix::test::startAcceptLoop(m_server);
    }
    ~LocalServer() {
        // Stop comes first because it ends the accept loop, which lets join return; joining first
        // would wait for ever.
        m_server.stop();
        m_thread.join();
    }
    // Set this before the client sends, because the server thread reads m_handler without taking
    // the mutex.
    void onPost(std::function<void(const httplib::Request&, httplib::Response&)> handler) {
        m_handler = std::move(handler);
    }
    QString url(const char* scheme, const char* method) const {
        return QStringLiteral("%1://127.0.0.1:%2/%3").arg(QLatin1String(scheme)).arg(m_port).arg(QLatin1String(method));
    }
    bool valid() const { return m_port > 0 && m_server.is_valid(); }
    // Returns a copy taken under the lock, so the caller can inspect it while the server keeps
    // running.
    Seen seen() const {
        std::lock_guard lock(m_mutex);
        return m_seen;
    }

private:
    ServerType m_server;
    int m_port = -1;
    std::thread m_thread;
    std::function<void(const httplib::Request&, httplib::Response&)> m_handler;
    mutable std::mutex m_mutex;
    Seen m_seen;
};

// Each test gets its own server on a new port, built before SetUp runs; SetUp stops the test at
// once if binding failed.
class HttpClientTest : public ::testing::Test {
protected:
    LocalServer<httplib::Server> server;
    void SetUp() override { ASSERT_TRUE(server.valid()); }
};

// Parsing into ordered_json makes comparisons sensitive to key order; invalid text throws, which
// fails the test.
ordered_json parsed(const std::string& text) {
    return ordered_json::parse(text);
}

// One parameter and one extra header over a "{}" body: the client must turn the body into
// {"pin":"1234"}, set the JSON Content-Type and Accept headers itself, and pass the Authorization
// header through unchanged.
TEST_F(HttpClientTest, PostsJsonWithHeadersAndReturnsTheAnswer) {
    TMyHTTPClient client(server.url("http", "GetKKMList"), rmPOST);
    client.RequestBody = QStringLiteral("{}");
    client.RequestParams.insert(QStringLiteral("pin"), QStringLiteral("1234"));
    client.RequestHeaders.insert(QStringLiteral("Authorization"), QStringLiteral("Bearer abcd"));
    const TCustomHTTPResponse response = client.Send();

    EXPECT_EQ(response.Status_Code, 200);
    EXPECT_EQ(response.Status_Text, QStringLiteral("OK"));
    EXPECT_EQ(response.Response_Body, QStringLiteral(R"({"response_code":0})"));
    const Seen seen = server.seen();
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.path, "/GetKKMList");
    EXPECT_EQ(seen.contentType, "application/json");
    EXPECT_EQ(seen.accept, "application/json");
    EXPECT_EQ(seen.authorization, "Bearer abcd");
    EXPECT_EQ(parsed(seen.body), parsed(R"({"pin":"1234"})"));
}

TEST_F(HttpClientTest, ErrorStatusComesBackUnchangedWithEveryHeader) {
    // The body mixes a newline with non-ASCII UTF-8 bytes, so an exact match shows that the client
    // neither reformats the JSON nor decodes it as anything but UTF-8.
    const std::string body = "{\"response_code\": 19,\n \"response_data\": {\"note\": \"\xd0\x91\xd0\x94\"}}";
    server.onPost([&body](const httplib::Request&, httplib::Response& response) {
        response.status = 500;
        response.set_header("X-Trace", "first");
        response.set_header("X-Other", "second");
        response.set_content(body, "application/json");
    });
    TMyHTTPClient client(server.url("http", "SaveKKM"));
    const TCustomHTTPResponse response = client.Send();

    // A 500 is not turned into a transport failure: status, reason phrase, body and headers all
    // arrive as the server sent them.
    EXPECT_EQ(response.Status_Code, 500);
    EXPECT_EQ(response.Status_Text, QStringLiteral("Internal Server Error"));
    EXPECT_EQ(response.Response_Body, QString::fromUtf8(body.data(), body.size()));
    // Headers holds name and value pairs, so each check needs both the name and the value to match
    // exactly.
    const QPair<QString, QString> trace{QStringLiteral("X-Trace"), QStringLiteral("first")};
    const QPair<QString, QString> other{QStringLiteral("X-Other"), QStringLiteral("second")};
    EXPECT_TRUE(response.Headers.contains(trace));
    EXPECT_TRUE(response.Headers.contains(other));
    EXPECT_TRUE(response.Headers.contains(
        QPair<QString, QString>{QStringLiteral("Content-Type"), QStringLiteral("application/json")}));
}

// One row of the merge table: the body text set on the client, the parameters inserted in order,
// and the JSON that the server must receive.
struct MergeCase {
    const char* name;
    QString requestBody;
    std::vector<std::pair<QString, QVariant>> params;
    const char* expectedBody;
};

class BodyMerge : public HttpClientTest, public ::testing::WithParamInterface<MergeCase> {};

// Each parameter is laid over the request body before sending; the two checks below compare first
// the JSON structure and then the exact bytes.
TEST_P(BodyMerge, ParametersAreLaidOverTheBody) {
    TMyHTTPClient client(server.url("http", "Method"));
    client.RequestBody = GetParam().requestBody;
    for (const auto& [name, value] : GetParam().params)
        client.RequestParams.insert(name, value);
    ASSERT_EQ(client.Send().Status_Code, 200);
    const std::string sent = server.seen().body;
    // Keys in order and kinds exactly: ordered_json compares both.
    EXPECT_EQ(parsed(sent), parsed(GetParam().expectedBody)) << sent;
    // Byte for byte the wire model's text form (pure ASCII, its number spelling), as every other body the cash
    // core receives.
    EXPECT_EQ(QByteArray::fromStdString(sent), vantorix::json::dump(parsed(GetParam().expectedBody), true));
}

const QString kPin = QStringLiteral("pin");

// The body must be a JSON object for its members to survive: empty, unparsable and array text all
// give just the parameters. A parameter with an existing name keeps that member's place, so
// {"pin":"old","id":1} with pin=new gives {"pin":"new","id":1}. Variant kinds carry through: the
// int 42 is sent as a number and the string "42" is quoted. The last lambda names each instance
// after its name field.
INSTANTIATE_TEST_SUITE_P(
    Cases, BodyMerge,
    ::testing::Values(
        MergeCase{"EmptyBodyTakesOnlyThePin", QString(), {{kPin, QStringLiteral("0000")}}, R"({"pin":"0000"})"},
        MergeCase{"MembersKeptAndPinAppended",
                  QStringLiteral(R"({"kkm_id": 3})"),
                  {{kPin, QStringLiteral("1234")}},
                  R"({"kkm_id":3,"pin":"1234"})"},
        MergeCase{"SameNameReplacedInPlace",
                  QStringLiteral(R"({"pin":"old","id":1})"),
                  {{kPin, QStringLiteral("new")}},
                  R"({"pin":"new","id":1})"},
        MergeCase{"TextThatIsNotJsonSendsOnlyParameters",
                  QStringLiteral("{not json"),
                  {{kPin, QStringLiteral("1")}},
                  R"({"pin":"1"})"},
        MergeCase{
            "ArrayIsNoObjectToMergeInto", QStringLiteral("[1,2]"), {{kPin, QStringLiteral("1")}}, R"({"pin":"1"})"},
        MergeCase{"KindsOfValues",
                  QStringLiteral("{}"),
                  {{QStringLiteral("n"), 42},
                   {QStringLiteral("d"), 2.5},
                   {QStringLiteral("b"), true},
                   {QStringLiteral("s"), QStringLiteral("42")}},
                  R"({"n":42,"d":2.5,"b":true,"s":"42"})"},
        MergeCase{"CyrillicTravelsEscaped",
                  QStringLiteral(R"({"name":"Касса ₸"})"),
                  {{QStringLiteral("uid"), QStringLiteral("ОФД")}},
                  R"({"name":"Касса ₸","uid":"ОФД"})"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Listening on port zero lets the system choose a free port. Closing the probe again leaves that
// port with no listener, so a connection to it is refused.
QString freeLoopbackPortUrl() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1/GetKKMList").arg(port);
}

// Each case alters a client that otherwise targets the live fixture server, so any request that
// slipped through would be counted there.
struct FailureCase {
    const char* name;
    std::function<void(TMyHTTPClient&)> prepare;
};

class TransportFailure : public HttpClientTest, public ::testing::WithParamInterface<FailureCase> {};

// Whatever the failure, the client reports status 0, a non-empty reason, the body "{}" and no
// headers, and the server must have seen no request at all.
TEST_P(TransportFailure, IsStatusZeroWithAMessageAndAnEmptyObject) {
    TMyHTTPClient client(server.url("http", "GetKKMList"));
    GetParam().prepare(client);
    const TCustomHTTPResponse response = client.Send();
    EXPECT_EQ(response.Status_Code, 0);
    EXPECT_FALSE(response.Status_Text.isEmpty());
    EXPECT_EQ(response.Response_Body, QStringLiteral("{}"));
    EXPECT_TRUE(response.Headers.isEmpty());
    EXPECT_EQ(server.seen().requests, 0) << "nothing may reach the server";
}

// Addresses under .invalid never resolve. The two header cases keep the fixture's URL, so a zero
// request count shows that the client refused the CR LF in a value and the colon in a name before
// any request reached the server.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransportFailure,
    ::testing::Values(
        FailureCase{"NothingListening", [](TMyHTTPClient& c) { c.URL = freeLoopbackPortUrl(); }},
        FailureCase{"UnknownHost", [](TMyHTTPClient& c) { c.URL = QStringLiteral("http://no-such-host.invalid/x"); }},
        FailureCase{"FileSchemeRefused", [](TMyHTTPClient& c) { c.URL = QStringLiteral("file:///etc/hostname"); }},
        FailureCase{"LineBreakInHeaderValue",
                    [](TMyHTTPClient& c) {
                        c.RequestHeaders.insert(QStringLiteral("Authorization"),
                                                QStringLiteral("Bearer x\r\nX-Injected: yes"));
                    }},
        FailureCase{
            "ColonInHeaderName",
            [](TMyHTTPClient& c) { c.RequestHeaders.insert(QStringLiteral("X-Injected: yes"), QStringLiteral("b")); }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Setting abort in the progress callback ends the transfer; the result is then shaped like a
// transport failure, with status 0 and the body "{}".
TEST_F(HttpClientTest, ProgressCallbackCanCancel) {
    TMyHTTPClient client(server.url("http", "GetKKMList"));
    bool called = false;
    const TCustomHTTPResponse response = client.Send({}, [&called](qint64, qint64, bool& abort) {
        called = true;
        abort = true;
    });
    EXPECT_TRUE(called);
    EXPECT_EQ(response.Status_Code, 0);
    EXPECT_EQ(response.Response_Body, QStringLiteral("{}"));
}

// The handler blocks for up to 30 seconds unless released, far beyond the timeout of 300 set on
// the client.
TEST_F(HttpClientTest, ServerThatNeverAnswersRunsIntoTheResponseTimeOut) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // The lambda holds a copy of the shared_future because std::function needs a copyable
    // callable, and the promise itself cannot be copied.
    server.onPost([released](const httplib::Request&, httplib::Response& response) {
        released.wait_for(std::chrono::seconds(30));
        response.set_content("{}", "application/json");
    });
    TMyHTTPClient client(server.url("http", "TradeOperation"));
    client.setResponseTimeout(300);
    const TCustomHTTPResponse response = client.Send();
    // Releasing only after Send returns keeps the handler blocked for the whole timeout, then lets
    // it finish so that the server's destructor does not wait out the 30 seconds.
    release.set_value();
    EXPECT_EQ(response.Status_Code, 0);
    EXPECT_TRUE(response.Status_Text.contains(QStringLiteral("timed out"))) << response.Status_Text.toStdString();
    EXPECT_EQ(response.Response_Body, QStringLiteral("{}"));
}

// Port 1 is the creation address; the test passes only if Send uses the address it is given and
// stores it back into URL.
TEST_F(HttpClientTest, SendWithAddressReplacesTheOneGivenAtCreation) {
    TMyHTTPClient client(QStringLiteral("http://127.0.0.1:1/Wrong"));
    const TCustomHTTPResponse response = client.Send(server.url("http", "GetVersionInfo"));
    EXPECT_EQ(response.Status_Code, 200);
    EXPECT_EQ(server.seen().path, "/GetVersionInfo");
    EXPECT_EQ(client.URL, server.url("http", "GetVersionInfo"));
}

// --- TLS ---------------------------------------------------------------------------------------------------------

// Runs the openssl tool and returns its standard output; empty if it failed.
QByteArray runOpenSsl(const QStringList& arguments, const QByteArray& input = {}) {
    // Input goes to the tool's standard input, and the channel is closed so the tool sees end of
    // input. A start failure, a waitForFinished timeout or a nonzero exit code all return an empty
    // array.
    QProcess process;
    process.start(QStringLiteral("openssl"), arguments);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished() || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

// A self-signed certificate for 127.0.0.1, made once for the suite, and the SHA-256 of its public key.
class HttpsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_dir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(s_dir->isValid());
        s_cert = s_dir->filePath(QStringLiteral("cert.pem"));
        s_key = s_dir->filePath(QStringLiteral("key.pem"));
        // The IP subjectAltName is what lets a verifying client match the certificate to the
        // address 127.0.0.1.
        runOpenSsl({QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                    QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"),
                    QStringLiteral("-nodes"), QStringLiteral("-keyout"), s_key, QStringLiteral("-out"), s_cert,
                    QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                    QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                    QStringLiteral("subjectAltName=IP:127.0.0.1")});
        // The public key is extracted as PEM, converted by the second call to a DER
        // SubjectPublicKeyInfo, and hashed; the pin cases encode this digest in several forms.
        const QByteArray publicKeyPem = runOpenSsl({QStringLiteral("x509"), QStringLiteral("-in"), s_cert,
                                                    QStringLiteral("-pubkey"), QStringLiteral("-noout")});
        const QByteArray publicKeyDer = runOpenSsl(
            {QStringLiteral("pkey"), QStringLiteral("-pubin"), QStringLiteral("-outform"), QStringLiteral("der")},
            publicKeyPem);
        s_keyDigest = QCryptographicHash::hash(publicKeyDer, QCryptographicHash::Sha256);
        ASSERT_EQ(s_keyDigest.size(), 32);
    }
    // Deleting the directory removes the certificate and key files made for the suite.
    static void TearDownTestSuite() { s_dir.reset(); }

    void SetUp() override {
        // The toStdString temporaries live until the end of this full expression, so the char
        // pointers stay valid for the server's constructor.
        server = std::make_unique<LocalServer<httplib::SSLServer>>(s_cert.toStdString().c_str(),
                                                                   s_key.toStdString().c_str());
        ASSERT_TRUE(server->valid());
    }

    // Static, so the certificate is generated once and shared by every test and parameter of the
    // suite.
    static inline std::unique_ptr<QTemporaryDir> s_dir;
    static inline QString s_cert;
    static inline QString s_key;
    static inline QByteArray s_keyDigest;
    // A fresh TLS server for each test, made in SetUp once the suite has its certificate paths.
    std::unique_ptr<LocalServer<httplib::SSLServer>> server;
};

// trustCertificate passes the suite's certificate as a trusted file; pin turns the real key digest
// into the pin text to configure; expectedStatus is 200 for success or 0 for refusal.
struct TrustCase {
    const char* name;
    bool trustCertificate;
    std::function<QString(const QByteArray& digest)> pin;
    int expectedStatus;
};

class HttpsTrust : public HttpsTest, public ::testing::WithParamInterface<TrustCase> {};

TEST_P(HttpsTrust, SelfSignedServerIsReachedOnlyWhenTrusted) {
    TMyHTTPClient client(server->url("https", "GetKKMList"));
    // An empty QString is passed for the trusted file when the case does not trust the
    // certificate.
    client.setTlsTrust(GetParam().trustCertificate ? s_cert : QString(), GetParam().pin(s_keyDigest));
    const TCustomHTTPResponse response = client.Send();
    EXPECT_EQ(response.Status_Code, GetParam().expectedStatus) << response.Status_Text.toStdString();
    // A refusal must come from the TLS handshake, so the server's handler never runs and its
    // request count stays zero.
    if (GetParam().expectedStatus == 0) {
        EXPECT_FALSE(response.Status_Text.isEmpty());
        EXPECT_EQ(response.Response_Body, QStringLiteral("{}"));
        EXPECT_EQ(server->seen().requests, 0);
    } else {
        EXPECT_EQ(response.Response_Body, QStringLiteral(R"({"response_code":0})"));
    }
}

// Flipping the lowest bit of the first byte keeps the length at 32, so the pin stays well formed
// but no longer matches; for example, a first byte of 0x5a becomes 0x5b.
QByteArray otherDigest(const QByteArray& digest) {
    QByteArray other = digest;
    other[0] = static_cast<char>(other[0] ^ 0x01);
    return other;
}

// Three encodings of the correct digest are accepted without a trusted file: curl's sha256//
// prefix with base64, bare base64, and uppercase hex joined by colons. A wrong digest is refused
// even when the certificate file is trusted, so the pin is checked on top of trust, and text that
// is no digest is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, HttpsTrust,
    ::testing::Values(
        TrustCase{"UntrustedIsRefused", false, [](const QByteArray&) { return QString(); }, 0},
        TrustCase{"TrustedCertificateFile", true, [](const QByteArray&) { return QString(); }, 200},
        TrustCase{"PinnedCurlForm", false,
                  [](const QByteArray& d) { return QStringLiteral("sha256//") + QString::fromLatin1(d.toBase64()); },
                  200},
        TrustCase{"PinnedBareBase64", false, [](const QByteArray& d) { return QString::fromLatin1(d.toBase64()); },
                  200},
        TrustCase{"PinnedHexWithColons", false,
                  [](const QByteArray& d) { return QString::fromLatin1(d.toHex(':')).toUpper(); }, 200},
        TrustCase{"WrongPinIsRefused", false,
                  [](const QByteArray& d) { return QString::fromLatin1(otherDigest(d).toBase64()); }, 0},
        TrustCase{"WrongPinRefusedEvenWithTrustedFile", true,
                  [](const QByteArray& d) { return QString::fromLatin1(otherDigest(d).toBase64()); }, 0},
        TrustCase{"PinThatIsNoDigestIsRefused", false, [](const QByteArray&) { return QStringLiteral("abcd"); }, 0}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A trusted-file path that does not exist fails the call with status 0 and a reason naming the
// file.
TEST_F(HttpsTest, MissingTrustedCertificateFileIsAFailureNotASilentFallback) {
    TMyHTTPClient client(server->url("https", "GetKKMList"));
    client.setTlsTrust(s_dir->filePath(QStringLiteral("absent.pem")), QString());
    const TCustomHTTPResponse response = client.Send();
    EXPECT_EQ(response.Status_Code, 0);
    EXPECT_TRUE(response.Status_Text.contains(QStringLiteral("absent.pem")));
}

} // namespace
