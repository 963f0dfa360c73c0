/*
 * Declares the request records of the ticket, money placement and report operations, the nested
 * item, tax, payment and amount records they carry, and the response classes their "response_data"
 * decodes into. Each type lists its members for the mapper in describeWire, and that order is the
 * key order of the written body. TExtendedTicketResponse and TExtendedReportResponse put their own
 * keys first and then, after b.inherit(), the shared TExtendedResponse members. Also defines the
 * enums, the ad records and the TSimpleNonNullableSum array that the cash box record uses.
 */
#pragma once

// Bodies of the three fiscal operations and the objects their "response_data" decodes into.
//   TSimpleTicketRequest req;  req.kkm_ofd_id = ...;  QByteArray body = vantorix::json::requestBody(req);
//   auto resp = vantorix::json::decode<TExtendedTicketResponse>(envelope["response_data"]);
//   TRequest msg; msg.command = COMMAND_TICKET; vantorix::json::fromJson(resp.body, msg.ticket);
// Requests are plain records: value-initialised members are the zero values the cash core expects, and every
// member is written (empty arrays as []). Money travels as double tenge. Members named like C++ keywords carry a
// trailing underscore (operator_); their keys do not. reg_info of a response is std::nullopt when absent.

#include "base/model/fiscalmessages.h"
#include "base/model/jsonmapper.h"
#include "base/model/kkmoperator.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <array>
#include <optional>

// The first enumerator of each enum is 0 and is the default given to members of these types here
// and in TKKMObject.
enum TShiftState : quint8 { ssClosed, ssOpened };
enum TPrinterType : quint8 { ptUnknown, ptCOM, ptVCL, ptBluetooth };
enum TKKMLocalState : quint8 { lsOK, lsValuesConflict };

// Shared by TKKMObject and TExtendedResponse, nested under "vat_certificate".
struct TVATCertificate {
    QString series;
    QString number;
    bool is_printable = false;
    template <class B> static void describeWire(B& b) {
        b.field("series", &TVATCertificate::series);
        b.field("number", &TVATCertificate::number);
        b.field("is_printable", &TVATCertificate::is_printable);
    }
};

// A free key/value pair used in the auxiliary lists of requests, commodities and modifiers; both
// parts are texts.
struct TSimplePair {
    QString key;
    QString value;
    template <class B> static void describeWire(B& b) {
        b.field("key", &TSimplePair::key);
        b.field("value", &TSimplePair::value);
    }
};

// A tax line; it appears per commodity, per modifier and for the whole ticket.
struct TSimpleTax {
    quint32 taxation_type = 0; // 101: value-added tax
    // percent and sum are independent: nothing here computes sum from percent.
    double percent = 0;
    double sum = 0;
    bool is_in_total_sum = false;
    template <class B> static void describeWire(B& b) {
        b.field("taxation_type", &TSimpleTax::taxation_type);
        b.field("percent", &TSimpleTax::percent);
        b.field("sum", &TSimpleTax::sum);
        b.field("is_in_total_sum", &TSimpleTax::is_in_total_sum);
    }
};

// One modifier type serves as both markup and discount, for an item and for the ticket amounts. An
// unused one stays at an empty name, a 0 sum and empty lists.
struct TSimpleModifier {
    QString name;
    double sum = 0;
    QList<TSimpleTax> taxes;
    QList<TSimplePair> auxiliary;
    template <class B> static void describeWire(B& b) {
        b.field("name", &TSimpleModifier::name);
        b.field("sum", &TSimpleModifier::sum);
        b.field("taxes", &TSimpleModifier::taxes);
        b.field("auxiliary", &TSimpleModifier::auxiliary);
    }
};

// quantity, price and sum are separate members: nothing in this record derives sum from quantity
// and price, so each is sent as it was set.
struct TSimpleCommodity {
    QString name;
    QString section_code;
    double quantity = 0;
    double price = 0;
    double sum = 0;
    QList<TSimpleTax> taxes;
    QString excise_stamp;
    QString physical_label;
    QString product_id;
    QString barcode;
    QString measure_unit_code;
    QList<TSimplePair> auxiliary;
    template <class B> static void describeWire(B& b) {
        b.field("name", &TSimpleCommodity::name);
        b.field("section_code", &TSimpleCommodity::section_code);
        b.field("quantity", &TSimpleCommodity::quantity);
        b.field("price", &TSimpleCommodity::price);
        b.field("sum", &TSimpleCommodity::sum);
        b.field("taxes", &TSimpleCommodity::taxes);
        b.field("excise_stamp", &TSimpleCommodity::excise_stamp);
        b.field("physical_label", &TSimpleCommodity::physical_label);
        b.field("product_id", &TSimpleCommodity::product_id);
        b.field("barcode", &TSimpleCommodity::barcode);
        b.field("measure_unit_code", &TSimpleCommodity::measure_unit_code);
        b.field("auxiliary", &TSimpleCommodity::auxiliary);
    }
};

