/*
 * Declares the protocol's message classes as plain C++ structs derived from
 * TAbstractProtoBufClass. That base keeps two 64-bit masks, indexed by protocol tag, for the
 * fields that are required and the fields that have been set. Each class lists its mapped members
 * in a static describeWire template, handing a builder B the JSON key, member pointer and tag of
 * each, with a trailing true on some. The constructors declared through VANTORIX_PROTO_MESSAGE are
 * defined in fiscalmessages.cpp and seed the required mask from requiredTags. Classes made with
 * VANTORIX_EMPTY_MESSAGE list nothing, and the functions at the end turn TMoney and TDateTime into
 * double and QDateTime.
 */
#pragma once

// Message classes of the fiscal data operator's exchange protocol, in the JSON form the cash core returns them in
// (the "body" of an operation answer, the "reg_info" of a cash box).
//   TTicketRequest ticket;  vantorix::json::fromJson(response.body, ticket);
//   double total = MoneyToDouble(ticket.amounts.total, false);
//   QDateTime when = ProtoDateTimeToDateTime(ticket.date_time);   // throws ConversionError on an impossible date
// Nested messages are plain members (never null); repeated fields are QLists under keys ending in "List", replaced
// on reading. Money is TMoney (bills + hundredths in coins); quantities are thousandths of the unit, tax percents
// thousandths of a percent. Fields named like C++ keywords carry a trailing underscore (operator_); their keys
// do not. Where two units of the protocol reuse a class name, the report and nomenclature variants are prefixed
// (TReportTax, TReportPayment, TNomenclatureItem, TNomenclatureTax).
// Reading a scalar key marks its field as set: GetFieldHasValue(tag).

#include "base/model/jsonmapper.h"

#include <QDateTime>
#include <QList>
#include <QString>

// --- enumerations -------------------------------------------------------------------------------------------------

enum TOperationTypeEnum : quint8 { OPERATION_BUY, OPERATION_BUY_RETURN, OPERATION_SELL, OPERATION_SELL_RETURN };
// Values run from 0 in declaration order, so PAYMENT_CASH is 0 and PAYMENT_MOBILE is 4.
// TPayment::type and TReportPayment::payment both start at PAYMENT_CASH.
enum TPaymentTypeEnum : quint8 { PAYMENT_CASH, PAYMENT_CARD, PAYMENT_CREDIT, PAYMENT_TARE, PAYMENT_MOBILE };
// item_type_unset takes 0, which moves the real kinds to 1 through 6 (ITEM_TYPE_COMMODITY is 1,
// ITEM_TYPE_STORNO_DISCOUNT is 6). TItem::type starts at item_type_unset, whereas the defaults of
// the other enums here are real kinds.
enum TItemTypeEnum : quint8 {
    item_type_unset,
    ITEM_TYPE_COMMODITY,
    ITEM_TYPE_STORNO_COMMODITY,
    ITEM_TYPE_MARKUP,
    ITEM_TYPE_STORNO_MARKUP,
    ITEM_TYPE_DISCOUNT,
    ITEM_TYPE_STORNO_DISCOUNT
};
// MONEY_PLACEMENT_DEPOSIT is 0 and the default operation of both TMoneyPlacement and
// TMoneyPlacementRequest. MONEY_PLACEMENT_WITHDRAWAL is 1.
enum TMoneyPlacementEnum : quint8 { MONEY_PLACEMENT_DEPOSIT, MONEY_PLACEMENT_WITHDRAWAL };
// REPORT_Z is 0 and the default of TReportRequest::report and TReportResponse::report. The values
// run up to REPORT_OPERATORS at 3.
enum TReportTypeEnum : quint8 { REPORT_Z, REPORT_X, REPORT_SECTIONS, REPORT_OPERATORS };
// DOMAIN_TRADING is 0 and TDomain's default type. The following kinds take 1 to 5 in declaration
// order.
enum TDomainTypeEnum : quint8 {
    DOMAIN_TRADING,
    DOMAIN_SERVICES,
    DOMAIN_GASOIL,
    DOMAIN_HOTELS,
    DOMAIN_TAXI,
    DOMAIN_PARKING
};
// TICKET_AD_OFD is 0 and TTicketAdInfo's default type. The last kind, TICKET_AD_INFO, is 4.
enum TTicketAdTypeEnum : quint8 { TICKET_AD_OFD, TICKET_AD_ORG, TICKET_AD_POS, TICKET_AD_KKM, TICKET_AD_INFO };
// RESULT_TYPE_OK is 0 and TAuthResponse::result's default. Because this enum is unscoped, its
// names are visible at global scope.
enum TResultTypeEnum : quint8 { RESULT_TYPE_OK, RESULT_TYPE_INVALID_LOGIN_PASSWORD };
// Scoped: their value names would collide with TResultTypeEnum and with common macros.
enum class TElementTypeEnum : quint8 { GROUP, ITEM };
// Used as TNomenclatureResultTypeEnum::RESULT_TYPE_OK. That value is also 0, but it is a distinct
// type and, being scoped, does not turn into an integer without a cast.
enum class TNomenclatureResultTypeEnum : quint8 {
    RESULT_TYPE_OK,
    RESULT_TYPE_VERSION_IS_ACTUAL,
    RESULT_TYPE_NO_VERSION
};
// Explicit values fix the numbering: the commands run from 0 to 8, and COMMAND_RESERVED is set
// apart at 127, still within quint8. TRequest::command starts at COMMAND_SYSTEM, 0.
enum TCommandTypeEnum : quint8 {
    COMMAND_SYSTEM = 0,
    COMMAND_TICKET = 1,
    COMMAND_CLOSE_SHIFT = 2,
    COMMAND_REPORT = 3,
    COMMAND_NOMENCLATURE = 4,
    COMMAND_INFO = 5,
    COMMAND_MONEY_PLACEMENT = 6,
    COMMAND_CANCEL_TICKET = 7,
    COMMAND_AUTH = 8,
    COMMAND_RESERVED = 127
};
// Codes of these two are the protocol's own and never travel in JSON.
enum class TTaxTypeEnum : quint32 {};
// Like TTaxTypeEnum, this scoped enum names no values. It can still hold any quint32 through
// static_cast, and the {} initialisers of the tax fields give it 0.
enum class TTaxationTypeEnum : quint32 {};

