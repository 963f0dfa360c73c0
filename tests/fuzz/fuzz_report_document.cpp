// A shift report answer of ZXReport or a MoneyPlacement answer: decoded as the pages do, made into the report
// documents' tables and rendered. The input's length picks the kind of report, so every kind gets inputs.
#include "base/documents/dmreport.h"
#include "fuzzsupport.h"

#include <QTemporaryDir>

#include <exception>

// Makes the GUI application once and keeps one static temporary folder where the report files
// land. Inputs that are not an object with a body are skipped. A body holding "sum" is decoded as
// TMoneyPlacementRequest, and an odd size builds a deposit, an even one a withdrawal. Any other
// body is decoded as TZXReport, and size % 4 picks Z (0), X (1), sections (2) or operators (3); a
// 37-byte input, for example, gives an X report. A missing reg_info falls back to a default
// TRegInfo. Each built report must have a non-null image, and its file is removed so the folder
// does not grow across runs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vantorix;
    fuzz::ensureGuiApplication();
    static QTemporaryDir folder;
    try {
        const json::Json answer = json::parse(fuzz::bytes(data, size));
        if (!answer.is_object() || !answer.contains("body"))
            return 0;
        TdmReport report(folder.path());
        QString file;
        if (answer["body"].contains("sum")) {
            const TRegInfo regInfo = json::decode<TExtendedResponse>(answer).reg_info.value_or(TRegInfo{});
            const auto body = json::decode<TMoneyPlacementRequest>(answer["body"]);
            file = report.BuildMoneyPlacementReport(body, regInfo,
                                                    size % 2 ? MONEY_PLACEMENT_DEPOSIT : MONEY_PLACEMENT_WITHDRAWAL);
        } else {
            const TRegInfo regInfo = json::decode<TExtendedReportResponse>(answer).reg_info.value_or(TRegInfo{});
            const auto body = json::decode<TZXReport>(answer["body"]);
            switch (size % 4) {
            case 0:
                file = report.BuildZXReport(body, REPORT_Z, regInfo);
                break;
            case 1:
                file = report.BuildZXReport(body, REPORT_X, regInfo);
                break;
            case 2:
                file = report.BuildCustomReport(body, regInfo, REPORT_SECTIONS);
                break;
            default:
                file = report.BuildCustomReport(body, regInfo, REPORT_OPERATORS);
                break;
            }
        }
        VANTORIX_FUZZ_CHECK(!report.image().isNull(), "a built report has a picture");
        QFile::remove(file);
    } catch (const std::exception&) {
    }
    return 0;
}
