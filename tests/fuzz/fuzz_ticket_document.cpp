// A receipt answer of TradeOperation: decoded as the receipt page does, its body made into the receipt document's
// tables and variables and rendered to the bitmap the viewer shows.
#include "base/documents/dmreport.h"
#include "fuzzsupport.h"

#include <QTemporaryDir>

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vantorix;
    fuzz::ensureGuiApplication();
    static QTemporaryDir folder;
    try {
        const json::Json answer = json::parse(fuzz::bytes(data, size));
        const auto response = json::decode<TExtendedTicketResponse>(answer);
        TRequest request;
        request.command = COMMAND_TICKET;
        json::fromJson(response.body, request.ticket);
        const TRegInfo regInfo = response.reg_info.value_or(TRegInfo{});
        TdmReport report(folder.path());
        const QString file = report.BuildTicket(response, request, regInfo, response.vat_certificate,
                                                QStringLiteral("880101300123"), QStringLiteral("Спасибо за покупку"));
        VANTORIX_FUZZ_CHECK(!report.image().isNull(), "a built receipt has a picture");
        QFile::remove(file);
    } catch (const std::exception&) {
    }
    return 0;
}