// --- base -----------------------------------------------------------------------------------------------------------

enum TFieldStateFlag : quint8 { fsRequired, fsHasValue };

// Bit n of m_required says that tag n must be present, and bit n of m_hasValue that tag n has been
// set. Only tags 0 to 63 have bits, and each tag accessor answers false outside that range. The
// masks describe one object only: a nested message is a separate object with its own pair, so a
// parent's check never looks inside its children.
class TAbstractProtoBufClass {
public:
    // The range test comes first because shifting a 64-bit value by 64 or more is undefined. Tag 5
    // with m_hasValue 32 (binary 100000) gives true.
    bool GetFieldHasValue(qint32 tag) const { return tag >= 0 && tag < 64 && (m_hasValue >> tag) & 1u; }
    // Another name for GetFieldHasValue, with the same range rule and result.
    bool FieldHasValue(qint32 tag) const { return GetFieldHasValue(tag); }
    void SetFieldHasValue(qint32 tag, bool value);
    // The same range rule and bit test, applied to the mask that requiredTags supplied at
    // construction.
    bool GetFieldRequired(qint32 tag) const { return tag >= 0 && tag < 64 && (m_required >> tag) & 1u; }
    // A required bit with no matching set bit makes this false. Worked case: required 6 (tags 1
    // and 2) and set 2 (tag 1) give 6 & ~2 = 4, so tag 2 is missing and the result is false. Set
    // bits with no required bit do not matter, and a class whose required mask is 0 always passes.
    bool AllRequiredFieldsValid() const { return (m_required & ~m_hasValue) == 0; }

protected:
    // Protected, so only the derived messages build the base. The default of 0 requires no tag,
    // but every message constructor in fiscalmessages.cpp passes its own requiredTags<T>().
    explicit TAbstractProtoBufClass(quint64 requiredTags = 0) : m_required(requiredTags) {}

private:
    // Written only here at construction, since no member changes it afterwards; copying a message
    // copies it along.
    quint64 m_required;
    // Starts empty, and SetFieldHasValue is the only member that changes it.
    quint64 m_hasValue = 0;
};

// Each message's constructor marks its required fields, taken from its member list (defined with the table).
#define VANTORIX_PROTO_MESSAGE(Name) Name();

// --- proto.common ---------------------------------------------------------------------------------------------------

class TDate : public TAbstractProtoBufClass {
public:
    // Declares the default constructor, whose body in fiscalmessages.cpp passes
    // requiredTags<TDate>() to the base. Every VANTORIX_PROTO_MESSAGE line below works the same
    // way for its own class.
    VANTORIX_PROTO_MESSAGE(TDate)
    quint32 year = 0; // 0: no date
    quint32 month = 0;
    quint32 day = 0;
    // Tags 1 to 3 index this object's masks, and all three fields pass true.
    // ProtoDateTimeToDateTime treats a zero in any of them as "no date" and not as an error.
    template <class B> static void describeWire(B& b) {
        b.field("year", &TDate::year, 1, true);
        b.field("month", &TDate::month, 2, true);
        b.field("day", &TDate::day, 3, true);
    }
};

class TTime : public TAbstractProtoBufClass {
public:
    VANTORIX_PROTO_MESSAGE(TTime)
    quint32 hour = 0;
    quint32 minute = 0;
    quint32 second = 0;
    // second is the only field of TTime listed without true. A time with second 0 is still
    // accepted by ProtoDateTimeToDateTime.
    template <class B> static void describeWire(B& b) {
        b.field("hour", &TTime::hour, 1, true);
        b.field("minute", &TTime::minute, 2, true);
        b.field("second", &TTime::second, 3);
    }
};

class TDateTime : public TAbstractProtoBufClass {
public:
    VANTORIX_PROTO_MESSAGE(TDateTime)
    TDate date;
    TTime time;
    // Tags 1 and 2 are bits in TDateTime's own masks, separate from the tags 1 to 3 inside TDate
    // and TTime.
    template <class B> static void describeWire(B& b) {
        b.field("date", &TDateTime::date, 1, true);
        b.field("time", &TDateTime::time, 2, true);
    }
};

class TMoney : public TAbstractProtoBufClass {
public:
    VANTORIX_PROTO_MESSAGE(TMoney)
    quint64 bills = 0;
    quint32 coins = 0; // hundredths, 0-99
    // Both parts pass true. A sum of 7.05 is bills 7 and coins 5, not coins 50.
    template <class B> static void describeWire(B& b) {
        b.field("bills", &TMoney::bills, 1, true);
        b.field("coins", &TMoney::coins, 2, true);
    }
};

class TOperator : public TAbstractProtoBufClass {
public:
    VANTORIX_PROTO_MESSAGE(TOperator)
    quint32 code = 0;
    QString name;
    template <class B> static void describeWire(B& b) {
        // Only code passes true. name may be absent and then stays an empty QString.
        b.field("code", &TOperator::code, 1, true);
        b.field("name", &TOperator::name, 2);
    }
};

class TTicketAdInfo : public TAbstractProtoBufClass {
public:
    VANTORIX_PROTO_MESSAGE(TTicketAdInfo)
    TTicketAdTypeEnum type = TICKET_AD_OFD;
    quint64 version = 0;
    template <class B> static void describeWire(B& b) {
        b.field("type", &TTicketAdInfo::type, 1, true);
        b.field("version", &TTicketAdInfo::version, 2, true);
    }
};

class TTicketAd : public TAbstractProtoBufClass {
public:
    VANTORIX_PROTO_MESSAGE(TTicketAd)
    TTicketAdInfo info;
    QString text;
    template <class B> static void describeWire(B& b) {
        b.field("info", &TTicketAd::info, 1, true);
        b.field("text", &TTicketAd::text, 2, true);
    }
};

class TKeyValuePair : public TAbstractProtoBufClass {
public:
    VANTORIX_PROTO_MESSAGE(TKeyValuePair)
    QString key;
    QString Value;
    template <class B> static void describeWire(B& b) {
        b.field("key", &TKeyValuePair::key, 1, true);
        // Both the member and its key are spelled "Value" with a capital V, unlike every other key
        // in this header.
        b.field("Value", &TKeyValuePair::Value, 2, true);
    }
};

