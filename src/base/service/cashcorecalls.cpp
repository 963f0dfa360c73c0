/*
 * Builds the ServiceRequest for each cash core method and decodes each answer into wire types.
 * Every request starts from request(), which sets only the method name. Builders then add a body
 * serialized from the object at call time, query parameters, a PIN or flags. Decoders check the
 * JSON shape first and throw std::runtime_error on a mismatch. No partial result is returned:
 * arrays go through decodeArray or, for cash boxes, a loop that fills heap objects. Small local
 * structs describe the answers that have no wire type of their own.
 */
#include "base/service/cashcorecalls.h"

#include "base/model/jsonmapper.h"
#include "base/model/kkmobject.h"
#include "base/model/kkmoperator.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// What GetVendorId answers. The date stays text here: a serial number shows only the year, and a date the wire
// form cannot read must leave the year empty rather than refuse the serial number.
struct TVendorIdAnswer {
    QString vendor_id;
    QString manufacture_date;
    // describeWire pairs each JSON key with its member for whatever builder the wire model passes
    // in.
    template <class B> static void describeWire(B& b) {
        b.field("vendor_id", &TVendorIdAnswer::vendor_id);
        b.field("manufacture_date", &TVendorIdAnswer::manufacture_date);
    }
};

struct TVersionName {
    QString versionName;
    template <class B> static void describeWire(B& b) { b.field("versionName", &TVersionName::versionName); }
};

// What GetVersionInfo answers; only the running version is shown.
struct TVersionInfo {
    std::optional<TVersionName> current;
    template <class B> static void describeWire(B& b) { b.field("current", &TVersionInfo::current); }
};

// Every other field keeps ServiceRequest's defaults.
vantorix::ServiceRequest request(const QString& method) {
    vantorix::ServiceRequest r;
    r.method = method;
    return r;
}

// Each element of an array answer through the wire model; nothing is returned unless every element decodes.
template <class T> std::vector<T> decodeArray(const vantorix::ServiceReply& reply, const char* what) {
    const auto& data = reply.data();
    if (!data.is_array())
        throw std::runtime_error(std::string(what) + " is not an array");
    std::vector<T> result;
    // Each element yields exactly one result or an exception, so the array size is the final size.
    result.reserve(data.size());
    for (const auto& element : data) {
        if (!element.is_object())
            throw std::runtime_error(std::string("an element of ") + what + " is not an object");
        // decode's own errors propagate too, and the partly filled vector is discarded with them.
        result.push_back(vantorix::json::decode<T>(element));
    }
    return result;
}

} // namespace

