/*
 * Tests TdmReport, which turns decoded fiscal responses into the tables, variables, bands and
 * bitmap of a receipt, a Z or X report, a per-section or per-cashier report and a cash deposit or
 * withdrawal document. Each test loads a JSON fixture, may edit its body through a callback before
 * decoding, calls one Build method and then reads the mt tables, named variables, laid-out band
 * names and heights, or the written BMP. The DataModule fixture runs every test under a comma and
 * under a point decimal locale and writes files into its own temporary folder.
 */
#include "base/documents/dmreport.h"
#include "docsupport.h"
#include "support/paths.h"
#include "support/utf8list.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace vantorix::documents;
using vantorix::json::Json;
using namespace Qt::StringLiterals;

namespace {

Json fixture(const char* name) {
    return vantorix::test::documentFixture(name);
}

QStringList bandNames(const TdmReport& report) {
    QStringList names;
    for (const auto& band : report.bands())
        names << band.name;
    return names;
}

// Gives -1 for a band that was not laid out, which no expected height matches.
double bandHeight(const TdmReport& report, const QString& name) {
    for (const auto& band : report.bands())
        if (band.name == name)
            return band.height;
    return -1;
}

// Every data module check runs under a comma and under a point locale: documents print the user's separator.
class DataModule : public ::testing::TestWithParam<QLocale> {
protected:
    // The locale is set before any Build call because documents print its decimal separator; a
    // folder that failed to open stops the test at once.
    void SetUp() override {
        QLocale::setDefault(GetParam());
        ASSERT_TRUE(m_dir.isValid());
    }
    // Restores the C locale so the parameter does not reach tests run afterwards.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // An amount as the locale prints it: "1234.50 ₸" becomes "1234,50 ₸" under a comma locale.
    QString local(const QString& text) const { return QString(text).replace(u'.', GetParam().decimalPoint()); }

    // Builds a receipt from the ticket fixture and returns what BuildTicket returns, the bitmap's
    // path as the bitmap test uses it. The edit runs before decoding, so the response body and the
    // request's ticket, decoded from that same body, agree; the fixture's reg_info and VAT
    // certificate pass through, and client id and advertising default to empty.
    QString buildTicket(TdmReport& report, const std::function<void(Json& body)>& edit = {},
                        const QString& clientId = {}, const QString& advertising = {}) {
        Json data = fixture("ticket_response.json");
        if (edit)
            edit(data["body"]);
        const auto response = vantorix::json::decode<TExtendedTicketResponse>(data);
        TRequest request;
        request.command = COMMAND_TICKET;
        vantorix::json::fromJson(response.body, request.ticket);
        return report.BuildTicket(response, request, *response.reg_info, response.vat_certificate, clientId,
                                  advertising);
    }

    // Decodes the Z/X fixture after the edit and, as a side effect, stores its reg_info in
    // m_regInfo, which the tests then pass to the Build call.
    TZXReport zxBody(const std::function<void(Json& body)>& edit = {}) {
        Json data = fixture("zx_report_response.json");
        if (edit)
            edit(data["body"]);
        m_regInfo = vantorix::json::decode<TExtendedReportResponse>(data).reg_info.value();
        return vantorix::json::decode<TZXReport>(data["body"]);
    }