// --- proto.ticket ---------------------------------------------------------------------------------------------------

class TTax : public TAbstractProtoBufClass {
public:
    VANTORIX_PROTO_MESSAGE(TTax)
    TTaxTypeEnum tax_type{};           // no JSON key
    TTaxationTypeEnum taxation_type{}; // no JSON key
    // Worked case: 12000 thousandths of a percent is 12%, and 12500 is 12.5%.
    quint32 percent = 0;               // thousandths of a percent
    TMoney sum;
    bool is_in_total_sum = false;
    template <class B> static void describeWire(B& b) {
        // Names tag 1, tax_type, as required without giving it a key. Tag 2 (taxation_type) is not
        // listed at all, so the keyed fields start at 3. If reading JSON is what marks fields,
        // nothing here marks tag 1, and a caller that checks AllRequiredFieldsValid has to mark it
        // with SetFieldHasValue.
        b.requiredTag(1);
        b.field("percent", &TTax::percent, 3, true);
        b.field("sum", &TTax::sum, 4, true);
        b.field("is_in_total_sum", &TTax::is_in_total_sum, 5, true);
    }
};

class TModifier : public TAbstractProtoBufClass {
public:
    VANTORIX_PROTO_MESSAGE(TModifier)
    QString name;
    TMoney sum;
    QList<TTax> taxesList;
    QList<TKeyValuePair> auxiliaryList;
    // Only sum passes true. name and both lists may be absent, and the lists then stay empty.
    template <class B> static void describeWire(B& b) {
        b.field("name", &TModifier::name, 1);
        b.field("sum", &TModifier::sum, 2, true);
        b.field("taxesList", &TModifier::taxesList, 3);
        b.field("auxiliaryList", &TModifier::auxiliaryList, 4);
    }
};

class TCommodity : public TAbstractProtoBufClass {
public:
    VANTORIX_PROTO_MESSAGE(TCommodity)
    quint64 code = 0;
    QString name;
    QString section_code;
    // Worked case: 1500 is 1.5 units and 250 is a quarter unit.
    quint32 quantity = 0; // thousandths of the unit
    TMoney price;
    TMoney sum;
    QList<TTax> taxesList;
    QString excise_stamp;
    QList<TKeyValuePair> auxiliaryList;
    QString physical_label;
    QString product_id;
    QString barcode;
    QString measure_unit_code;
    // code and name are optional. section_code, quantity, price and sum (tags 3 to 6) pass true.
    template <class B> static void describeWire(B& b) {
        b.field("code", &TCommodity::code, 1);
        b.field("name", &TCommodity::name, 2);
        b.field("section_code", &TCommodity::section_code, 3, true);
        b.field("quantity", &TCommodity::quantity, 4, true);
        b.field("price", &TCommodity::price, 5, true);
        b.field("sum", &TCommodity::sum, 6, true);
        b.field("taxesList", &TCommodity::taxesList, 7);
        b.field("excise_stamp", &TCommodity::excise_stamp, 8);
        b.field("auxiliaryList", &TCommodity::auxiliaryList, 9);
        b.field("physical_label", &TCommodity::physical_label, 10);
        b.field("product_id", &TCommodity::product_id, 11);
        b.field("barcode", &TCommodity::barcode, 12);
        b.field("measure_unit_code", &TCommodity::measure_unit_code, 13);
    }
};

class TStornoCommodity : public TAbstractProtoBufClass {
public:
    VANTORIX_PROTO_MESSAGE(TStornoCommodity)
    QString name;
    QString section_code;
    quint32 quantity = 0;
    TMoney price;
    TMoney sum;
    QList<TTax> taxesList;
    QString excise_stamp;
    QList<TKeyValuePair> auxiliaryList;
    QString physical_label;
    QString product_id;
    QString barcode;
    QString measure_unit_code;
    // Same fields as TCommodity without code, so every tag is one lower: section_code is 3 in
    // TCommodity and 2 here. Tag numbers cannot be copied between the two classes.
    template <class B> static void describeWire(B& b) {
        b.field("name", &TStornoCommodity::name, 1);
        b.field("section_code", &TStornoCommodity::section_code, 2, true);
        b.field("quantity", &TStornoCommodity::quantity, 3, true);
        b.field("price", &TStornoCommodity::price, 4, true);
        b.field("sum", &TStornoCommodity::sum, 5, true);
        b.field("taxesList", &TStornoCommodity::taxesList, 6);
        b.field("excise_stamp", &TStornoCommodity::excise_stamp, 7);
        b.field("auxiliaryList", &TStornoCommodity::auxiliaryList, 8);
        b.field("physical_label", &TStornoCommodity::physical_label, 9);
        b.field("product_id", &TStornoCommodity::product_id, 10);
        b.field("barcode", &TStornoCommodity::barcode, 11);
        b.field("measure_unit_code", &TStornoCommodity::measure_unit_code, 12);
    }
};

class TItem : public TAbstractProtoBufClass {
public:
    VANTORIX_PROTO_MESSAGE(TItem)
    TItemTypeEnum type = item_type_unset;
    TCommodity commodity;
    TStornoCommodity storno_commodity;
    TModifier markup;
    TModifier storno_markup;
    TModifier discount;
    TModifier storno_discount;
    // All six variant members exist in every TItem as plain members. Only type passes true, and
    // the variants are all optional in the table.
    template <class B> static void describeWire(B& b) {
        b.field("type", &TItem::type, 1, true);
        b.field("commodity", &TItem::commodity, 2);
        b.field("storno_commodity", &TItem::storno_commodity, 3);
        b.field("markup", &TItem::markup, 4);
        b.field("storno_markup", &TItem::storno_markup, 5);
        b.field("discount", &TItem::discount, 6);
        b.field("storno_discount", &TItem::storno_discount, 7);
    }
};

class TPayment : public TAbstractProtoBufClass {
public:
    VANTORIX_PROTO_MESSAGE(TPayment)
    TPaymentTypeEnum type = PAYMENT_CASH;
    TMoney sum;
    // Both fields pass true. Unlike TReportPayment, the kind of payment is under the key "type".
    template <class B> static void describeWire(B& b) {
        b.field("type", &TPayment::type, 1, true);
        b.field("sum", &TPayment::sum, 2, true);
    }
};

