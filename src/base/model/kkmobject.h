/*
 * Declares the cash box record TKKMObject and its database base TSimpleDBClass, along with the
 * printer, proxy and fiscal data operator records, each listing its members to the JSON mapper in
 * describeWire. The order of those calls is the key order on the wire, so a derived class lists
 * its own members and then, after b.inherit(), its base's. TKKMObject overrides the virtual
 * AsJSON/AsJSONObject/AssignFromJSON of TSimpleDBClass, so a box reached through a base pointer or
 * reference still maps all of its members rather than only id. Each type's table is declared
 * extern here and instantiated in one .cpp.
 */
#pragma once

// The cash box object as GetKKMList lists it and SaveKKM/DeleteKKM take it.
//   TKKMObject box;  vantorix::json::fromJson(element, box);   // constructor defaults stay for absent keys
//   QByteArray body = vantorix::json::write(box);              // manufacture_date first, ..., id last
//   TKKMObject copy = box;                                     // members are values: a copy is a deep copy
// All members are reachable from C++ (the simulator fills them); their wire visibility is in describeWire.
// manufacture_date is computed from vendor_id and never read back. reg_info is std::nullopt when absent,
// custom_data a JSON tree (null when absent) holding the configurator's "AdvertisingText".

#include "base/model/fiscalmessages.h"
#include "base/model/identifiers.h"
#include "base/model/jsonmapper.h"
#include "base/model/operationrecords.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// Nested under the box's "printer" key, with the keys id, name and type in that order.
struct TPrinterEntity {
    qint32 id = 0;
    QString name;
    TPrinterType type = ptUnknown;
    template <class B> static void describeWire(B& b) {
        b.field("id", &TPrinterEntity::id);
        b.field("name", &TPrinterEntity::name);
        b.field("type", &TPrinterEntity::type);
    }
};

// Nested under TOfdRecord's "proxy" key, with its keys in declaration order.
struct TProxyRecord {
    QString host;
    quint16 port = 0;
    QString username;
    QString password;
    // True only with both a host and a nonzero port: host "proxy" with port 0 counts as not
    // configured. Username and password play no part.
    bool isConfigured() const { return !host.isEmpty() && port != 0; }
    template <class B> static void describeWire(B& b) {
        b.field("host", &TProxyRecord::host);
        b.field("port", &TProxyRecord::port);
        b.field("username", &TProxyRecord::username);
        b.field("password", &TProxyRecord::password);
    }
};

// A fiscal data operator as GetOFDList lists it; the configurator relies on uid and name only.
struct TOfdRecord {
    QString uid;
    QString name;
    QString host;
    quint16 port = 0;
    QString vendorIdPrefix;
    QString consumerAddress;
    TProxyRecord proxy;
    template <class B> static void describeWire(B& b) {
        b.field("uid", &TOfdRecord::uid);
        b.field("name", &TOfdRecord::name);
        b.field("host", &TOfdRecord::host);
        b.field("port", &TOfdRecord::port);
        // These two keys are camel case, unlike the snake case elsewhere, and must be spelled
        // exactly as the wire has them.
        b.field("vendorIdPrefix", &TOfdRecord::vendorIdPrefix);
        b.field("consumerAddress", &TOfdRecord::consumerAddress);
        b.field("proxy", &TOfdRecord::proxy);
    }
};

// Base of the objects the cash core keeps in its database.
class TSimpleDBClass {
public:
    // Virtual so that a TKKMObject deleted through a TSimpleDBClass pointer runs its own
    // destructor.
    virtual ~TSimpleDBClass() = default;

    qint32 id = 0;

    // Through a base reference these dispatch to the dynamic type's override. The base's own
    // versions map its table, which holds id alone.
    virtual QString AsJSON(bool Ident = false, bool UniversalTime = false,
                           TMemberVisibilities Visibilities = WireVisibilities) const;
    virtual vantorix::json::Json AsJSONObject(TMemberVisibilities Visibilities = WireVisibilities) const;
    virtual void AssignFromJSON(const QString& JSON, TMemberVisibilities Visibilities = WireVisibilities);
    virtual void AssignFromJSON(const vantorix::json::Json& JSON, TMemberVisibilities Visibilities = WireVisibilities);

    template <class B> static void describeWire(B& b) { b.field("id", &TSimpleDBClass::id, mvPublic); }
};

class TKKMObject : public TSimpleDBClass {
public:
    // An absent key leaves whatever optional was already there. Only a default-constructed box
    // starts at std::nullopt.
    std::optional<TRegInfo> reg_info;
    quint16 req_num = 0;
    // Both counters start at 1, not 0, and these defaults survive a read whose object lacks the
    // keys.
    qint32 shift_document_number = 1;
    qint32 fr_shift_number = 1;
    QString vendor_id; // serial number; its tail after five characters is milliseconds since 2021-01-01
    bool is_offline = false;
    bool is_blocked = false;
    QString blocked_info;
    bool is_invalid_token = false;
    // Invalid by default, so a fresh box has no offline period and no shift dates.
    QDateTime offline_start_date;
    QDateTime offline_end_date;
    qint32 offline_ticket_number = 0;
    TShiftState shift_state = ssClosed;
    QDateTime shift_open_date;
    QDateTime shift_close_date;
    double cash_sum = 0;
    double revenue = 0;
    // Value-initialised to four zeros; the getters below return copies of the whole array.
    TSimpleNonNullableSum non_nullable_sums{};
    TSimpleNonNullableSum start_shift_non_nullable_sums{};
    QList<TSimpleTicketAD> ads_info;
    quint32 owner_id = 0;
    TKKMLocalState local_state = lsOK;
    quint32 ofd_id = 0;
    quint32 ofd_token = 0;
    QString ofd_uid;
    QString local_name;
    bool use_software_vpn = false;
    TPrinterEntity printer;
    bool auto_withdraw_money = false;
    TVATCertificate vat_certificate;
    // Mapped through jsonObject rather than field, so it passes through as an untyped tree.
    vantorix::json::Json custom_data;
    QList<qint64> bindings;

