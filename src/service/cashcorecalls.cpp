/*
 * Builds the GetKKMList request and decodes its reply into owned TKKMObject instances, one for
 * each array element.
 */
#include "service/cashcorecalls.h"

#include "model/jsonmapper.h"
#include "model/kkmobject.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace vantorix::calls {

// The request carries only the method name.
ServiceRequest kkmList() {
    ServiceRequest request;
    request.method = u"GetKKMList"_s;
    return request;
}

// An empty array gives an empty vector. A non-array reply or any non-object element throws, and
// the partly built local result is discarded.
std::vector<std::unique_ptr<TKKMObject>> decodeKKMList(const ServiceReply& reply) {
    const auto& data = reply.data();
    if (!data.is_array())
        throw std::runtime_error("the list of cash boxes is not an array");
    std::vector<std::unique_ptr<TKKMObject>> result;
    result.reserve(data.size());
    for (const auto& element : data) {
        if (!element.is_object())
            throw std::runtime_error("an element of the list of cash boxes is not an object");
        auto kkm = std::make_unique<TKKMObject>();
        json::fromJson(element, *kkm);
        result.push_back(std::move(kkm));
    }
    return result;
}

} // namespace vantorix::calls
