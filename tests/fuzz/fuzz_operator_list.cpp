// The answer of GetOperatorList: every element decoded as the operator page does, its row texts made, and the
// record kept in the row's tag read back.
#include "fuzzsupport.h"
#include "model/kkmoperator.h"
#include "pages/operators/operatorfields.h"

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vantorix;
    try {
        json::Json answer = json::parse(fuzz::bytes(data, size));
        if (answer.is_object())
            answer = answer.contains("response_data") ? answer["response_data"] : json::Json::array({answer});
        if (!answer.is_array())
            return 0;
        for (const auto& element : answer) {
            const auto op = json::decode<TKKMOperator>(element);
            const QString detail = QStringLiteral("Код:%1·%2").arg(op.id).arg(operators::roleName(op.role));
            VANTORIX_FUZZ_CHECK(!detail.isEmpty(), "an operator row has a detail line");
            const QByteArray tag = json::write(op, {.universalTime = true});
            const auto kept = json::decode<TKKMOperator>(tag);
            VANTORIX_FUZZ_CHECK(json::write(kept, {.universalTime = true}) == tag,
                                "the operator kept in a row reads back as it was");
        }
    } catch (const std::exception&) {
    }
    return 0;
}