class TAmounts : public TAbstractProtoBufClass {
public:
    VANTORIX_PROTO_MESSAGE(TAmounts)
    TMoney total;
    TMoney taken;
    TMoney change;
    TModifier markup;
    TModifier discount;
    // Only total passes true. taken, change and the two modifiers are optional, and the modifiers
    // reuse the TModifier class of the items.
    template <class B> static void describeWire(B& b) {
        b.field("total", &TAmounts::total, 1, true);
        b.field("taken", &TAmounts::taken, 2);
        b.field("change", &TAmounts::change, 3);
        b.field("markup", &TAmounts::markup, 4);
        b.field("discount", &TAmounts::discount, 5);
    }
};

// The per-domain details are the engine's business; they are carried as empty messages.
#define VANTORIX_EMPTY_MESSAGE(Name)                                                                                   \
    class Name : public TAbstractProtoBufClass {                                                                       \
    public:                                                                                                            \
        VANTORIX_PROTO_MESSAGE(Name)                                                                                   \
        template <class B> static void describeWire(B&) {}                                                             \
    };

// Each line expands to a class with only the base masks, a constructor declaration, and a
// describeWire that ignores its builder, so such a class maps no keys at all.
VANTORIX_EMPTY_MESSAGE(TServices)
VANTORIX_EMPTY_MESSAGE(TGasOil)
VANTORIX_EMPTY_MESSAGE(TTaxi)
VANTORIX_EMPTY_MESSAGE(TParking)

class TDomain : public TAbstractProtoBufClass {
public:
    VANTORIX_PROTO_MESSAGE(TDomain)
    TDomainTypeEnum type = DOMAIN_TRADING;
    TServices services;
    TGasOil gasoil;
    TTaxi taxi;
    TParking parking;
    // Only type passes true. The four domain members are empty classes built by
    // VANTORIX_EMPTY_MESSAGE.
    template <class B> static void describeWire(B& b) {
        b.field("type", &TDomain::type, 1, true);
        b.field("services", &TDomain::services, 2);
        b.field("gasoil", &TDomain::gasoil, 3);
        b.field("taxi", &TDomain::taxi, 4);
        b.field("parking", &TDomain::parking, 5);
    }
};

class TExtensionOptions : public TAbstractProtoBufClass {
public:
    VANTORIX_PROTO_MESSAGE(TExtensionOptions)
    QString customer_email;
    QString customer_phone;
    QString customer_iin_or_bin;
    QList<TKeyValuePair> auxiliaryList;
    // None of the fields passes true, so an empty object leaves all three strings empty and the
    // list empty.
    template <class B> static void describeWire(B& b) {
        b.field("customer_email", &TExtensionOptions::customer_email, 1);
        b.field("customer_phone", &TExtensionOptions::customer_phone, 2);
        b.field("customer_iin_or_bin", &TExtensionOptions::customer_iin_or_bin, 3);
        b.field("auxiliaryList", &TExtensionOptions::auxiliaryList, 4);
    }
};

class TTicketRequest : public TAbstractProtoBufClass {
public:
    VANTORIX_PROTO_MESSAGE(TTicketRequest)
    TOperationTypeEnum operation = OPERATION_BUY;
    TDateTime date_time;
    TOperator operator_;
    TDomain domain;
    QList<TItem> itemsList;
    QList<TPayment> paymentsList;
    QList<TTax> taxesList;
    TAmounts amounts;
    TExtensionOptions extension_options;
    // Unsigned, 0 by default. Tag 10 is optional.
    quint32 offline_ticket_number = 0;
    QString printed_document_number_old; // printed as the fiscal sign
    QString printed_ticket;
    QList<TTicketAdInfo> ad_infosList;
    quint32 fr_shift_number = 0;
    quint32 shift_document_number = 0;
    // Tag 16 is numeric (quint64). The string printed_document_number_old sits at tag 11, and each
    // has its own key.
    quint64 printed_document_number = 0;
    // Tags 1 to 4 and 8 pass true. The highest tag, 16, still fits in the 64-bit masks.
    template <class B> static void describeWire(B& b) {
        b.field("operation", &TTicketRequest::operation, 1, true);
        b.field("date_time", &TTicketRequest::date_time, 2, true);
        b.field("operator", &TTicketRequest::operator_, 3, true);
        b.field("domain", &TTicketRequest::domain, 4, true);
        b.field("itemsList", &TTicketRequest::itemsList, 5);
        b.field("paymentsList", &TTicketRequest::paymentsList, 6);
        b.field("taxesList", &TTicketRequest::taxesList, 7);
        b.field("amounts", &TTicketRequest::amounts, 8, true);
        b.field("extension_options", &TTicketRequest::extension_options, 9);
        b.field("offline_ticket_number", &TTicketRequest::offline_ticket_number, 10);
        b.field("printed_document_number_old", &TTicketRequest::printed_document_number_old, 11);
        b.field("printed_ticket", &TTicketRequest::printed_ticket, 12);
        b.field("ad_infosList", &TTicketRequest::ad_infosList, 13);
        b.field("fr_shift_number", &TTicketRequest::fr_shift_number, 14);
        b.field("shift_document_number", &TTicketRequest::shift_document_number, 15);
        b.field("printed_document_number", &TTicketRequest::printed_document_number, 16);
    }
};

class TTicketResponse : public TAbstractProtoBufClass {
public:
    VANTORIX_PROTO_MESSAGE(TTicketResponse)
    QString ticket_number;
    QString qr_code;
    // Both strings are optional and stay empty when absent.
    template <class B> static void describeWire(B& b) {
        b.field("ticket_number", &TTicketResponse::ticket_number, 1);
        b.field("qr_code", &TTicketResponse::qr_code, 2);
    }
};

// --- proto.report ---------------------------------------------------------------------------------------------------

class TOperation : public TAbstractProtoBufClass {
public:
    VANTORIX_PROTO_MESSAGE(TOperation)
    TOperationTypeEnum operation = OPERATION_BUY;
    quint32 count = 0;
    TMoney sum;
    // All three fields pass true. TSection, TAnnulledTickets and several TZXReport lists all hold
    // this same class.
    template <class B> static void describeWire(B& b) {
        b.field("operation", &TOperation::operation, 1, true);
        b.field("count", &TOperation::count, 2, true);
        b.field("sum", &TOperation::sum, 3, true);
    }
};

