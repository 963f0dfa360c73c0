// Fiscal documents are legal records: no text may be cut. Every document is built from a body with long Kazakh names,
// many positions, every tax rate and the largest amounts a receipt can carry, and each text's laid-out lines are
// measured against its box.
#include "base/documents/dmreport.h"
#include "docsupport.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace vantorix::documents;
using vantorix::json::Json;
using namespace Qt::StringLiterals;

namespace {

const QString kCashier = u"Жумабаева Айгерим Нурлановна"_s;
const QString kOrganisation = u"ЖШС «Әділет Құрылыс Өнімдері және Ғылыми Қызмет»"_s;

Json longNamesTicket() {
    return vantorix::test::documentFixture("long_names_ticket_response.json");
}

// The report answer with the long organisation of the receipt fixture, a cashier label with a full name and the
// largest sums and counts in every line, so that every conditional line is shown.
Json longNamesReport() {
    Json data = vantorix::test::documentFixture("zx_report_response.json");
    data["reg_info"] = longNamesTicket()["reg_info"];
    Json& body = data["body"];
    const Json largest = {{"bills", 999999999}, {"coins", 99}};
    Json operations = Json::array();
    for (int type = 0; type < 4; ++type)
        operations.push_back({{"operation", type}, {"count", 99999}, {"sum", largest}});
    body["sectionsList"] = Json::array(
        {{{"section_code", "[7] " + kCashier.toStdString()}, {"operationsList", operations}},
         {{"section_code", "Секция 2: Тұрмыстық химия және үй тауарлары"}, {"operationsList", operations}}});
    Json taxOperations = Json::array();
    for (int type = 0; type < 4; ++type)
        taxOperations.push_back({{"operation", type}, {"turnover", largest}, {"sum", largest}});
    body["taxesList"] = Json::array({{{"percent", 12000}, {"operationsList", taxOperations}},
                                     {{"percent", 16000}, {"operationsList", taxOperations}},
                                     {{"percent", 0}, {"operationsList", taxOperations}}});
    Json payments = Json::array();
    for (int type : {0, 1, 4})
        payments.push_back({{"payment", type}, {"count", 99999}, {"sum", largest}});
    body["ticket_operationsList"] = Json::array();
    for (int type = 0; type < 4; ++type)
        body["ticket_operationsList"].push_back(
            {{"operation", type}, {"tickets_count", 99999}, {"paymentsList", payments}});
    for (const char* list : {"start_shift_non_nullable_sumsList", "non_nullable_sumsList", "total_resultList"}) {
        body[list] = Json::array();
        for (int type = 0; type < 4; ++type)
            body[list].push_back({{"operation", type}, {"sum", largest}});
    }
    body["cash_sum"] = largest;
    body["revenue"] = {{"sum", largest}, {"is_negative", true}};
    return data;
}

using Build = std::function<void(TdmReport&)>;

struct DocumentCase {
    const char* label;
    Build build;
    QStringList mustShow; // texts that must be laid out whole
};

std::vector<DocumentCase> documents() {
    const auto zx = [](int type) {
        return [type](TdmReport& report) {
            const Json data = longNamesReport();
            const TRegInfo regInfo = vantorix::json::decode<TExtendedReportResponse>(data).reg_info.value();
            const auto body = vantorix::json::decode<TZXReport>(data["body"]);
            if (type == REPORT_Z || type == REPORT_X)
                report.BuildZXReport(body, type, regInfo);
            else
                report.BuildCustomReport(body, regInfo, type);
        };
    };
    const QString buyReturnSum = u"Сатып алуды қайтару чектерінің саны/Сумма чеков возврат(а) покупок"_s;
    return {
        {"receipt",
         [](TdmReport& report) {
             const Json data = longNamesTicket();
             const auto response = vantorix::json::decode<TExtendedTicketResponse>(data);
             TRequest request;
             request.command = COMMAND_TICKET;
             vantorix::json::fromJson(response.body, request.ticket);
             report.BuildTicket(response, request, *response.reg_info, response.vat_certificate, u"880101300123"_s,
                                u"Рахмет! Біздің дүкенде сатып алғаныңыз үшін алғыс білдіреміз. Спасибо за покупку!"_s);
         },
         {kOrganisation, kCashier}},
        {"cash deposit",
         [](TdmReport& report) {
             Json data = vantorix::test::documentFixture("money_placement_response.json");
             data["reg_info"] = longNamesTicket()["reg_info"];
             data["body"]["operator"]["name"] = kCashier.toStdString();
             data["body"]["sum"] = {{"bills", 999999999}, {"coins", 99}};
             const TRegInfo regInfo = vantorix::json::decode<TExtendedResponse>(data).reg_info.value();
             report.BuildMoneyPlacementReport(vantorix::json::decode<TMoneyPlacementRequest>(data["body"]), regInfo,
                                              MONEY_PLACEMENT_DEPOSIT);
         },
         {kOrganisation, kCashier}},
        {"Z report", zx(REPORT_Z), {kOrganisation, buyReturnSum}},
        {"X report", zx(REPORT_X), {kOrganisation, buyReturnSum}},
        {"section report", zx(REPORT_SECTIONS), {kOrganisation, buyReturnSum}},
        {"cashier report", zx(REPORT_OPERATORS), {u"Оператор: "_s + kCashier}},
    };
}

// An amount as the documents print it, with or without the blank before the sign.
const QRegularExpression kAmount(u"^-?\\d+([.,]\\d+)?[ \u00A0]?₸$"_s);

class DocumentFit : public ::testing::TestWithParam<QLocale> {
protected:
    void SetUp() override { QLocale::setDefault(GetParam()); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

INSTANTIATE_TEST_SUITE_P(Locales, DocumentFit,
                         ::testing::Values(QLocale(QLocale::Russian, QLocale::Kazakhstan), QLocale(QLocale::English)),
                         [](const auto& locale) { return locale.param.decimalPoint() == u"," ? "Comma" : "Point"; });

TEST_P(DocumentFit, EveryTextIsShownWholeInsideItsBox) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const DocumentCase& document : documents()) {
        SCOPED_TRACE(document.label);
        TdmReport report(dir.path());
        document.build(report);
        ASSERT_FALSE(report.texts().empty());

        QStringList shown;
        for (const BandEngine::PlacedText& text : report.texts()) {
            const std::string what = text.text.toStdString();
            shown << text.text;
            EXPECT_EQ(text.paintedLines, text.lines.size()) << what;
            // The full height of the text's lines lies inside its box; so does its width.
            EXPECT_GE(text.textRect.top(), text.box.top() - 0.5) << what;
            EXPECT_LE(text.textRect.bottom(), text.box.bottom() + 0.5) << what;
            EXPECT_LE(text.textRect.right(), text.box.right() + 0.5) << what;
            // The sign never stands alone, and an amount is never broken over two lines.
            for (const QString& line : text.lines)
                EXPECT_FALSE(line.trimmed().startsWith(u'₸')) << what;
            if (kAmount.match(text.text).hasMatch()) {
                EXPECT_EQ(text.lines.size(), 1) << what;
            }
        }
        // No box overlaps another: a box that grew pushed down what stands under it.
        const auto& texts = report.texts();
        for (size_t i = 0; i < texts.size(); ++i)
            for (size_t j = i + 1; j < texts.size(); ++j) {
                const QRectF common = texts[i].box.intersected(texts[j].box);
                EXPECT_FALSE(common.width() > 0.5 && common.height() > 0.5)
                    << texts[i].text.toStdString() << " overlaps " << texts[j].text.toStdString();
            }
        for (const QString& expected : document.mustShow) {
            const bool found = std::any_of(shown.begin(), shown.end(), [&](const QString& text) {
                return QString(text).replace(QChar::LineSeparator, u' ').contains(expected);
            });
            EXPECT_TRUE(found) << expected.toStdString();
        }
        // The page is exactly as tall as its bands.
        const auto& last = report.bands().back();
        EXPECT_EQ(report.image().height(), int(std::ceil((last.top + last.height) * 150.0 / 96.0)));
    }
}

// A receipt's designed heights stay the least a line takes: short texts keep the layout they always had.
TEST_P(DocumentFit, ShortTextsKeepTheDesignedHeights) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Json data = vantorix::test::documentFixture("ticket_response.json");
    const auto response = vantorix::json::decode<TExtendedTicketResponse>(data);
    TRequest request;
    vantorix::json::fromJson(response.body, request.ticket);
    TdmReport report(dir.path());
    report.BuildTicket(response, request, *response.reg_info, response.vat_certificate, {}, {});
    struct Expected {
        const char* band;
        double height;
    };
    for (const Expected& e : {Expected{"ReportTitle1", 132}, Expected{"Header2", 62}, Expected{"mdTicket", 30},
                              Expected{"childSum", 30}, Expected{"Footer", 24}, Expected{"PageFooter1", 328}}) {
        const auto& bands = report.bands();
        const auto band = std::find_if(bands.begin(), bands.end(),
                                       [&](const auto& b) { return b.name == QLatin1StringView(e.band); });
        ASSERT_NE(band, bands.end()) << e.band;
        EXPECT_DOUBLE_EQ(band->height, e.height) << e.band;
    }
}

} // namespace
