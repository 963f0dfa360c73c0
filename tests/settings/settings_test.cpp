// The settings file: what a first start writes, what a later start reads back, and what it does with bad files.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include "base/settings/settings.h"

namespace {

using ordered_json = nlohmann::ordered_json;

// Each test gets a fresh temporary directory, removed with the fixture, and a settings path inside
// it that exists only once something writes the file.
class SettingsFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Must stay declared after dir: members are initialised in declaration order, and this
    // initialiser calls dir.filePath.
    QString path = dir.filePath(QStringLiteral("settings.config"));

    // Truncates any earlier content; if the file cannot be opened, the ASSERT ends only this
    // helper.
    void write(const QByteArray& text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // An absent or unreadable file reads as empty.
    QByteArray read() const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Lists the keys in file order, which ordered_json keeps.
    static std::vector<std::string> keys(const ordered_json& object) {
        std::vector<std::string> names;
        for (const auto& item : object.items())
            names.push_back(item.key());
        return names;
    }
};

// With no file present, LoadSettings writes the defaults; the test then checks the key order, the
// values and the derived URL.
TEST_F(SettingsFile, FirstStartWritesTheDefaultsInTheirOrder) {
    TSettings settings(path);
    settings.LoadSettings();

    const ordered_json root = ordered_json::parse(read().toStdString());
    EXPECT_EQ(keys(root), (std::vector<std::string>{"host", "port", "HTTPScheme", "DefaultTicketFieldsValue",
                                                    "PrinterName", "AuthorizationToken", "TrustedCertificate",
                                                    "PinnedPublicKey", "ShowOperationsPages", "VATRates", "Language"}));
    const ordered_json& inner = root["DefaultTicketFieldsValue"];
    EXPECT_EQ(keys(inner), (std::vector<std::string>{"KKMId", "OperationType", "TaxationType", "SectionCode"}));
    EXPECT_EQ(root["host"], "127.0.0.1");
    EXPECT_EQ(root["port"], 8080);
    EXPECT_EQ(root["HTTPScheme"], "http://");
    EXPECT_EQ(inner["KKMId"], 0);
    // -1 marks OperationType and TaxationType as not chosen, which is distinct from the list
    // position 0.
    EXPECT_EQ(inner["OperationType"], -1);
    EXPECT_EQ(inner["TaxationType"], -1);
    EXPECT_EQ(inner["SectionCode"], "");
    EXPECT_EQ(root["PrinterName"], "");
    EXPECT_EQ(root["AuthorizationToken"], vantorix::kDefaultBearerToken);
    EXPECT_EQ(root["TrustedCertificate"], "");
    EXPECT_EQ(root["PinnedPublicKey"], "");
    EXPECT_EQ(root["ShowOperationsPages"], false);
    EXPECT_EQ(root["VATRates"], ordered_json::array({12}));
    EXPECT_EQ(root["Language"], "ru");
    EXPECT_EQ(settings.URL(), QStringLiteral("http://127.0.0.1:8080/"));
    EXPECT_TRUE(read().contains("\n  \"host\"")) << "the file is indented for people who edit it by hand";
}

// The inner block saves and destroys the first object before anything reads the file, so the
// reload cannot share state with it.
TEST_F(SettingsFile, EverythingButThePinRoundTripsIncludingCyrillic) {
    const QString pin = QStringLiteral("98765");
    {
        TSettings settings(path);
        settings.setHost(QStringLiteral("касса.local"));
        settings.setPort(443);
        settings.setHTTPScheme(QStringLiteral("https://"));
        // The PIN is set but must never be written: the file is searched for its text, and the
        // reloaded PIN is empty.
        settings.setPinCode(pin);
        settings.setPrinterName(QStringLiteral("Принтер чеков №1 ₸"));
        settings.setBearerToken(QStringLiteral("wxyz"));
        settings.setTrustedCertificateFile(QStringLiteral("/etc/vantorix/ядро.pem"));
        settings.setPinnedPublicKey(QStringLiteral("sha256//abc="));
        TTicketFields& fields = *settings.DefaultTicketFieldsValue();
        // 4000000000 is beyond the signed 32-bit range, so the round trip shows that KKMId keeps
        // values up to the unsigned 32-bit range.
        fields.KKMId = 4000000000u;
        fields.OperationType = 2;
        fields.TaxationType = 1;
        fields.SectionCode = QStringLiteral("Секция 1");
        settings.SaveSettings();
    }
    EXPECT_FALSE(read().contains(pin.toUtf8())) << read().toStdString();

    TSettings loaded(path);
    loaded.LoadSettings();
    EXPECT_EQ(loaded.Host(), QStringLiteral("касса.local"));
    EXPECT_EQ(loaded.Port(), 443);
    EXPECT_EQ(loaded.HTTPScheme(), QStringLiteral("https://"));
    EXPECT_TRUE(loaded.PinCode().isEmpty());
    EXPECT_EQ(loaded.PrinterName(), QStringLiteral("Принтер чеков №1 ₸"));
    EXPECT_EQ(loaded.bearerToken(), QStringLiteral("wxyz"));
    EXPECT_EQ(loaded.trustedCertificateFile(), QStringLiteral("/etc/vantorix/ядро.pem"));
    EXPECT_EQ(loaded.pinnedPublicKey(), QStringLiteral("sha256//abc="));
    const TTicketFields& fields = *loaded.DefaultTicketFieldsValue();
    EXPECT_EQ(fields.KKMId, 4000000000u);
    EXPECT_EQ(fields.OperationType, 2);
    EXPECT_EQ(fields.TaxationType, 1);
    EXPECT_EQ(fields.SectionCode, QStringLiteral("Секция 1"));
    // The Cyrillic host goes into the URL as it is, without conversion.
    EXPECT_EQ(loaded.URL(), QStringLiteral("https://касса.local:443/"));
}

// One file text and every value expected after loading it.
struct LoadCase {
    const char* name;
    const char* fileText;
    QString host;
    qint32 port;
    QString scheme;
    quint32 kkmId;
    qint32 operationType;
    QString sectionCode;
    QString printer;
    QString token;
};

class LoadingAFile : public SettingsFile, public ::testing::WithParamInterface<LoadCase> {};

// Loading reads whatever the text yields and must leave the file's bytes exactly as they were
// written.
TEST_P(LoadingAFile, ReadsWhatItCanAndLeavesTheFileAlone) {
    write(GetParam().fileText);
    TSettings settings(path);
    settings.LoadSettings();
    const LoadCase& expected = GetParam();
    EXPECT_EQ(settings.Host(), expected.host);
    EXPECT_EQ(settings.Port(), expected.port);
    EXPECT_EQ(settings.HTTPScheme(), expected.scheme);
    EXPECT_EQ(settings.DefaultTicketFieldsValue()->KKMId, expected.kkmId);
    EXPECT_EQ(settings.DefaultTicketFieldsValue()->OperationType, expected.operationType);
    EXPECT_EQ(settings.DefaultTicketFieldsValue()->SectionCode, expected.sectionCode);
    EXPECT_EQ(settings.PrinterName(), expected.printer);
    EXPECT_EQ(settings.bearerToken(), expected.token);
    EXPECT_EQ(read(), QByteArray(GetParam().fileText)) << "loading never rewrites an existing file";
}

const QString kHost = QStringLiteral("127.0.0.1");
const QString kHttp = QStringLiteral("http://");
const QString kToken = QString::fromLatin1(vantorix::kDefaultBearerToken);

// Text that is not a JSON object keeps every default. An empty object reads host, port, scheme and
// printer as empty or zero, while the token keeps its default. Reading stops at the first value of
// the wrong kind: with the port given as the text "8081", the host before it is kept, but port,
// scheme and printer stay at their defaults. 4294967296 is 2^32 and does not fit the port, and a
// negative KKMId is rejected in the same way.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadingAFile,
    ::testing::Values(
        LoadCase{"NotJsonKeepsDefaults", "host=10.0.0.1", kHost, 8080, kHttp, 0, -1, {}, {}, kToken},
        LoadCase{"ArrayKeepsDefaults", "[1,2]", kHost, 8080, kHttp, 0, -1, {}, {}, kToken},
        LoadCase{"MissingKeysReadEmptyOrZero", "{}", {}, 0, {}, 0, -1, {}, {}, kToken},
        LoadCase{"NoInnerObjectKeepsListPositionsUnset",
                 R"({"host":"10.0.0.5","port":9000,"HTTPScheme":"https://","PrinterName":"P"})",
                 QStringLiteral("10.0.0.5"),
                 9000,
                 QStringLiteral("https://"),
                 0,
                 -1,
                 {},
                 QStringLiteral("P"),
                 kToken},
        LoadCase{
            "InnerObjectRead",
            R"({"host":"h","port":1,"HTTPScheme":"http://","DefaultTicketFieldsValue":{"KKMId":77,)"
            R"("OperationType":3,"TaxationType":0,"SectionCode":"Секция 2"},"PrinterName":"","AuthorizationToken":"qrst"})",
            QStringLiteral("h"),
            1,
            kHttp,
            77,
            3,
            QStringLiteral("Секция 2"),
            {},
            QStringLiteral("qrst")},
        LoadCase{"WrongKindStopsReadingButKeepsWhatCameBefore",
                 R"({"host":"10.1.1.1","port":"8081","HTTPScheme":"https://","PrinterName":"P"})",
                 QStringLiteral("10.1.1.1"),
                 8080,
                 kHttp,
                 0,
                 -1,
                 {},
                 {},
                 kToken},
        LoadCase{"PortBeyond32BitsIsAWrongKind",
                 R"({"host":"a","port":4294967296,"PrinterName":"P"})",
                 QStringLiteral("a"),
                 8080,
                 kHttp,
                 0,
                 -1,
                 {},
                 {},
                 kToken},
        LoadCase{"NegativeCashBoxIdIsAWrongKind",
                 R"({"host":"a","port":2,"HTTPScheme":"x","DefaultTicketFieldsValue":{"KKMId":-5},"PrinterName":"P"})",
                 QStringLiteral("a"),
                 2,
                 QStringLiteral("x"),
                 0,
                 -1,
                 {},
                 {},
                 kToken}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Only a JSON true shows the pages; the string "yes" and the number 1 count as false, and the host
// read before that key is kept in every case.
TEST_F(SettingsFile, OperationsPagesAreOfferedOnlyWhenTheFileSaysTrue) {
    const struct {
        const char* text;
        bool shown;
        const char* host; // the values before the key still count when the key is bad
    } cases[] = {
        {R"({"host": "a"})", false, "a"},
        {R"({"host": "b", "ShowOperationsPages": true})", true, "b"},
        {R"({"host": "c", "ShowOperationsPages": false})", false, "c"},
        {R"({"host": "d", "ShowOperationsPages": "yes"})", false, "d"},
        {R"({"host": "e", "ShowOperationsPages": 1})", false, "e"},
    };
    for (const auto& c : cases) {
        write(c.text);
        TSettings settings(path);
        settings.LoadSettings();
        EXPECT_EQ(settings.ShowOperationsPages(), c.shown) << c.text;
        EXPECT_EQ(settings.Host(), QString::fromLatin1(c.host)) << c.text;
    }

    // This object never loads, so saving writes its in-memory values over the last file from the
    // loop; the reload must then find true.
    TSettings settings(path);
    settings.setShowOperationsPages(true);
    settings.SaveSettings();
    TSettings loaded(path);
    loaded.LoadSettings();
    EXPECT_TRUE(loaded.ShowOperationsPages());
}

// A missing or unusable VATRates entry yields the default {12}, while an empty array is taken as
// an empty list. One bad entry rejects the whole list, so [16, "12"] gives {12} rather than {16}.
// Fractions, 0, 100, negatives, repeats and 2^64−1 all fall back to the default.
TEST_F(SettingsFile, VatRatesReadTheDefaultWhenMissingOrUnreadable) {
    const QList<int> standard{12};
    const struct {
        const char* text;
        QList<int> rates;
    } cases[] = {
        {R"({"host": "a"})", standard},
        {R"({"host": "a", "VATRates": [16]})", {16}},
        {R"({"host": "a", "VATRates": [16, 12, 5]})", {16, 12, 5}},
        {R"({"host": "a", "VATRates": []})", {}},
        {R"({"host": "a", "VATRates": 16})", standard},
        {R"({"host": "a", "VATRates": "16"})", standard},
        {R"({"host": "a", "VATRates": [16, "12"]})", standard},
        {R"({"host": "a", "VATRates": [16.5]})", standard},
        {R"({"host": "a", "VATRates": [0]})", standard},
        {R"({"host": "a", "VATRates": [100]})", standard},
        {R"({"host": "a", "VATRates": [-12]})", standard},
        {R"({"host": "a", "VATRates": [16, 16]})", standard},
        {R"({"host": "a", "VATRates": [18446744073709551615]})", standard},
    };
    for (const auto& c : cases) {
        write(c.text);
        TSettings settings(path);
        settings.LoadSettings();
        EXPECT_EQ(settings.VATRates(), c.rates) << c.text;
        EXPECT_EQ(settings.Host(), QStringLiteral("a")) << c.text;
    }

    TSettings settings(path);
    settings.setVATRates({16, 12});
    settings.SaveSettings();
    const ordered_json root = ordered_json::parse(read().toStdString());
    const auto names = keys(root);
    EXPECT_EQ(names.at(names.size() - 2), "VATRates") << "the VAT rates come right before the language";
    TSettings loaded(path);
    loaded.LoadSettings();
    EXPECT_EQ(loaded.VATRates(), (QList<int>{16, 12}));
}

// Only the exact lowercase "kk" selects Kazakh; "KK", other codes, numbers and null all give "ru",
// and the host is still read.
TEST_F(SettingsFile, LanguageIsRussianUnlessTheFileSaysKazakh) {
    const struct {
        const char* text;
        const char* language;
    } cases[] = {
        {R"({"host": "a"})", "ru"},
        {R"({"host": "a", "Language": "kk"})", "kk"},
        {R"({"host": "a", "Language": "ru"})", "ru"},
        {R"({"host": "a", "Language": "KK"})", "ru"},
        {R"({"host": "a", "Language": "de"})", "ru"},
        {R"({"host": "a", "Language": 1})", "ru"},
        {R"({"host": "a", "Language": null})", "ru"},
    };
    for (const auto& c : cases) {
        write(c.text);
        TSettings settings(path);
        settings.LoadSettings();
        EXPECT_EQ(settings.Language(), QString::fromLatin1(c.language)) << c.text;
        EXPECT_EQ(settings.Host(), QStringLiteral("a")) << c.text;
    }

    TSettings settings(path);
    settings.setLanguage(QStringLiteral("kk"));
    settings.SaveSettings();
    const ordered_json root = ordered_json::parse(read().toStdString());
    EXPECT_EQ(keys(root).back(), "Language") << "the language is the last key the program adds";
    TSettings loaded(path);
    loaded.LoadSettings();
    EXPECT_EQ(loaded.Language(), QStringLiteral("kk"));
    // setLanguage applies the same rule, so an unknown code falls back to ru.
    loaded.setLanguage(QStringLiteral("xx"));
    EXPECT_EQ(loaded.Language(), QStringLiteral("ru"));
}

// The folder does not exist, so saving cannot create the file; the value set in memory survives
// both the failed save and the load that follows.
TEST_F(SettingsFile, UnwritableFileIsIgnoredAndTheValuesStayInMemory) {
    TSettings settings(dir.filePath(QStringLiteral("missing-folder/settings.config")));
    settings.setHost(QStringLiteral("10.9.9.9"));
    settings.SaveSettings();
    settings.LoadSettings();
    EXPECT_EQ(settings.Host(), QStringLiteral("10.9.9.9"));
}

// One scheme, host and port, and the base URL they should produce.
struct UrlCase {
    QString scheme;
    QString host;
    qint32 port;
    QString url;
};

class BaseAddress : public ::testing::TestWithParam<UrlCase> {};

// The path is never read or written, because the test neither loads nor saves. connectionSnapshot
// carries the same URL, the in-memory PIN and the default bearer token.
TEST_P(BaseAddress, IsSchemeHostColonPortSlash) {
    TSettings settings(QStringLiteral("unused"));
    settings.setHTTPScheme(GetParam().scheme);
    settings.setHost(GetParam().host);
    settings.setPort(GetParam().port);
    settings.setPinCode(QStringLiteral("1234"));
    EXPECT_EQ(settings.URL(), GetParam().url);
    const vantorix::ConnectionSnapshot snapshot = settings.connectionSnapshot();
    EXPECT_EQ(snapshot.url, GetParam().url);
    EXPECT_EQ(snapshot.pinCode, QStringLiteral("1234"));
    EXPECT_EQ(snapshot.bearerToken, kToken);
}

// Port 0 is printed as :0 rather than dropped.
INSTANTIATE_TEST_SUITE_P(Cases, BaseAddress,
                         ::testing::Values(UrlCase{kHttp, kHost, 8080, QStringLiteral("http://127.0.0.1:8080/")},
                                           UrlCase{QStringLiteral("https://"), QStringLiteral("192.168.1.10"), 443,
                                                   QStringLiteral("https://192.168.1.10:443/")},
                                           UrlCase{kHttp, kHost, 0, QStringLiteral("http://127.0.0.1:0/")}));

} // namespace