    // Invalid (the day count 0) when vendor_id is empty or its tail is no whole number.
    QDateTime manufacture_date() const;

    // Value getters: they return copies, so changing a result leaves the box untouched.
    QDateTime get_shift_open_date() const { return shift_open_date; }
    QDateTime get_shift_close_date() const { return shift_close_date; }
    qint32 get_fr_shift_number() const { return fr_shift_number; }
    double get_cash_sum() const { return cash_sum; }
    double get_revenue() const { return revenue; }
    TSimpleNonNullableSum get_non_nullable_sums() const { return non_nullable_sums; }
    TSimpleNonNullableSum get_start_shift_non_nullable_sums() const { return start_shift_non_nullable_sums; }
    QString get_vendor_id() const { return vendor_id; }

    // Defined by VANTORIX_JSON_OPERATIONS(TKKMObject), which calls the mapper on *this as a
    // TKKMObject, so the full table below is used.
    QString AsJSON(bool Ident = false, bool UniversalTime = false,
                   TMemberVisibilities Visibilities = WireVisibilities) const override;
    vantorix::json::Json AsJSONObject(TMemberVisibilities Visibilities = WireVisibilities) const override;
    void AssignFromJSON(const QString& JSON, TMemberVisibilities Visibilities = WireVisibilities) override;
    void AssignFromJSON(const vantorix::json::Json& JSON, TMemberVisibilities Visibilities = WireVisibilities) override;

    // Visibility levels split the table. manufacture_date and reg_info are mvPublished, the
    // runtime and shift state through owner_id are mvProtected, and the configuration from
    // local_state on is mvPublic. Which levels a call includes is set by its Visibilities
    // argument.
    template <class B> static void describeWire(B& b) {
        // A getter, not a field: it is written from vendor_id and never assigned when reading.
        b.property("manufacture_date", &TKKMObject::manufacture_date, mvPublished);
        b.field("reg_info", &TKKMObject::reg_info, mvPublished);
        b.field("req_num", &TKKMObject::req_num, mvProtected);
        b.field("shift_document_number", &TKKMObject::shift_document_number, mvProtected);
        b.field("fr_shift_number", &TKKMObject::fr_shift_number, mvProtected);
        b.field("vendor_id", &TKKMObject::vendor_id, mvProtected);
        b.field("is_offline", &TKKMObject::is_offline, mvProtected);
        b.field("is_blocked", &TKKMObject::is_blocked, mvProtected);
        b.field("blocked_info", &TKKMObject::blocked_info, mvProtected);
        b.field("is_invalid_token", &TKKMObject::is_invalid_token, mvProtected);
        b.field("offline_start_date", &TKKMObject::offline_start_date, mvProtected);
        b.field("offline_end_date", &TKKMObject::offline_end_date, mvProtected);
        b.field("offline_ticket_number", &TKKMObject::offline_ticket_number, mvProtected);
        b.field("shift_state", &TKKMObject::shift_state, mvProtected);
        b.field("shift_open_date", &TKKMObject::shift_open_date, mvProtected);
        b.field("shift_close_date", &TKKMObject::shift_close_date, mvProtected);
        b.field("cash_sum", &TKKMObject::cash_sum, mvProtected);
        b.field("revenue", &TKKMObject::revenue, mvProtected);
        b.field("non_nullable_sums", &TKKMObject::non_nullable_sums, mvProtected);
        b.field("start_shift_non_nullable_sums", &TKKMObject::start_shift_non_nullable_sums, mvProtected);
        b.field("ads_info", &TKKMObject::ads_info, mvProtected);
        b.field("owner_id", &TKKMObject::owner_id, mvProtected);
        b.field("local_state", &TKKMObject::local_state, mvPublic);
        b.field("ofd_id", &TKKMObject::ofd_id, mvPublic);
        b.field("ofd_token", &TKKMObject::ofd_token, mvPublic);
        b.field("ofd_uid", &TKKMObject::ofd_uid, mvPublic);
        b.field("local_name", &TKKMObject::local_name, mvPublic);
        b.field("use_software_vpn", &TKKMObject::use_software_vpn, mvPublic);
        b.field("printer", &TKKMObject::printer, mvPublic);
        b.field("auto_withdraw_money", &TKKMObject::auto_withdraw_money, mvPublic);
        b.field("vat_certificate", &TKKMObject::vat_certificate, mvPublic);
        b.jsonObject("custom_data", &TKKMObject::custom_data, mvPublic);
        b.field("bindings", &TKKMObject::bindings, mvPublic);
        // Must come right before the base's describeWire call. Moving both above the box's own
        // members would put id first in the written text.
        b.inherit();
        TSimpleDBClass::describeWire(b);
    }
};

// Tells every includer not to instantiate these tables; kkmobject.cpp instantiates them once.
VANTORIX_WIRE_TYPE_EXTERN(TPrinterEntity)
VANTORIX_WIRE_TYPE_EXTERN(TProxyRecord)
VANTORIX_WIRE_TYPE_EXTERN(TOfdRecord)
VANTORIX_WIRE_TYPE_EXTERN(TSimpleDBClass)
VANTORIX_WIRE_TYPE_EXTERN(TKKMObject)