    QTemporaryDir m_dir;
    TRegInfo m_regInfo;
};

// Instances are named Comma or Point after their decimal point.
INSTANTIATE_TEST_SUITE_P(Locales, DataModule,
                         ::testing::Values(QLocale(QLocale::Russian, QLocale::Kazakhstan), QLocale(QLocale::English)),
                         [](const auto& testCase) {
                             return testCase.param.decimalPoint() == u"," ? "Comma" : "Point";
                         });

TEST_P(DataModule, PositionsTakeTheirModifiersUnitsAndFirstTax) {
    TdmReport report(m_dir.path());
    buildTicket(report);

    struct Expected {
        int num;
        const char* name;
        double quantity, price, sum;
        const char* measure;
        const char* tax;
        double taxSum, discount, markup;
    };
    // Tax captions are compared through local, so "12.5%" is expected as "12,5%" under the comma
    // locale; local replaces every point, so it suits only strings whose points are decimal
    // points.
    const Expected expected[] = {
        {1, "Молоко 3,2% 1 л", 1.5, 200, 300, "Дана/шт", "ҚҚС/НДС 12%", 53.57, 10, 0},
        {2, "Хлеб", 2, 150.5, 301, "/", "Без НДС", 0, 0, 5.25},
        {3, "Услуга доставки", 1, 549, 549, "/", "ҚҚС/НДС 12.5%", 61, 0, 0},
    };
    ASSERT_EQ(report.mtTicket.size(), std::size(expected)) << "the storno line adds no position";
    for (size_t i = 0; i < std::size(expected); ++i) {
        const TicketRow& row = report.mtTicket[i];
        const Expected& e = expected[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(row.num, e.num);
        EXPECT_EQ(row.name, QString::fromUtf8(e.name));
        EXPECT_DOUBLE_EQ(row.quantity, e.quantity);
        EXPECT_DOUBLE_EQ(row.price, e.price);
        EXPECT_DOUBLE_EQ(row.sum, e.sum);
        EXPECT_EQ(row.measure, QString::fromUtf8(e.measure));
        EXPECT_EQ(row.taxation_type, local(QString::fromUtf8(e.tax)));
        EXPECT_DOUBLE_EQ(row.taxation_sum, e.taxSum);
        EXPECT_DOUBLE_EQ(row.discount_sum, e.discount);
        EXPECT_DOUBLE_EQ(row.markup_sum, e.markup);
    }
    // Lines whose amount is zero collapse: one discount, one markup, and a tax line only where a tax was paid.
    const QStringList bands = bandNames(report);
    // Each of the three positions shows its sum line, while discount, markup and tax lines appear
    // only for non-zero amounts: one discount, one markup, two taxed positions.
    EXPECT_EQ(bands.count(u"childSum"_s), 3);
    EXPECT_EQ(bands.count(u"childDiscount"_s), 1);
    EXPECT_EQ(bands.count(u"childMarkup"_s), 1);
    EXPECT_EQ(bands.count(u"childTax"_s), 2);
    // The discount band must come right after the first position's mdTicket band, tying the child
    // line to its position.
    EXPECT_EQ(bands.indexOf(u"childDiscount"_s), bands.indexOf(u"mdTicket"_s) + 1) << "the discount follows position 1";
}

TEST_P(DataModule, TotalsListNonZeroAmountsInTheirOrder) {
    struct Case {
        const char* label;
        std::function<void(Json&)> edit;
        vantorix::test::Utf8List rows; // caption=amount, amounts with '.' as written for the point locale
    };
    // A body amount is bills plus coins in hundredths, so bills 5 shows as 5.00 and coins 40 as
    // 0.40; expected amounts are written with a point and passed through local.
    const Case cases[] = {
        {"cash uses the money taken; zero card and credit give no row",
         {},
         {"Барлығы/Итого=1150.25 ₸", "В том числе НДС 12%=123.21 ₸", "Қолма-қол ақшамен/Наличными=1000.00 ₸",
          "Мобильді (QR)/Мобильный (QR)=300.25 ₸", "Қайтарым/Сдача=250.00 ₸"}},
        {"receipt modifiers open the list, no payments means one cash row",
         [](Json& body) {
             body["amounts"]["discount"]["sum"] = {{"bills", 5}};
             body["amounts"]["markup"]["sum"] = {{"coins", 40}};
             // With payments emptied a single cash row remains; the emptied change gives no change
             // row and the emptied tax list no VAT row.
             body["paymentsList"] = Json::array();
             body["taxesList"] = Json::array();
             body["amounts"]["change"] = Json::object();
         },
         {"Жеңілдік/Скидка=5.00 ₸", "Үстеме/Наценка=0.40 ₸", "Барлығы/Итого=1150.25 ₸",
          "Қолма-қол ақшамен/Наличными=1000.00 ₸"}},
        {"card and mobile keep the payments' order and sums",
         [](Json& body) {
             // Rows keep the body's order, type 4 printed as mobile and type 1 as card as the
             // expected rows show; the body's percent is in thousandths, so 12500 reads 12.5%.
             body["paymentsList"] = Json::parse(R"([{"type":4,"sum":{"bills":1}},{"type":1,"sum":{"bills":2}},
                                                    {"type":3,"sum":{"bills":3}}])");
             body["taxesList"][0]["percent"] = 12500;
         },
         {"Барлығы/Итого=1150.25 ₸", "В том числе НДС 12.5%=123.21 ₸", "Мобильді (QR)/Мобильный (QR)=1.00 ₸",
          "Картамен/Картой=2.00 ₸", "Қайтарым/Сдача=250.00 ₸"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TdmReport report(m_dir.path());
        buildTicket(report, c.edit);
        QStringList rows;
        // Only the total row is semi-bold; every other row must have the flag cleared.
        for (const TicketAmountRow& row : report.mtTicketAmounts) {
            rows << row.name + u'=' + row.sValue;
            EXPECT_EQ(row.isSemiBoldText, row.name == u"Барлығы/Итого") << row.name.toStdString();
        }
        QStringList expected;
        for (const QString& row : c.rows)
            expected << local(row);
        EXPECT_EQ(rows, expected);
    }
}

TEST_P(DataModule, ReceiptVariablesFollowTheBody) {
    struct Case {
        const char* label;
        std::function<void(Json&)> edit;
        const char* variable;
        const char* value;
    };
    // Each case edits at most one body field and reads one variable back: the document number is
    // padded to five digits (7 becomes "00007") while 123456 is kept, and an offline number
    // replaces the fiscal sign with the number and a suffix. Operation codes 0 to 3 give buy, buy
    // return, sell and sell return.
    const Case cases[] = {
        {"short document number is padded", {}, "shift_document_number", "00007"},
        {"long document number is kept", [](Json& b) { b["shift_document_number"] = 123456; }, "shift_document_number",
         "123456"},
        {"date and time", {}, "ticket_date_time", "08.09.2024, 19:28"},
        {"online fiscal sign", {}, "s_fiscal", "4400112233"},
        {"offline number", [](Json& b) { b["offline_ticket_number"] = 15; }, "s_fiscal", "15 (автономный)"},
        {"buy", [](Json& b) { b["operation"] = 0; }, "operation", "Сатып алу/Покупка"},
        {"buy return", [](Json& b) { b["operation"] = 1; }, "operation", "Сатып алу бойынша қайтарым/Возврат покупки"},
        {"sell", {}, "operation", "Сатылым/Продажа"},
        {"sell return", [](Json& b) { b["operation"] = 3; }, "operation", "Сату бойынша қайтарым/Возврат продажи"},
        {"shift", {}, "shift_number", "12"},
        {"cashier", {}, "operator_name", "Иванова А."},
        {"organisation", {}, "org_bin", "123456789012"},
        {"registration", {}, "fns_kkm_id", "010102030405"},
        {"serial", {}, "serial_number", "VTX-000123"},
        {"operator of fiscal data", {}, "ofd_name", "АО «Казахтелеком»"},
        {"VAT certificate", {}, "vat_certificate_number", "1234567"},
        {"quotes stay as typed", [](Json& b) { b["operator"]["name"] = "O'Neil"; }, "operator_name", "O'Neil"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TdmReport report(m_dir.path());
        buildTicket(report, c.edit);
        EXPECT_EQ(report.variable(QString::fromLatin1(c.variable)), QString::fromUtf8(c.value));
    }
}

TEST_P(DataModule, BuyerAndAdvertisingBlocksShowOnlyWithText) {
    struct Case {
        QString clientId;
        QString advertising;
        bool advertisingShown;
        double footerHeight;
    };
    // Without client id or advertising the footer is 24 px and PageHeader1 is absent; with both
    // the footer grows to 112 px and the advertising band appears.
    const Case cases[] = {{{}, {}, false, 24}, {u"880101300123"_s, u"Спасибо за покупку!"_s, true, 112}};
    for (const Case& c : cases) {
        TdmReport report(m_dir.path());
        buildTicket(report, {}, c.clientId, c.advertising);
        const QStringList bands = bandNames(report);
        EXPECT_EQ(bands.contains(u"PageHeader1"_s), c.advertisingShown);
        if (!c.advertisingShown) {
            // With the advertising band left out, Header2 must follow ReportTitle1 directly,
            // leaving no empty band between them.
            EXPECT_EQ(bands.indexOf(u"Header2"_s), bands.indexOf(u"ReportTitle1"_s) + 1);
        }
        EXPECT_DOUBLE_EQ(bandHeight(report, u"Footer"_s), c.footerHeight);
        EXPECT_EQ(bands.last(), u"PageFooter1"_s);
    }
}

TEST_P(DataModule, ReceiptBitmapIsReceiptWideAt150DpiAndItsQrScans) {
    TdmReport report(m_dir.path());
    const QString file = buildTicket(report);
    // The bitmap name is fourteen digits with a .bmp suffix, written into the folder given to the
    // report.
    EXPECT_TRUE(QRegularExpression(u"/\\d{14}\\.bmp$"_s).match(file).hasMatch()) << file.toStdString();
    EXPECT_EQ(QFileInfo(file).absolutePath(), QFileInfo(m_dir.path()).absoluteFilePath());
    QFile bmp(file);
    ASSERT_TRUE(bmp.open(QIODevice::ReadOnly));
    const auto header = vantorix::test::readBmpHeader(bmp.readAll());
    ASSERT_TRUE(header);
    EXPECT_EQ(header->bitsPerPixel, 24);
    EXPECT_EQ(header->width, 563);
    EXPECT_EQ(header->dotsPerMeterX, 5906);
    // A BMP may store its height negative for top-down row order, so only the magnitude is
    // compared with the image.
    EXPECT_EQ(std::abs(header->height), report.image().height());
    const auto decoded = vantorix::test::decodeQr(file);
    if (!decoded)
        GTEST_SKIP() << "zbarimg is not installed";
    EXPECT_EQ(*decoded, u"http://consumer.test-ofd.kz?i=3817465920&f=010102030405&s=1150.00&t=20240908T192800"_s);
}

TEST_P(DataModule, ImpossibleDateEndsTheBuildWithoutAFile) {
    // Each edit makes the date or time impossible: month 13, 29 February of the non-leap year
    // 2023, hour 24; each must throw ConversionError out of the build.
    const std::function<void(Json&)> badDates[] = {
        [](Json& b) { b["date_time"]["date"]["month"] = 13; },
        [](Json& b) {
            b["date_time"]["date"] = {{"year", 2023}, {"month", 2}, {"day", 29}};
        },
        [](Json& b) { b["date_time"]["time"]["hour"] = 24; },
    };
    for (const auto& edit : badDates) {
        TdmReport report(m_dir.path());
        EXPECT_THROW(buildTicket(report, edit), ConversionError);
    }
    TdmReport zx(m_dir.path());
    const TZXReport body = zxBody([](Json& b) { b["date_time"]["date"]["day"] = 32; });
    EXPECT_THROW(zx.BuildZXReport(body, REPORT_Z, m_regInfo), ConversionError);
    // The folder is still empty after all four failures, so no partial bitmap was written.
    EXPECT_TRUE(QDir(m_dir.path()).isEmpty());
}

QStringList sectionNames(const TdmReport& report) {
    QStringList names;
    for (const SectionRow& row : report.mtSection)
        names << row.Name;
    return names;
}

TEST_P(DataModule, SectionRowsMergeConsecutiveCodes) {
    struct Case {
        const char* label;
        vantorix::test::Utf8List codes;
        int reportType;
        vantorix::test::Utf8List names;
    };
    // Consecutive equal codes merge into one row while a code that comes back opens a new one, so
    // 1, 2, 1 keeps three rows. In the cashier report every bracketed number becomes "Оператор:",
    // turning "[12] Петров [3]" into "Оператор: Петров Оператор:"; other reports keep the label as
    // given.
    const Case cases[] = {
        {"1, 1, 2", {"1", "1", "2"}, REPORT_SECTIONS, {"1", "2"}},
        {"1, 2, 1", {"1", "2", "1"}, REPORT_SECTIONS, {"1", "2", "1"}},
        {"a first empty code opens a row", {"", "", "3"}, REPORT_SECTIONS, {"", "3"}},
        {"cashier labels in the cashier report",
         {"[5] Иванова", "[12] Петров [3]"},
         REPORT_OPERATORS,
         {"Оператор: Иванова", "Оператор: Петров Оператор:"}},
        {"cashier labels elsewhere stay", {"[5] Иванова"}, REPORT_SECTIONS, {"[5] Иванова"}},
        {"long cashier names are kept whole",
         {"[7] Жумабаева Айгерим Нурлановна"},
         REPORT_OPERATORS,
         {"Оператор: Жумабаева Айгерим Нурлановна"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Replaces the fixture's sections with the case's codes, each with an empty operations
        // list, so only the names differ.
        const TZXReport body = zxBody([&](Json& b) {
            Json sections = Json::array();
            for (const QString& code : c.codes)
                sections.push_back({{"section_code", code.toStdString()}, {"operationsList", Json::array()}});
            b["sectionsList"] = sections;
        });
        TdmReport report(m_dir.path());
        report.BuildCustomReport(body, m_regInfo, c.reportType);
        EXPECT_EQ(sectionNames(report), c.names);
    }
}

TEST_P(DataModule, ZReportFillsSectionsTaxesPaymentsAndShiftLines) {
    TdmReport report(m_dir.path());
    report.BuildZXReport(zxBody(), REPORT_Z, m_regInfo);

    ASSERT_EQ(report.mtSection.size(), 3u);
    const SectionRow& first = report.mtSection[0];
    EXPECT_EQ(first.Name, u"[5] Иванова"_s) << "cashier labels change only in the cashier report";
    EXPECT_EQ(first.SellCount, 3);
    EXPECT_DOUBLE_EQ(first.SellSum, 900);
    EXPECT_EQ(first.BuyCount, 1);
    EXPECT_DOUBLE_EQ(first.BuySum, 50.05);
    // In the second section the later sell entry replaces the earlier rather than adding to it:
    // count 2, sum 20.5.
    EXPECT_EQ(report.mtSection[1].SellCount, 2) << "a later operation of the same type replaces the earlier";
    EXPECT_DOUBLE_EQ(report.mtSection[1].SellSum, 20.5);
    EXPECT_DOUBLE_EQ(report.mtSection[2].SelReturnSum, 7);

    // Tax rows merge only when consecutive entries share a percent, so 12%, 12%, 0%, 12% yields
    // three rows with 12 appearing twice.
    ASSERT_EQ(report.mtTaxList.size(), 3u) << "12%, 12% merge; 0% and the next 12% open rows";
    EXPECT_EQ(report.mtTaxList[0].Percent, 12);
    EXPECT_DOUBLE_EQ(report.mtTaxList[0].SellTurnover, 900);
    EXPECT_DOUBLE_EQ(report.mtTaxList[0].SellSum, 96.43);
    EXPECT_DOUBLE_EQ(report.mtTaxList[0].ByTurnover, 50.05);
    EXPECT_EQ(report.mtTaxList[1].Percent, 0);
    EXPECT_EQ(report.mtTaxList[2].Percent, 12);
    EXPECT_DOUBLE_EQ(report.mtTaxList[2].SellReturnSum, 0.75);

    // Payment rows keep the fixture order; an entry with no receipts is dropped, leaving two.
    ASSERT_EQ(report.mtPaymentsList.size(), 2u) << "an entry without receipts gives no row";
    EXPECT_EQ(report.mtPaymentsList[0].OperationName, u"Сатылым/Продажи"_s);
    EXPECT_EQ(report.mtPaymentsList[0].CashCount, 2);
    EXPECT_DOUBLE_EQ(report.mtPaymentsList[0].CardSum, 300);
    EXPECT_DOUBLE_EQ(report.mtPaymentsList[0].MobileSum, 20.5);
    EXPECT_EQ(report.mtPaymentsList[1].OperationName, u"Сатуды қайтару/Возврат продажи"_s);

    auto lines = [](const std::vector<CaptionValueRow>& rows) {
        QStringList out;
        for (const CaptionValueRow& row : rows)
            out << row.Name + u'=' + row.Value;
        return out;
    };
    // Each caption-value table is flattened to "name=value" strings to compare it whole; the start
    // 100000.00 and the shift's 920.50 agree with the end-of-shift 100920.50.
    EXPECT_EQ(lines(report.mtStartShift),
              QStringList({local(u"Сатылым/Продажа=100000.00 ₸"_s), local(u"Сатып алу/Покупка=500.00 ₸"_s)}));
    EXPECT_EQ(lines(report.mtTotalResultList),
              QStringList({local(u"Сатылым/Продажа=920.50 ₸"_s), local(u"Сатуды қайтару/Возврат продаж=7.00 ₸"_s)}));
    EXPECT_EQ(lines(report.mtEndShift), QStringList({local(u"Сатылым/Продажа=100920.50 ₸"_s)}));

    EXPECT_EQ(report.variable(u"report_title"_s), u"Z-есебі/Z-отчет"_s);
    EXPECT_EQ(report.variable(u"cash_sum"_s), local(u"0.00 ₸"_s));
    // Revenue can be negative; it prints with a minus sign and the locale separator.
    EXPECT_EQ(report.variable(u"revenue_sum"_s), local(u"-10.50 ₸"_s));
    EXPECT_EQ(report.variable(u"date_time"_s), u"08.09.2024 23:05"_s);
    EXPECT_EQ(report.variable(u"shift_number"_s), u"12"_s);
}

TEST_P(DataModule, ReportBandsFollowTheirTables) {
    struct Case {
        const char* label;
        int reportType;
        std::function<void(Json&)> edit;
        vantorix::test::Utf8List present;
        vantorix::test::Utf8List absent;
    };
    // The only section has a single sale of 10 bills, so its other operation lines have nothing to
    // show.
    const auto salesOnly = [](Json& b) {
        b["sectionsList"] = Json::parse(R"([{"section_code":"1","operationsList":[
            {"operation":2,"count":1,"sum":{"bills":10}}]}])");
    };
    const Case cases[] = {
        {"Z report closes with the end-of-shift lines",
         REPORT_Z,
         {},
         {"EndShiftHeader", "mdEndShift", "TotalResultHeader", "TotalResultFooter", "TaxHeader", "PaymentsHeader"},
         {}},
        {"X report from the same body has none", REPORT_X, {}, {"TotalResultFooter"}, {"EndShiftHeader", "mdEndShift"}},
        {"no shift totals: no heading, no cash and revenue",
         REPORT_Z,
         [](Json& b) { b["total_resultList"] = Json::array(); },
         {"StartShiftHeader"},
         {"TotalResultHeader", "TotalResultFooter"}},
        {"a section with sales only shows its two sales lines",
         REPORT_X,
         salesOnly,
         {"mdSection", "childSellCount", "childSellSum"},
         {"childBuyCount", "childBuySum", "childSellReturnCount", "childSelReturnSum", "childBuyReturnCount",
          "childBuyReturnSum"}},
        {"a tax row shows only the blocks with turnover",
         REPORT_X,
         [](Json& b) {
             // Percent 12000 reads 12%; only operation 0 has turnover, so only its childByTurnover
             // band is laid out.
             b["taxesList"] = Json::parse(R"([{"percent":12000,"operationsList":[
                 {"operation":0,"turnover":{"bills":5},"sum":{"coins":54}}]}])");
         },
         {"mdTax", "childByTurnover"},
         {"childSellTurnover", "childSellReturnTurnover", "childBuyReturnTurnover"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TdmReport report(m_dir.path());
        report.BuildZXReport(zxBody(c.edit), c.reportType, m_regInfo);
        const QStringList bands = bandNames(report);
        for (const QString& name : c.present)
            EXPECT_TRUE(bands.contains(name)) << name.toStdString();
        for (const QString& name : c.absent)
            EXPECT_FALSE(bands.contains(name)) << name.toStdString();
    }
    // The per-section document shows every line of a section, zeros included.
    TdmReport sections(m_dir.path());
    sections.BuildCustomReport(zxBody(salesOnly), m_regInfo, REPORT_SECTIONS);
    EXPECT_EQ(sections.variable(u"report_title"_s), u"Секциялар бойынша есеп/Отчет по секциям"_s);
    // MasterData1 keeps its full fixed height of 678 px because this document collapses no zero
    // line.
    EXPECT_DOUBLE_EQ(bandHeight(sections, u"MasterData1"_s), 678);
}

TEST_P(DataModule, MoneyPlacementDocument) {
    const Json data = fixture("money_placement_response.json");
    const TRegInfo regInfo = vantorix::json::decode<TExtendedResponse>(data).reg_info.value();
    const auto body = vantorix::json::decode<TMoneyPlacementRequest>(data["body"]);
    struct Case {
        int operation;
        const char* title;
    };
    // Deposit and withdrawal share one body and differ only in the title; the document number
    // prints without padding.
    for (const Case& c : {Case{MONEY_PLACEMENT_DEPOSIT, "Қолма-қол енгізу/Внесение"},
                          Case{MONEY_PLACEMENT_WITHDRAWAL, "Қолма-қол алу/Изъятие"}}) {
        TdmReport report(m_dir.path());
        const QString file = report.BuildMoneyPlacementReport(body, regInfo, c.operation);
        EXPECT_TRUE(QFile::exists(file));
        EXPECT_EQ(report.variable(u"report_title"_s), QString::fromUtf8(c.title));
        EXPECT_EQ(report.variable(u"sum"_s), local(u"1234.50 ₸"_s));
        EXPECT_EQ(report.variable(u"shift_document_number"_s), u"42"_s) << "no padding on this document";
        EXPECT_EQ(report.variable(u"date_time"_s), u"02.01.2024 09:05"_s);
        EXPECT_EQ(report.variable(u"operator_name"_s), u"Иванова А."_s);
        // This document uses the same 563 px receipt width at 150 dpi as the receipt.
        EXPECT_EQ(report.image().width(), 563);
    }
}

} // namespace