// type defaults to item_type_unset. commodity, markup and discount are all nested objects,
// whichever type is chosen.
struct TSimpleItem {
    TItemTypeEnum type = item_type_unset;
    TSimpleCommodity commodity;
    TSimpleModifier markup;
    TSimpleModifier discount;
    template <class B> static void describeWire(B& b) {
        b.field("type", &TSimpleItem::type);
        b.field("commodity", &TSimpleItem::commodity);
        b.field("markup", &TSimpleItem::markup);
        b.field("discount", &TSimpleItem::discount);
    }
};

struct TSimplePayment {
    TPaymentTypeEnum type = PAYMENT_CASH;
    double sum = 0;
    template <class B> static void describeWire(B& b) {
        b.field("type", &TSimplePayment::type);
        b.field("sum", &TSimplePayment::sum);
    }
};

// total, taken and change are set independently; nothing here derives one from the others.
struct TSimpleAmounts {
    double total = 0;
    double taken = 0;
    double change = 0;
    TSimpleModifier markup;
    TSimpleModifier discount;
    template <class B> static void describeWire(B& b) {
        b.field("total", &TSimpleAmounts::total);
        b.field("taken", &TSimpleAmounts::taken);
        b.field("change", &TSimpleAmounts::change);
        b.field("markup", &TSimpleAmounts::markup);
        b.field("discount", &TSimpleAmounts::discount);
    }
};

// A one-member object, so the domain is written as {"type": ...} rather than as a bare value.
struct TSimpleDomain {
    TDomainTypeEnum type = DOMAIN_TRADING;
    template <class B> static void describeWire(B& b) { b.field("type", &TSimpleDomain::type); }
};

// A default-constructed request is a buy (OPERATION_BUY) for kkm_ofd_id 0, with no items, payments
// or taxes.
struct TSimpleTicketRequest {
    quint32 kkm_ofd_id = 0;
    QString pin;
    bool is_printable = false;
    quint32 image_width = 0;
    TOperationTypeEnum operation = OPERATION_BUY;
    QDateTime date_time; // invalid: the day count 0
    // The whole TKKMOperator record nests under "operator", in its own key order from id to
    // custom_data.
    TKKMOperator operator_;
    TSimpleDomain domain;
    // Each list element goes through its own type's table, so every item nests commodity, markup
    // and discount objects.
    QList<TSimpleItem> items;
    QList<TSimplePayment> payments;
    QList<TSimpleTax> taxes;
    TSimpleAmounts amounts;
    QString customer_iin_or_bin;
    QList<TSimplePair> auxiliary;
    template <class B> static void describeWire(B& b) {
        b.field("kkm_ofd_id", &TSimpleTicketRequest::kkm_ofd_id);
        b.field("pin", &TSimpleTicketRequest::pin);
        b.field("is_printable", &TSimpleTicketRequest::is_printable);
        b.field("image_width", &TSimpleTicketRequest::image_width);
        b.field("operation", &TSimpleTicketRequest::operation);
        b.field("date_time", &TSimpleTicketRequest::date_time);
        b.field("operator", &TSimpleTicketRequest::operator_);
        b.field("domain", &TSimpleTicketRequest::domain);
        b.field("items", &TSimpleTicketRequest::items);
        b.field("payments", &TSimpleTicketRequest::payments);
        b.field("taxes", &TSimpleTicketRequest::taxes);
        b.field("amounts", &TSimpleTicketRequest::amounts);
        b.field("customer_iin_or_bin", &TSimpleTicketRequest::customer_iin_or_bin);
        b.field("auxiliary", &TSimpleTicketRequest::auxiliary);
    }
};

// Body of a cash deposit or withdrawal; a default-constructed one is a deposit of 0.
struct TSimpleMoneyPlacementRequest {
    quint32 kkm_ofd_id = 0;
    QString pin;
    TMoneyPlacementEnum operation = MONEY_PLACEMENT_DEPOSIT;
    // Tenge as a double, the same unit as the ticket sums.
    double sum = 0;
    template <class B> static void describeWire(B& b) {
        b.field("kkm_ofd_id", &TSimpleMoneyPlacementRequest::kkm_ofd_id);
        b.field("pin", &TSimpleMoneyPlacementRequest::pin);
        b.field("operation", &TSimpleMoneyPlacementRequest::operation);
        b.field("sum", &TSimpleMoneyPlacementRequest::sum);
    }
};

