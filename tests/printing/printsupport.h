#pragma once
// Shared by the printing tests: the receipt of the document tests, rendered once, and the comparison of what the
// fake printer printed with the picture that was meant.

#include "base/documents/dmreport.h"
#include "documents/docsupport.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace vantorix::test {

struct SampleReceipt {
    QImage page;                              // as the viewer shows it
    std::function<QImage(int dots)> relayout; // TdmReport::rollRenderer()
    QString qr;                               // what its QR code says
};

inline const SampleReceipt& sampleReceipt() {
    static const SampleReceipt built = [] {
        static QTemporaryDir dir;
        TdmReport report(dir.path());
        const auto data = documentFixture("ticket_response.json");
        const auto response = vantorix::json::decode<TExtendedTicketResponse>(data);
        TRequest request;
        request.command = COMMAND_TICKET;
        vantorix::json::fromJson(response.body, request.ticket);
        report.BuildTicket(response, request, *response.reg_info, response.vat_certificate,
                           QStringLiteral("880101300123"), QStringLiteral("Спасибо за покупку!"));
        return SampleReceipt{report.image(), report.rollRenderer(), response.qr_code};
    }();
    return built;
}

// The paper equals the picture dot for dot where the picture is, and is blank around it (one-bit images, index 1
// black).
inline ::testing::AssertionResult samePaper(const QImage& paper, const QImage& picture) {
    if (paper.height() < picture.height() || paper.width() < picture.width())
        return ::testing::AssertionFailure() << "paper " << paper.width() << "x" << paper.height() << " for picture "
                                             << picture.width() << "x" << picture.height();
    int wrong = 0;
    for (int y = 0; y < paper.height(); ++y)
        for (int x = 0; x < paper.width(); ++x)
            wrong += (paper.pixelIndex(x, y) == 1) !=
                     (x < picture.width() && y < picture.height() && picture.pixelIndex(x, y) == 1);
    if (wrong)
        return ::testing::AssertionFailure() << wrong << " dots differ";
    return ::testing::AssertionSuccess();
}

} // namespace vantorix::test