class TSection : public TAbstractProtoBufClass {
public:
    VANTORIX_PROTO_MESSAGE(TSection)
    QString section_code;
    QList<TOperation> operationsList;
    template <class B> static void describeWire(B& b) {
        b.field("section_code", &TSection::section_code, 1, true);
        b.field("operationsList", &TSection::operationsList, 2);
    }
};

class TTaxOperation : public TAbstractProtoBufClass {
public:
    VANTORIX_PROTO_MESSAGE(TTaxOperation)
    TOperationTypeEnum operation = OPERATION_BUY;
    TMoney turnover;
    TMoney sum;
    TMoney turnover_without_tax;
    // No field passes true here, unlike the other report entries around it.
    template <class B> static void describeWire(B& b) {
        b.field("operation", &TTaxOperation::operation, 1);
        b.field("turnover", &TTaxOperation::turnover, 2);
        b.field("sum", &TTaxOperation::sum, 3);
        b.field("turnover_without_tax", &TTaxOperation::turnover_without_tax, 4);
    }
};

// The report unit's tax entry (the receipt's is TTax).
class TReportTax : public TAbstractProtoBufClass {
public:
    VANTORIX_PROTO_MESSAGE(TReportTax)
    TTaxTypeEnum tax_type{}; // no JSON key
    quint32 percent = 0;     // thousandths of a percent
    QList<TTaxOperation> operationsList;
    template <class B> static void describeWire(B& b) {
        // As in TTax, tag 1 is the keyless tax_type. Here the table then continues at 2 with
        // percent, where TTax uses 3.
        b.requiredTag(1);
        b.field("percent", &TReportTax::percent, 2, true);
        b.field("operationsList", &TReportTax::operationsList, 3);
    }
};

// The report unit's payment entry (the receipt's is TPayment).
class TReportPayment : public TAbstractProtoBufClass {
public:
    VANTORIX_PROTO_MESSAGE(TReportPayment)
    TPaymentTypeEnum payment = PAYMENT_CASH;
    TMoney sum;
    quint32 count = 0;
    // The kind of payment is under the key "payment" here, and under "type" in TPayment. count is
    // optional.
    template <class B> static void describeWire(B& b) {
        b.field("payment", &TReportPayment::payment, 1, true);
        b.field("sum", &TReportPayment::sum, 2, true);
        b.field("count", &TReportPayment::count, 3);
    }
};

class TTicketOperation : public TAbstractProtoBufClass {
public:
    VANTORIX_PROTO_MESSAGE(TTicketOperation)
    TOperationTypeEnum operation = OPERATION_BUY;
    quint32 tickets_total_count = 0;
    quint32 tickets_count = 0;
    TMoney tickets_sum;
    QList<TReportPayment> paymentsList;
    quint32 offline_count = 0;
    TMoney discount_sum;
    TMoney markup_sum;
    TMoney change_sum;
    // The first four fields pass true. The payment list and the later counters and sums are
    // optional.
    template <class B> static void describeWire(B& b) {
        b.field("operation", &TTicketOperation::operation, 1, true);
        b.field("tickets_total_count", &TTicketOperation::tickets_total_count, 2, true);
        b.field("tickets_count", &TTicketOperation::tickets_count, 3, true);
        b.field("tickets_sum", &TTicketOperation::tickets_sum, 4, true);
        b.field("paymentsList", &TTicketOperation::paymentsList, 5);
        b.field("offline_count", &TTicketOperation::offline_count, 6);
        b.field("discount_sum", &TTicketOperation::discount_sum, 7);
        b.field("markup_sum", &TTicketOperation::markup_sum, 8);
        b.field("change_sum", &TTicketOperation::change_sum, 9);
    }
};

class TNonNullableSum : public TAbstractProtoBufClass {
public:
    VANTORIX_PROTO_MESSAGE(TNonNullableSum)
    TOperationTypeEnum operation = OPERATION_BUY;
    TMoney sum;
    template <class B> static void describeWire(B& b) {
        // Both fields pass true. TZXReport holds this class in two separate lists, for
        // start-of-shift and current sums.
        b.field("operation", &TNonNullableSum::operation, 1, true);
        b.field("sum", &TNonNullableSum::sum, 2, true);
    }
};

class TRevenue : public TAbstractProtoBufClass {
public:
    VANTORIX_PROTO_MESSAGE(TRevenue)
    TMoney sum;
    bool is_negative = false;
    // sum is unsigned, so the sign lives in is_negative. With bills 5, coins 0 and is_negative
    // true, MoneyToDouble(sum, is_negative) gives -5.0.
    template <class B> static void describeWire(B& b) {
        b.field("sum", &TRevenue::sum, 1, true);
        b.field("is_negative", &TRevenue::is_negative, 2, true);
    }
};

class TMoneyPlacement : public TAbstractProtoBufClass {
public:
    VANTORIX_PROTO_MESSAGE(TMoneyPlacement)
    TMoneyPlacementEnum operation = MONEY_PLACEMENT_DEPOSIT;
    quint32 operations_total_count = 0;
    quint32 operations_count = 0;
    TMoney operations_sum;
    quint32 offline_count = 0;
    // The first four fields pass true. offline_count is optional.
    template <class B> static void describeWire(B& b) {
        b.field("operation", &TMoneyPlacement::operation, 1, true);
        b.field("operations_total_count", &TMoneyPlacement::operations_total_count, 2, true);
        b.field("operations_count", &TMoneyPlacement::operations_count, 3, true);
        b.field("operations_sum", &TMoneyPlacement::operations_sum, 4, true);
        b.field("offline_count", &TMoneyPlacement::offline_count, 5);
    }
};

