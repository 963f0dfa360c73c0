// The answer of GetOperatorList: every element decoded as the operator page does, its row texts made, and the
// record kept in the row's tag read back.
#include "base/model/kkmoperator.h"
#include "fuzzsupport.h"
#include "gui/pages/operators/operatorrows.h"

#include <exception>
#include <vector>

// Parses the input; an object holding response_data is unwrapped to that field, any other object
// becomes a one-element array, and anything that is still not an array ends the run. Each element
// is decoded as TKKMOperator and the whole list becomes the model's rows. For every row the
// DetailRole text must not be empty, and the TagStringRole text, decoded again and written with
// universalTime set, must equal those tag bytes exactly. Exceptions from parsing or decoding are
// swallowed, so only crashes and failed checks stop the fuzzer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vantorix;
    try {
        json::Json answer = json::parse(fuzz::bytes(data, size));
        if (answer.is_object())
            answer = answer.contains("response_data") ? answer["response_data"] : json::Json::array({answer});
        if (!answer.is_array())
            return 0;
        std::vector<TKKMOperator> decoded;
        for (const auto& element : answer)
            decoded.push_back(json::decode<TKKMOperator>(element));
        operators::OperatorListModel rows;
        rows.setOperators(decoded);
        for (int row = 0; row < rows.rowCount(); ++row) {
            const QModelIndex index = rows.index(row);
            VANTORIX_FUZZ_CHECK(!index.data(kit::DetailRole).toString().isEmpty(), "an operator row has a detail line");
            const QByteArray tag = index.data(operators::TagStringRole).toString().toUtf8();
            const auto kept = json::decode<TKKMOperator>(tag);
            VANTORIX_FUZZ_CHECK(json::write(kept, {.universalTime = true}) == tag,
                                "the operator kept in a row reads back as it was");
        }
    } catch (const std::exception&) {
    }
    return 0;
}
