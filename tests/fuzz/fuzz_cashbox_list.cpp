// The answer of GetKKMList: decoded into cash boxes, made into the rows of the cash box page and of the operator
// forms' pick list, and each row's cash box written back as the settings form sends it.
#include "base/model/kkmobject.h"
#include "base/service/cashcorecalls.h"
#include "fuzzsupport.h"
#include "gui/pages/cashboxes/cashboxrows.h"
#include "gui/pages/operators/operatorrows.h"

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vantorix;
    try {
        ServiceReply reply;
        json::Json answer = json::parse(fuzz::bytes(data, size));
        // A golden file holds one cash box; the list is an array of them.
        if (answer.is_object() && !answer.contains("response_data"))
            answer = json::Json::array({answer});
        reply.envelope = answer.is_array() ? json::Json{{"response_code", 0}, {"response_data", answer}} : answer;
        cashbox::CashBoxListModel rows;
        rows.setCashBoxes(calls::decodeKKMList(reply));
        for (int row = 0; row < rows.rowCount(); ++row) {
            const TKKMObject& kkm = *rows.cashBox(row);
            (void)operators::cashBoxRowTexts(kkm);
            (void)rows.data(rows.index(row), Qt::AccessibleTextRole);
            (void)calls::advertisingText(kkm);
            fuzz::checkRoundTrip(kkm, "a cash box reads back as it was written");
        }
    } catch (const std::exception&) {
        // Refused answers end in the page's error dialog; only crashes and broken round trips count.
    }
    return 0;
}