class TAnnulledTickets : public TAbstractProtoBufClass {
public:
    VANTORIX_PROTO_MESSAGE(TAnnulledTickets)
    quint32 annulled_tickets_total_count = 0;
    quint32 annulled_tickets_count = 0;
    QList<TOperation> annulled_operationsList;
    // No field passes true, so an absent annulled_tickets key leaves a TAnnulledTickets with zero
    // counts and an empty list.
    template <class B> static void describeWire(B& b) {
        b.field("annulled_tickets_total_count", &TAnnulledTickets::annulled_tickets_total_count, 1);
        b.field("annulled_tickets_count", &TAnnulledTickets::annulled_tickets_count, 2);
        b.field("annulled_operationsList", &TAnnulledTickets::annulled_operationsList, 3);
    }
};

class TZXReport : public TAbstractProtoBufClass {
public:
    VANTORIX_PROTO_MESSAGE(TZXReport)
    TDateTime date_time;
    quint32 shift_number = 0;
    QList<TSection> sectionsList;
    QList<TOperation> operationsList;
    QList<TOperation> discountsList;
    QList<TOperation> markupsList;
    QList<TOperation> total_resultList;
    QList<TReportTax> taxesList;
    QList<TNonNullableSum> start_shift_non_nullable_sumsList;
    QList<TTicketOperation> ticket_operationsList;
    QList<TMoneyPlacement> money_placementsList;
    TAnnulledTickets annulled_tickets;
    TMoney cash_sum;
    TRevenue revenue;
    QList<TNonNullableSum> non_nullable_sumsList;
    TDateTime open_shift_time;
    TDateTime close_shift_time;
    QString checksum;
    // Only date_time, shift_number, cash_sum and revenue pass true. The highest tag, 18, still
    // fits in the masks.
    template <class B> static void describeWire(B& b) {
        b.field("date_time", &TZXReport::date_time, 1, true);
        b.field("shift_number", &TZXReport::shift_number, 2, true);
        b.field("sectionsList", &TZXReport::sectionsList, 3);
        b.field("operationsList", &TZXReport::operationsList, 4);
        b.field("discountsList", &TZXReport::discountsList, 5);
        b.field("markupsList", &TZXReport::markupsList, 6);
        b.field("total_resultList", &TZXReport::total_resultList, 7);
        b.field("taxesList", &TZXReport::taxesList, 8);
        b.field("start_shift_non_nullable_sumsList", &TZXReport::start_shift_non_nullable_sumsList, 9);
        b.field("ticket_operationsList", &TZXReport::ticket_operationsList, 10);
        b.field("money_placementsList", &TZXReport::money_placementsList, 11);
        b.field("annulled_tickets", &TZXReport::annulled_tickets, 12);
        b.field("cash_sum", &TZXReport::cash_sum, 13, true);
        b.field("revenue", &TZXReport::revenue, 14, true);
        b.field("non_nullable_sumsList", &TZXReport::non_nullable_sumsList, 15);
        b.field("open_shift_time", &TZXReport::open_shift_time, 16);
        b.field("close_shift_time", &TZXReport::close_shift_time, 17);
        b.field("checksum", &TZXReport::checksum, 18);
    }
};

class TMoneyPlacementRequest : public TAbstractProtoBufClass {
public:
    VANTORIX_PROTO_MESSAGE(TMoneyPlacementRequest)
    TDateTime datetime;
    TMoneyPlacementEnum operation = MONEY_PLACEMENT_DEPOSIT;
    TMoney sum;
    bool is_offline = false;
    quint32 fr_shift_number = 0;
    quint64 printed_document_number = 0;
    TOperator operator_;
    template <class B> static void describeWire(B& b) {
        // The date-time key is "datetime" here, with no underscore, unlike "date_time" in the
        // ticket and report messages. operator is optional here but passes true in TTicketRequest.
        b.field("datetime", &TMoneyPlacementRequest::datetime, 1, true);
        b.field("operation", &TMoneyPlacementRequest::operation, 2, true);
        b.field("sum", &TMoneyPlacementRequest::sum, 3, true);
        b.field("is_offline", &TMoneyPlacementRequest::is_offline, 4);
        b.field("fr_shift_number", &TMoneyPlacementRequest::fr_shift_number, 5);
        b.field("printed_document_number", &TMoneyPlacementRequest::printed_document_number, 6);
        b.field("operator", &TMoneyPlacementRequest::operator_, 7);
    }
};

VANTORIX_EMPTY_MESSAGE(TCloseShiftRequest)

class TReportRequest : public TAbstractProtoBufClass {
public:
    VANTORIX_PROTO_MESSAGE(TReportRequest)
    TReportTypeEnum report = REPORT_Z;
    TDateTime date_time;
    bool is_offline = false;
    TZXReport zx_report;
    // report and date_time pass true. The embedded zx_report is a full TZXReport with its own
    // masks.
    template <class B> static void describeWire(B& b) {
        b.field("report", &TReportRequest::report, 1, true);
        b.field("date_time", &TReportRequest::date_time, 2, true);
        b.field("is_offline", &TReportRequest::is_offline, 3);
        b.field("zx_report", &TReportRequest::zx_report, 4);
    }
};

class TReportResponse : public TAbstractProtoBufClass {
public:
    VANTORIX_PROTO_MESSAGE(TReportResponse)
    TReportTypeEnum report = REPORT_Z;
    TZXReport zx_report;
    // No field passes true in this table.
    template <class B> static void describeWire(B& b) {
        b.field("report", &TReportResponse::report, 1);
        b.field("zx_report", &TReportResponse::zx_report, 2);
    }
};

// --- proto.reginfo / proto.service ----------------------------------------------------------------------------------

class TKkmRegInfo : public TAbstractProtoBufClass {
public:
    VANTORIX_PROTO_MESSAGE(TKkmRegInfo)
    QString point_of_payment_number;
    QString terminal_number;
    QString fns_kkm_id;    // registration number with the tax authority
    QString serial_number; // factory serial number
    QString kkm_id;
    // All five strings are optional and stay empty when absent.
    template <class B> static void describeWire(B& b) {
        b.field("point_of_payment_number", &TKkmRegInfo::point_of_payment_number, 1);
        b.field("terminal_number", &TKkmRegInfo::terminal_number, 2);
        b.field("fns_kkm_id", &TKkmRegInfo::fns_kkm_id, 3);
        b.field("serial_number", &TKkmRegInfo::serial_number, 4);
        b.field("kkm_id", &TKkmRegInfo::kkm_id, 5);
    }
};