// Body of a report request; a default-constructed one asks for a Z report (REPORT_Z) with printing
// off.
struct TSimpleReportRequest {
    quint32 kkm_ofd_id = 0;
    QString pin;
    bool is_printable = false;
    quint32 image_width = 0;
    TReportTypeEnum report_type = REPORT_Z;
    template <class B> static void describeWire(B& b) {
        b.field("kkm_ofd_id", &TSimpleReportRequest::kkm_ofd_id);
        b.field("pin", &TSimpleReportRequest::pin);
        b.field("is_printable", &TSimpleReportRequest::is_printable);
        b.field("image_width", &TSimpleReportRequest::image_width);
        b.field("report_type", &TSimpleReportRequest::report_type);
    }
};

struct TSimpleTicketAdInfo {
    TTicketAdTypeEnum type = TICKET_AD_OFD;
    quint64 version = 0;
    template <class B> static void describeWire(B& b) {
        b.field("type", &TSimpleTicketAdInfo::type);
        b.field("version", &TSimpleTicketAdInfo::version);
    }
};

// An advertisement text with its info. Lists of these appear as ads_info both on the cash box and
// in each operation response.
struct TSimpleTicketAD {
    TSimpleTicketAdInfo info;
    QString text;
    template <class B> static void describeWire(B& b) {
        b.field("info", &TSimpleTicketAD::info);
        b.field("text", &TSimpleTicketAD::text);
    }
};

// Non-nullable totals indexed by TOperationTypeEnum: buy, buy return, sell, sell return.
using TSimpleNonNullableSum = std::array<double, 4>;

// The decoded "response_data" of a fiscal operation; body holds the fiscal document as a JSON tree.
class TExtendedResponse {
public:
    // Virtual so that a derived response deleted through a TExtendedResponse pointer runs its own
    // destructor.
    virtual ~TExtendedResponse() = default;

    quint8 command_type = 0;
    bool is_offline = false;
    bool is_invalid_token = false;
    QString kkm_local_name;
    QString operator_name;
    qint32 fr_shift_number = 0;
    // These start at 0, unlike the cash box's counters, which start at 1; an absent key leaves
    // them at 0 on a fresh response.
    qint32 shift_document_number = 0;
    TShiftState shift_state = ssClosed;
    // As with the cash box's reg_info, an absent key leaves the optional as it was, and it is
    // std::nullopt on a fresh response.
    std::optional<TRegInfo> reg_info;
    TVATCertificate vat_certificate;
    // Mapped with jsonObject, so it stays an untyped tree; turning it into a typed message takes a
    // separate fromJson call.
    vantorix::json::Json body;
    QList<TSimpleTicketAD> ads_info;

    virtual QString AsJSON(bool Ident = false, bool UniversalTime = false,
                           TMemberVisibilities Visibilities = WireVisibilities) const;
    // Virtual so that a ticket or report response held through a base reference dispatches to its
    // own override.
    virtual vantorix::json::Json AsJSONObject(TMemberVisibilities Visibilities = WireVisibilities) const;
    virtual void AssignFromJSON(const QString& JSON, TMemberVisibilities Visibilities = WireVisibilities);
    virtual void AssignFromJSON(const vantorix::json::Json& JSON, TMemberVisibilities Visibilities = WireVisibilities);

    template <class B> static void describeWire(B& b) {
        b.field("command_type", &TExtendedResponse::command_type);
        b.field("is_offline", &TExtendedResponse::is_offline);
        b.field("is_invalid_token", &TExtendedResponse::is_invalid_token);
        b.field("kkm_local_name", &TExtendedResponse::kkm_local_name);
        b.field("operator_name", &TExtendedResponse::operator_name);
        b.field("fr_shift_number", &TExtendedResponse::fr_shift_number);
        b.field("shift_document_number", &TExtendedResponse::shift_document_number);
        b.field("shift_state", &TExtendedResponse::shift_state);
        b.field("reg_info", &TExtendedResponse::reg_info);
        b.field("vat_certificate", &TExtendedResponse::vat_certificate);
        b.jsonObject("body", &TExtendedResponse::body);
        b.field("ads_info", &TExtendedResponse::ads_info);
    }
};

class TExtendedTicketResponse : public TExtendedResponse {
public:
    QString fiscal_id;
    // qr_code and ofd_url are plain texts; nothing here checks their form.
    QString qr_code;
    QString ofd_name;
    QString ofd_url;