namespace vantorix::calls {

ServiceRequest kkmList() {
    return request(u"GetKKMList"_s);
}

std::vector<std::unique_ptr<TKKMObject>> decodeKKMList(const ServiceReply& reply) {
    const auto& data = reply.data();
    if (!data.is_array())
        throw std::runtime_error("the list of cash boxes is not an array");
    std::vector<std::unique_ptr<TKKMObject>> result;
    result.reserve(data.size());
    for (const auto& element : data) {
        if (!element.is_object())
            throw std::runtime_error("an element of the list of cash boxes is not an object");
        // Cash boxes are filled in place through fromJson on a new heap object, not returned by
        // decode.
        auto kkm = std::make_unique<TKKMObject>();
        json::fromJson(element, *kkm);
        result.push_back(std::move(kkm));
    }
    return result;
}

ServiceRequest saveKKM(const TKKMObject& kkm) {
    ServiceRequest r = request(u"SaveKKM"_s);
    // requestBody gives UTF-8 bytes; they become the QString body.
    r.body = QString::fromUtf8(json::requestBody(kkm));
    return r;
}

ServiceRequest deleteKKM(const TKKMObject& kkm) {
    // The same address as every other call: the settings' URL, never the connection page's unsaved edits.
    ServiceRequest r = request(u"DeleteKKM"_s);
    r.body = QString::fromUtf8(json::requestBody(kkm));
    return r;
}

QString advertisingText(const TKKMObject& kkm) {
    const auto& data = kkm.custom_data;
    // custom_data that is not an object, lacks the key or holds a non-string value reads as no
    // text.
    if (!data.is_object())
        return {};
    const auto it = data.find("AdvertisingText");
    if (it == data.end() || !it->is_string())
        return {};
    return QString::fromStdString(it->get<std::string>());
}

json::Json advertisingCustomData(const QString& text) {
    // The result holds only the advertising key.
    json::Json data = json::Json::object();
    data["AdvertisingText"] = text.toStdString();
    return data;
}

ServiceRequest ofdList() {
    return request(u"GetOFDList"_s);
}

ServiceRequest ofdOfCashBox(const QString& ofdUid) {
    // Starts from ofdList so the method name is written once and only the uid filter is added.
    ServiceRequest r = ofdList();
    r.params.append({u"uid"_s, ofdUid});
    return r;
}

std::vector<TOfdRecord> decodeOfdList(const ServiceReply& reply) {
    return decodeArray<TOfdRecord>(reply, "the list of fiscal data operators");
}

ServiceRequest vendorId(const QString& ofdUid) {
    ServiceRequest r = request(u"GetVendorId"_s);
    r.params.append({u"ofd_uid"_s, ofdUid});
    return r;
}

VendorSerial decodeVendorId(const ServiceReply& reply) {
    const auto& data = reply.data();
    if (!data.is_object())
        throw std::runtime_error("the serial number answer is not an object");
    const auto answer = json::decode<TVendorIdAnswer>(data);
    VendorSerial serial;
    serial.vendorId = answer.vendor_id;
    // A date or date-time gives its year. A time-only value or unreadable text leaves
    // manufactureYear empty, and the serial is still returned.
    const auto moment = json::parseMoment(answer.manufacture_date.toStdString());
    if (moment && moment->form != json::Moment::TimeOnly)
        serial.manufactureYear = moment->date.year();
    return serial;
}

ServiceRequest operatorList() {
    return request(u"GetOperatorList"_s);
}

std::vector<TKKMOperator> decodeOperatorList(const ServiceReply& reply) {
    return decodeArray<TKKMOperator>(reply, "the list of operators");
}

ServiceRequest connectionCheck(const QString& pin) {
    ServiceRequest r = operatorList();
    r.pin = pin;
    return r;
}

std::optional<TKKMOperator> decodeConnectionCheck(const ServiceReply& reply) {
    const auto& data = reply.data();
    if (!data.is_array())
        throw std::runtime_error("the list of operators is not an array");
    // An empty array is not an error: no operator is named.
    if (data.empty())
        return std::nullopt;
    const auto& first = data.front();
    // The navigation is built from the operator's id and role: an answer without them names nobody.
    const auto isInteger = [&first](const char* key) {
        const auto it = first.find(key);
        return it != first.end() && it->is_number_integer();
    };
    // Checked on the raw JSON before decoding. An id such as 1.5 fails is_number_integer and is
    // refused.
    if (!first.is_object() || !isInteger("id") || !isInteger("role"))
        throw std::runtime_error("the first operator of the list has no integer id and role");
    return json::decode<TKKMOperator>(first);
}

ServiceRequest saveOperator(const TKKMOperator& op) {
    ServiceRequest r = request(u"SaveOperator"_s);
    r.body = QString::fromUtf8(json::requestBody(op));
    return r;
}

ServiceRequest deleteOperator(const TKKMOperator& op) {
    ServiceRequest r = request(u"DeleteOperator"_s);
    r.body = QString::fromUtf8(json::requestBody(op));
    // The list is refreshed at once after a deletion, so the indicator does not linger over it.
    r.completion = CompletionForm::HideAtOnce;
    return r;
}

ServiceRequest versionInfo() {
    ServiceRequest r = request(u"GetVersionInfo"_s);
    r.sendPin = false;
    r.authorization = false;
    return r;
}

QString decodeVersionInfo(const ServiceReply& reply) {
    const auto& data = reply.data();
    if (!data.is_object())
        throw std::runtime_error("the version answer is not an object");
    const auto info = json::decode<TVersionInfo>(data);
    // A missing "current" throws instead of returning an empty version.
    if (!info.current)
        throw std::runtime_error("the version answer names no current version");
    return info.current->versionName;
}

} // namespace vantorix::calls
