// One typed request builder and one typed answer decoder per cash core method the configurator calls. Pages name
// what they want ("the cash box list", "delete this box") and get wire types back; method names and JSON keys live
// only here and in the wire model. Decoders throw std::runtime_error (or the mapper's typed errors) on an answer of
// the wrong shape, before the caller has changed anything; the call helper turns that into the "Ошибка" dialog.
//
//     vantorix::callService(page, vantorix::calls::kkmList(), [page](const vantorix::ServiceReply& reply) {
//         page->fill(vantorix::calls::decodeKKMList(reply));
//     });
#pragma once

#include "base/model/jsonmapper.h"
#include "base/service/serviceprotocol.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class TKKMObject;
struct TKKMOperator;
struct TOfdRecord;

namespace vantorix::calls {

// --- cash boxes ---------------------------------------------------------------------------------------------------

// GetKKMList: every cash box the cash core keeps.
ServiceRequest kkmList();
std::vector<std::unique_ptr<TKKMObject>> decodeKKMList(const ServiceReply& reply);

// SaveKKM: stores a new cash box or the edited settings of a known one. The body is the cash box as written now,
// so later changes to `kkm` do not reach the request.
ServiceRequest saveKKM(const TKKMObject& kkm);
// DeleteKKM: removes the cash box.
ServiceRequest deleteKKM(const TKKMObject& kkm);

// The advertising text printed on receipts travels in the cash box's custom_data.
QString advertisingText(const TKKMObject& kkm);
json::Json advertisingCustomData(const QString& text);

// --- fiscal data operators ----------------------------------------------------------------------------------------

// GetOFDList: every operator of fiscal data the cash core can work with.
ServiceRequest ofdList();
// GetOFDList narrowed to the operator a cash box is registered with (its ofd_uid).
ServiceRequest ofdOfCashBox(const QString& ofdUid);
std::vector<TOfdRecord> decodeOfdList(const ServiceReply& reply);

// GetVendorId: a new serial number for a cash box of the given operator.
ServiceRequest vendorId(const QString& ofdUid);
struct VendorSerial {
    QString vendorId;
    std::optional<int> manufactureYear; // absent when the answer's date could not be read
};
VendorSerial decodeVendorId(const ServiceReply& reply);

// --- operators ----------------------------------------------------------------------------------------------------

// GetOperatorList: every operator of the cash core.
ServiceRequest operatorList();
std::vector<TKKMOperator> decodeOperatorList(const ServiceReply& reply);

// The connection check: GetOperatorList with the PIN as typed (not yet the accepted one). The answer must be an
// array; its first operator, if any, is the one who connected (std::nullopt for an empty array, which keeps the
// current operator). An operator without an integer id and role cannot decide the navigation and is refused.
ServiceRequest connectionCheck(const QString& pin);
std::optional<TKKMOperator> decodeConnectionCheck(const ServiceReply& reply);

// SaveOperator: stores a new operator (id 0) or the edited one.
ServiceRequest saveOperator(const TKKMOperator& op);
// DeleteOperator: removes the operator.
ServiceRequest deleteOperator(const TKKMOperator& op);

// --- the cash core itself -----------------------------------------------------------------------------------------

// GetVersionInfo: the version of the running cash core; sent without PIN and without the Authorization header.
ServiceRequest versionInfo();
QString decodeVersionInfo(const ServiceReply& reply);

} // namespace vantorix::calls