class TPosRegInfo : public TAbstractProtoBufClass {
public:
    VANTORIX_PROTO_MESSAGE(TPosRegInfo)
    QString title;
    QString address;
    template <class B> static void describeWire(B& b) {
        b.field("title", &TPosRegInfo::title, 1);
        b.field("address", &TPosRegInfo::address, 2);
    }
};

class TOrgRegInfo : public TAbstractProtoBufClass {
public:
    VANTORIX_PROTO_MESSAGE(TOrgRegInfo)
    QString title;
    QString address;
    QString inn; // printed as the organisation's BIN
    // A plain quint32, not the TTaxationTypeEnum used by TTax.
    quint32 taxation_type = 0;
    QString okved;
    // Signed, and its key is camelCase, unlike the snake_case keys around it.
    qint32 tenantId = 0;
    template <class B> static void describeWire(B& b) {
        b.field("title", &TOrgRegInfo::title, 1);
        b.field("address", &TOrgRegInfo::address, 2);
        b.field("inn", &TOrgRegInfo::inn, 3);
        b.field("taxation_type", &TOrgRegInfo::taxation_type, 4);
        b.field("okved", &TOrgRegInfo::okved, 5);
        b.field("tenantId", &TOrgRegInfo::tenantId, 6);
    }
};

class TRegInfo : public TAbstractProtoBufClass {
public:
    VANTORIX_PROTO_MESSAGE(TRegInfo)
    TKkmRegInfo kkm;
    TPosRegInfo pos;
    TOrgRegInfo org;
    // The three parts are optional and keep their defaults when absent.
    template <class B> static void describeWire(B& b) {
        b.field("kkm", &TRegInfo::kkm, 1);
        b.field("pos", &TRegInfo::pos, 2);
        b.field("org", &TRegInfo::org, 3);
    }
};

// The engine's service exchange with the operator; its contents never reach the configurator.
VANTORIX_EMPTY_MESSAGE(TServiceRequest)
VANTORIX_EMPTY_MESSAGE(TServiceResponse)
VANTORIX_EMPTY_MESSAGE(TServiceRequestRegInfo)
VANTORIX_EMPTY_MESSAGE(TCommQuality)
VANTORIX_EMPTY_MESSAGE(TGeoPosition)
VANTORIX_EMPTY_MESSAGE(TSecurityStats)
VANTORIX_EMPTY_MESSAGE(TOfflinePeriod)
VANTORIX_EMPTY_MESSAGE(TDeviceInformation)
VANTORIX_EMPTY_MESSAGE(TModuleInformation)
VANTORIX_EMPTY_MESSAGE(TSoftwareInformation)
VANTORIX_EMPTY_MESSAGE(TLastDocumentInfo)

// --- proto.nomenclature / proto.bind_taxation -----------------------------------------------------------------------

VANTORIX_EMPTY_MESSAGE(TNomenclatureRequest)
VANTORIX_EMPTY_MESSAGE(TNomenclatureResponse)
VANTORIX_EMPTY_MESSAGE(TElement)
VANTORIX_EMPTY_MESSAGE(TNomenclatureItem)
VANTORIX_EMPTY_MESSAGE(TNomenclatureTax)
VANTORIX_EMPTY_MESSAGE(TBindedTaxation)
VANTORIX_EMPTY_MESSAGE(TBindedTax)

// --- proto.auth -----------------------------------------------------------------------------------------------------

class TAuthRequest : public TAbstractProtoBufClass {
public:
    VANTORIX_PROTO_MESSAGE(TAuthRequest)
    QString login;
    QString password;
    template <class B> static void describeWire(B& b) {
        // Both strings pass true.
        b.field("login", &TAuthRequest::login, 1, true);
        b.field("password", &TAuthRequest::password, 2, true);
    }
};

class TAuthResponse : public TAbstractProtoBufClass {
public:
    VANTORIX_PROTO_MESSAGE(TAuthResponse)
    TResultTypeEnum result = RESULT_TYPE_OK;
    quint32 operator_code = 0;
    QString operator_name;
    // A list of plain unsigned numbers, read under a key that ends in "List" like the message
    // lists.
    QList<quint32> rolesList;
    template <class B> static void describeWire(B& b) {
        b.field("result", &TAuthResponse::result, 1, true);
        b.field("operator_code", &TAuthResponse::operator_code, 2);
        b.field("operator_name", &TAuthResponse::operator_name, 3);
        b.field("rolesList", &TAuthResponse::rolesList, 4);
    }
};

// --- proto.message --------------------------------------------------------------------------------------------------

class TResult : public TAbstractProtoBufClass {
public:
    VANTORIX_PROTO_MESSAGE(TResult)
    quint32 result_code = 0;
    QString result_text;
    template <class B> static void describeWire(B& b) {
        // result_code passes true and result_text is optional.
        b.field("result_code", &TResult::result_code, 1, true);
        b.field("result_text", &TResult::result_text, 2);
    }
};

class TRequest : public TAbstractProtoBufClass {
public:
    VANTORIX_PROTO_MESSAGE(TRequest)
    TCommandTypeEnum command = COMMAND_SYSTEM; // no JSON key
    TTicketRequest ticket;
    TCloseShiftRequest close_shift;
    TReportRequest report;
    TNomenclatureRequest nomenclature;
    TServiceRequest service;
    TMoneyPlacementRequest money_placement;
    TAuthRequest auth;
    // Tag 1, the keyless command, is named required through requiredTag as in TTax. All seven
    // nested requests exist in every TRequest, and none of their keys passes true.
    template <class B> static void describeWire(B& b) {
        b.requiredTag(1);
        b.field("ticket", &TRequest::ticket, 2);
        b.field("close_shift", &TRequest::close_shift, 3);
        b.field("report", &TRequest::report, 4);
        b.field("nomenclature", &TRequest::nomenclature, 5);
        b.field("service", &TRequest::service, 6);
        b.field("money_placement", &TRequest::money_placement, 7);
        b.field("auth", &TRequest::auth, 8);
    }
};