    QString AsJSON(bool Ident = false, bool UniversalTime = false,
                   TMemberVisibilities Visibilities = WireVisibilities) const override;
    vantorix::json::Json AsJSONObject(TMemberVisibilities Visibilities = WireVisibilities) const override;
    void AssignFromJSON(const QString& JSON, TMemberVisibilities Visibilities = WireVisibilities) override;
    void AssignFromJSON(const vantorix::json::Json& JSON, TMemberVisibilities Visibilities = WireVisibilities) override;

    // fiscal_id, qr_code, ofd_name and ofd_url lead the written object; the shared members follow,
    // with ads_info last.
    template <class B> static void describeWire(B& b) {
        b.field("fiscal_id", &TExtendedTicketResponse::fiscal_id);
        b.field("qr_code", &TExtendedTicketResponse::qr_code);
        b.field("ofd_name", &TExtendedTicketResponse::ofd_name);
        b.field("ofd_url", &TExtendedTicketResponse::ofd_url);
        b.inherit();
        TExtendedResponse::describeWire(b);
    }
};

class TExtendedReportResponse : public TExtendedResponse {
public:
    quint8 report_type = 0; // a TReportTypeEnum ordinal
    // Written as a JSON array of numbers in list order.
    QList<double> total_payments;

    QString AsJSON(bool Ident = false, bool UniversalTime = false,
                   TMemberVisibilities Visibilities = WireVisibilities) const override;
    vantorix::json::Json AsJSONObject(TMemberVisibilities Visibilities = WireVisibilities) const override;
    void AssignFromJSON(const QString& JSON, TMemberVisibilities Visibilities = WireVisibilities) override;
    void AssignFromJSON(const vantorix::json::Json& JSON, TMemberVisibilities Visibilities = WireVisibilities) override;

    // Same layout rule: report_type and total_payments lead, then the base members.
    template <class B> static void describeWire(B& b) {
        b.field("report_type", &TExtendedReportResponse::report_type);
        b.field("total_payments", &TExtendedReportResponse::total_payments);
        b.inherit();
        TExtendedResponse::describeWire(b);
    }
};

// One exchange of the cash register engine with the operator; never sent or received by the configurator.
struct TResultRecord {
    // Keys are the member names exactly, in PascalCase, unlike the snake case of the other
    // records.
    quint8 ResultCode = 0;
    QString ResultText;
    TResultTypeEnum OFDResultCode = RESULT_TYPE_OK;
    QString OFDResultText;
    template <class B> static void describeWire(B& b) {
        b.field("ResultCode", &TResultRecord::ResultCode);
        b.field("ResultText", &TResultRecord::ResultText);
        b.field("OFDResultCode", &TResultRecord::OFDResultCode);
        b.field("OFDResultText", &TResultRecord::OFDResultText);
    }
};

// Suppresses instantiation of these tables in every file that includes this header, so each type
// added here needs a matching VANTORIX_WIRE_TYPE_INSTANTIATE in one translation unit.
VANTORIX_WIRE_TYPE_EXTERN(TVATCertificate)
VANTORIX_WIRE_TYPE_EXTERN(TSimplePair)
VANTORIX_WIRE_TYPE_EXTERN(TSimpleTax)
VANTORIX_WIRE_TYPE_EXTERN(TSimpleModifier)
VANTORIX_WIRE_TYPE_EXTERN(TSimpleCommodity)
VANTORIX_WIRE_TYPE_EXTERN(TSimpleItem)
VANTORIX_WIRE_TYPE_EXTERN(TSimplePayment)
VANTORIX_WIRE_TYPE_EXTERN(TSimpleAmounts)
VANTORIX_WIRE_TYPE_EXTERN(TSimpleDomain)
VANTORIX_WIRE_TYPE_EXTERN(TSimpleTicketRequest)
VANTORIX_WIRE_TYPE_EXTERN(TSimpleMoneyPlacementRequest)
VANTORIX_WIRE_TYPE_EXTERN(TSimpleReportRequest)
VANTORIX_WIRE_TYPE_EXTERN(TSimpleTicketAdInfo)
VANTORIX_WIRE_TYPE_EXTERN(TSimpleTicketAD)
VANTORIX_WIRE_TYPE_EXTERN(TExtendedResponse)
VANTORIX_WIRE_TYPE_EXTERN(TExtendedTicketResponse)
VANTORIX_WIRE_TYPE_EXTERN(TExtendedReportResponse)
VANTORIX_WIRE_TYPE_EXTERN(TResultRecord)