class TResponse : public TAbstractProtoBufClass {
public:
    VANTORIX_PROTO_MESSAGE(TResponse)
    TResult result;
    TTicketResponse ticket;
    TReportResponse report;
    TNomenclatureResponse nomenclature;
    TServiceResponse service;
    TAuthResponse auth;
    // Only result (tag 1) passes true. The five answer bodies are optional and keep their defaults
    // when absent.
    template <class B> static void describeWire(B& b) {
        b.field("result", &TResponse::result, 1, true);
        b.field("ticket", &TResponse::ticket, 2);
        b.field("report", &TResponse::report, 3);
        b.field("nomenclature", &TResponse::nomenclature, 4);
        b.field("service", &TResponse::service, 5);
        b.field("auth", &TResponse::auth, 6);
    }
};

// --- member tables, instantiated in fiscalmessages.cpp ----

VANTORIX_WIRE_TYPE_EXTERN(TDate)
VANTORIX_WIRE_TYPE_EXTERN(TTime)
VANTORIX_WIRE_TYPE_EXTERN(TDateTime)
VANTORIX_WIRE_TYPE_EXTERN(TMoney)
VANTORIX_WIRE_TYPE_EXTERN(TOperator)
VANTORIX_WIRE_TYPE_EXTERN(TTicketAdInfo)
VANTORIX_WIRE_TYPE_EXTERN(TTicketAd)
VANTORIX_WIRE_TYPE_EXTERN(TKeyValuePair)
VANTORIX_WIRE_TYPE_EXTERN(TTax)
VANTORIX_WIRE_TYPE_EXTERN(TModifier)
VANTORIX_WIRE_TYPE_EXTERN(TCommodity)
VANTORIX_WIRE_TYPE_EXTERN(TStornoCommodity)
VANTORIX_WIRE_TYPE_EXTERN(TItem)
VANTORIX_WIRE_TYPE_EXTERN(TPayment)
VANTORIX_WIRE_TYPE_EXTERN(TAmounts)
VANTORIX_WIRE_TYPE_EXTERN(TDomain)
VANTORIX_WIRE_TYPE_EXTERN(TExtensionOptions)
VANTORIX_WIRE_TYPE_EXTERN(TTicketRequest)
VANTORIX_WIRE_TYPE_EXTERN(TTicketResponse)
VANTORIX_WIRE_TYPE_EXTERN(TOperation)
VANTORIX_WIRE_TYPE_EXTERN(TSection)
VANTORIX_WIRE_TYPE_EXTERN(TTaxOperation)
VANTORIX_WIRE_TYPE_EXTERN(TReportTax)
VANTORIX_WIRE_TYPE_EXTERN(TReportPayment)
VANTORIX_WIRE_TYPE_EXTERN(TTicketOperation)
VANTORIX_WIRE_TYPE_EXTERN(TNonNullableSum)
VANTORIX_WIRE_TYPE_EXTERN(TRevenue)
VANTORIX_WIRE_TYPE_EXTERN(TMoneyPlacement)
VANTORIX_WIRE_TYPE_EXTERN(TAnnulledTickets)
VANTORIX_WIRE_TYPE_EXTERN(TZXReport)
VANTORIX_WIRE_TYPE_EXTERN(TMoneyPlacementRequest)
VANTORIX_WIRE_TYPE_EXTERN(TReportRequest)
VANTORIX_WIRE_TYPE_EXTERN(TReportResponse)
VANTORIX_WIRE_TYPE_EXTERN(TKkmRegInfo)
VANTORIX_WIRE_TYPE_EXTERN(TPosRegInfo)
VANTORIX_WIRE_TYPE_EXTERN(TOrgRegInfo)
VANTORIX_WIRE_TYPE_EXTERN(TRegInfo)
VANTORIX_WIRE_TYPE_EXTERN(TAuthRequest)
VANTORIX_WIRE_TYPE_EXTERN(TAuthResponse)
VANTORIX_WIRE_TYPE_EXTERN(TResult)
VANTORIX_WIRE_TYPE_EXTERN(TRequest)
VANTORIX_WIRE_TYPE_EXTERN(TResponse)
VANTORIX_WIRE_TYPE_EXTERN(TServices)
VANTORIX_WIRE_TYPE_EXTERN(TGasOil)
VANTORIX_WIRE_TYPE_EXTERN(TTaxi)
VANTORIX_WIRE_TYPE_EXTERN(TParking)
VANTORIX_WIRE_TYPE_EXTERN(TCloseShiftRequest)
VANTORIX_WIRE_TYPE_EXTERN(TServiceRequest)
VANTORIX_WIRE_TYPE_EXTERN(TServiceResponse)
VANTORIX_WIRE_TYPE_EXTERN(TServiceRequestRegInfo)
VANTORIX_WIRE_TYPE_EXTERN(TCommQuality)
VANTORIX_WIRE_TYPE_EXTERN(TGeoPosition)
VANTORIX_WIRE_TYPE_EXTERN(TSecurityStats)
VANTORIX_WIRE_TYPE_EXTERN(TOfflinePeriod)
VANTORIX_WIRE_TYPE_EXTERN(TDeviceInformation)
VANTORIX_WIRE_TYPE_EXTERN(TModuleInformation)
VANTORIX_WIRE_TYPE_EXTERN(TSoftwareInformation)
VANTORIX_WIRE_TYPE_EXTERN(TLastDocumentInfo)
VANTORIX_WIRE_TYPE_EXTERN(TNomenclatureRequest)
VANTORIX_WIRE_TYPE_EXTERN(TNomenclatureResponse)
VANTORIX_WIRE_TYPE_EXTERN(TElement)
VANTORIX_WIRE_TYPE_EXTERN(TNomenclatureItem)
VANTORIX_WIRE_TYPE_EXTERN(TNomenclatureTax)
VANTORIX_WIRE_TYPE_EXTERN(TBindedTaxation)
VANTORIX_WIRE_TYPE_EXTERN(TBindedTax)

// --- conversions ----------------------------------------------------------------------------------------------------

// An impossible calendar date or time of day in a date-time message.
class ConversionError : public vantorix::json::Error {
public:
    using vantorix::json::Error::Error;
};

// bills + coins/100, negated on request (revenue passes its is_negative flag).
double MoneyToDouble(const TMoney& money, bool negate = false);
// An invalid QDateTime when the message holds no date (a zero year, month or day); throws ConversionError.
QDateTime ProtoDateTimeToDateTime(const TDateTime& value);
