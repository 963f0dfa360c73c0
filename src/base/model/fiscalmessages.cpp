/*
 * Defines the default constructor of every message class declared in fiscalmessages.h, and places
 * each class's member table here through VANTORIX_WIRE_TYPE_INSTANTIATE, matching the
 * VANTORIX_WIRE_TYPE_EXTERN lines at the end of the header. Each constructor hands
 * requiredTags<T>() to TAbstractProtoBufClass as its required mask, so a new object starts with
 * the required bits of its class and no set bits. The rest is the bit setter of the base class and
 * two conversions: TMoney to a double, and a checked TDateTime to the QDateTime that
 * vantorix::localzone::at builds from it.
 */
#include "base/model/fiscalmessages.h"
#include "base/mapper/localzone.h"

// Each message takes two lines: the macro instantiates its member table, and the constructor seeds
// the base's required mask from requiredTags of the same type. A message added to the header
// follows the same pattern here, next to its VANTORIX_WIRE_TYPE_EXTERN line there.
VANTORIX_WIRE_TYPE_INSTANTIATE(TDate)
TDate::TDate() : TAbstractProtoBufClass(vantorix::json::requiredTags<TDate>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TTime)
TTime::TTime() : TAbstractProtoBufClass(vantorix::json::requiredTags<TTime>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TDateTime)
TDateTime::TDateTime() : TAbstractProtoBufClass(vantorix::json::requiredTags<TDateTime>()) {}
// The mask covers TMoney's own tags only. A TMoney nested in another message, such as
// TPayment::sum, is a separate object that is built by this constructor and keeps its own required
// and set bits.
VANTORIX_WIRE_TYPE_INSTANTIATE(TMoney)
TMoney::TMoney() : TAbstractProtoBufClass(vantorix::json::requiredTags<TMoney>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TOperator)
TOperator::TOperator() : TAbstractProtoBufClass(vantorix::json::requiredTags<TOperator>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TTicketAdInfo)
TTicketAdInfo::TTicketAdInfo() : TAbstractProtoBufClass(vantorix::json::requiredTags<TTicketAdInfo>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TTicketAd)
TTicketAd::TTicketAd() : TAbstractProtoBufClass(vantorix::json::requiredTags<TTicketAd>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TKeyValuePair)
TKeyValuePair::TKeyValuePair() : TAbstractProtoBufClass(vantorix::json::requiredTags<TKeyValuePair>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TTax)
TTax::TTax() : TAbstractProtoBufClass(vantorix::json::requiredTags<TTax>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TModifier)
TModifier::TModifier() : TAbstractProtoBufClass(vantorix::json::requiredTags<TModifier>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TCommodity)
TCommodity::TCommodity() : TAbstractProtoBufClass(vantorix::json::requiredTags<TCommodity>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TStornoCommodity)
TStornoCommodity::TStornoCommodity() : TAbstractProtoBufClass(vantorix::json::requiredTags<TStornoCommodity>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TItem)
TItem::TItem() : TAbstractProtoBufClass(vantorix::json::requiredTags<TItem>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TPayment)
TPayment::TPayment() : TAbstractProtoBufClass(vantorix::json::requiredTags<TPayment>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TAmounts)
TAmounts::TAmounts() : TAbstractProtoBufClass(vantorix::json::requiredTags<TAmounts>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TDomain)
TDomain::TDomain() : TAbstractProtoBufClass(vantorix::json::requiredTags<TDomain>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TExtensionOptions)
TExtensionOptions::TExtensionOptions() : TAbstractProtoBufClass(vantorix::json::requiredTags<TExtensionOptions>()) {}
// requiredTags<TTicketRequest>() seeds only the request's own tags (1 to 16). Its nested members,
// such as date_time, operator_ and amounts, run their own constructors first, as members do, and
// carry their own masks.
VANTORIX_WIRE_TYPE_INSTANTIATE(TTicketRequest)
TTicketRequest::TTicketRequest() : TAbstractProtoBufClass(vantorix::json::requiredTags<TTicketRequest>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TTicketResponse)
TTicketResponse::TTicketResponse() : TAbstractProtoBufClass(vantorix::json::requiredTags<TTicketResponse>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TOperation)
TOperation::TOperation() : TAbstractProtoBufClass(vantorix::json::requiredTags<TOperation>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TSection)
TSection::TSection() : TAbstractProtoBufClass(vantorix::json::requiredTags<TSection>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TTaxOperation)
TTaxOperation::TTaxOperation() : TAbstractProtoBufClass(vantorix::json::requiredTags<TTaxOperation>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TReportTax)
TReportTax::TReportTax() : TAbstractProtoBufClass(vantorix::json::requiredTags<TReportTax>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TReportPayment)
TReportPayment::TReportPayment() : TAbstractProtoBufClass(vantorix::json::requiredTags<TReportPayment>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TTicketOperation)
TTicketOperation::TTicketOperation() : TAbstractProtoBufClass(vantorix::json::requiredTags<TTicketOperation>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TNonNullableSum)
TNonNullableSum::TNonNullableSum() : TAbstractProtoBufClass(vantorix::json::requiredTags<TNonNullableSum>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TRevenue)
TRevenue::TRevenue() : TAbstractProtoBufClass(vantorix::json::requiredTags<TRevenue>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TMoneyPlacement)
TMoneyPlacement::TMoneyPlacement() : TAbstractProtoBufClass(vantorix::json::requiredTags<TMoneyPlacement>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TAnnulledTickets)
TAnnulledTickets::TAnnulledTickets() : TAbstractProtoBufClass(vantorix::json::requiredTags<TAnnulledTickets>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TZXReport)
TZXReport::TZXReport() : TAbstractProtoBufClass(vantorix::json::requiredTags<TZXReport>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TMoneyPlacementRequest)
TMoneyPlacementRequest::TMoneyPlacementRequest()
    : TAbstractProtoBufClass(vantorix::json::requiredTags<TMoneyPlacementRequest>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TReportRequest)
TReportRequest::TReportRequest() : TAbstractProtoBufClass(vantorix::json::requiredTags<TReportRequest>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TReportResponse)
TReportResponse::TReportResponse() : TAbstractProtoBufClass(vantorix::json::requiredTags<TReportResponse>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TKkmRegInfo)
TKkmRegInfo::TKkmRegInfo() : TAbstractProtoBufClass(vantorix::json::requiredTags<TKkmRegInfo>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TPosRegInfo)
TPosRegInfo::TPosRegInfo() : TAbstractProtoBufClass(vantorix::json::requiredTags<TPosRegInfo>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TOrgRegInfo)
TOrgRegInfo::TOrgRegInfo() : TAbstractProtoBufClass(vantorix::json::requiredTags<TOrgRegInfo>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TRegInfo)
TRegInfo::TRegInfo() : TAbstractProtoBufClass(vantorix::json::requiredTags<TRegInfo>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TAuthRequest)
TAuthRequest::TAuthRequest() : TAbstractProtoBufClass(vantorix::json::requiredTags<TAuthRequest>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TAuthResponse)
TAuthResponse::TAuthResponse() : TAbstractProtoBufClass(vantorix::json::requiredTags<TAuthResponse>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TResult)
TResult::TResult() : TAbstractProtoBufClass(vantorix::json::requiredTags<TResult>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TRequest)
TRequest::TRequest() : TAbstractProtoBufClass(vantorix::json::requiredTags<TRequest>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TResponse)
TResponse::TResponse() : TAbstractProtoBufClass(vantorix::json::requiredTags<TResponse>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TServices)
TServices::TServices() : TAbstractProtoBufClass(vantorix::json::requiredTags<TServices>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TGasOil)
TGasOil::TGasOil() : TAbstractProtoBufClass(vantorix::json::requiredTags<TGasOil>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TTaxi)
TTaxi::TTaxi() : TAbstractProtoBufClass(vantorix::json::requiredTags<TTaxi>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TParking)
TParking::TParking() : TAbstractProtoBufClass(vantorix::json::requiredTags<TParking>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TCloseShiftRequest)
TCloseShiftRequest::TCloseShiftRequest() : TAbstractProtoBufClass(vantorix::json::requiredTags<TCloseShiftRequest>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TServiceRequest)
TServiceRequest::TServiceRequest() : TAbstractProtoBufClass(vantorix::json::requiredTags<TServiceRequest>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TServiceResponse)
TServiceResponse::TServiceResponse() : TAbstractProtoBufClass(vantorix::json::requiredTags<TServiceResponse>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TServiceRequestRegInfo)
TServiceRequestRegInfo::TServiceRequestRegInfo()
    : TAbstractProtoBufClass(vantorix::json::requiredTags<TServiceRequestRegInfo>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TCommQuality)
TCommQuality::TCommQuality() : TAbstractProtoBufClass(vantorix::json::requiredTags<TCommQuality>()) {}
// Classes made by VANTORIX_EMPTY_MESSAGE get the same pair of lines as the full messages, even
// though their describeWire lists no fields.
VANTORIX_WIRE_TYPE_INSTANTIATE(TGeoPosition)
TGeoPosition::TGeoPosition() : TAbstractProtoBufClass(vantorix::json::requiredTags<TGeoPosition>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TSecurityStats)
TSecurityStats::TSecurityStats() : TAbstractProtoBufClass(vantorix::json::requiredTags<TSecurityStats>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TOfflinePeriod)
TOfflinePeriod::TOfflinePeriod() : TAbstractProtoBufClass(vantorix::json::requiredTags<TOfflinePeriod>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TDeviceInformation)
TDeviceInformation::TDeviceInformation() : TAbstractProtoBufClass(vantorix::json::requiredTags<TDeviceInformation>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TModuleInformation)
TModuleInformation::TModuleInformation() : TAbstractProtoBufClass(vantorix::json::requiredTags<TModuleInformation>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TSoftwareInformation)
TSoftwareInformation::TSoftwareInformation()
    : TAbstractProtoBufClass(vantorix::json::requiredTags<TSoftwareInformation>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TLastDocumentInfo)
TLastDocumentInfo::TLastDocumentInfo() : TAbstractProtoBufClass(vantorix::json::requiredTags<TLastDocumentInfo>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TNomenclatureRequest)
TNomenclatureRequest::TNomenclatureRequest()
    : TAbstractProtoBufClass(vantorix::json::requiredTags<TNomenclatureRequest>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TNomenclatureResponse)
TNomenclatureResponse::TNomenclatureResponse()
    : TAbstractProtoBufClass(vantorix::json::requiredTags<TNomenclatureResponse>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TElement)
TElement::TElement() : TAbstractProtoBufClass(vantorix::json::requiredTags<TElement>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TNomenclatureItem)
TNomenclatureItem::TNomenclatureItem() : TAbstractProtoBufClass(vantorix::json::requiredTags<TNomenclatureItem>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TNomenclatureTax)
TNomenclatureTax::TNomenclatureTax() : TAbstractProtoBufClass(vantorix::json::requiredTags<TNomenclatureTax>()) {}
VANTORIX_WIRE_TYPE_INSTANTIATE(TBindedTaxation)
TBindedTaxation::TBindedTaxation() : TAbstractProtoBufClass(vantorix::json::requiredTags<TBindedTaxation>()) {}
// The last message of the table. Each VANTORIX_WIRE_TYPE_EXTERN line in the header has its
// instantiation in this file, from TDate through TBindedTax.
VANTORIX_WIRE_TYPE_INSTANTIATE(TBindedTax)
TBindedTax::TBindedTax() : TAbstractProtoBufClass(vantorix::json::requiredTags<TBindedTax>()) {}

// Sets or clears the bit for one tag in m_hasValue and leaves every other bit as it is. It is the
// only member that writes this mask, so the set bits that GetFieldHasValue and
// AllRequiredFieldsValid read pass through here.
void TAbstractProtoBufClass::SetFieldHasValue(qint32 tag, bool value) {
    // Shifting a 64-bit value by 64 or more is undefined in C++, and such tags have no bit in the
    // mask. Calls with them do nothing, which matches the getters returning false for the same
    // tags.
    if (tag < 0 || tag >= 64)
        return;
    // Worked case: tag 3 gives the bit 1 << 3 = 8. Setting it on a mask of 0 gives 8. Clearing it
    // ANDs with ~8, so a mask of 10 (tags 1 and 3) becomes 2.
    if (value)
        m_hasValue |= quint64(1) << tag;
    else
        m_hasValue &= ~(quint64(1) << tag);
}

// Coins count hundredths, so dividing by 100.0 gives the fraction: bills 12 and coins 34 give
// 12.34, and with negate -12.34. Coins are not limited here, so coins 150 add 1.5. The result is a
// binary double, so most fractions are only close to the exact decimal value.
double MoneyToDouble(const TMoney& money, bool negate) {
    // Both parts are converted to double before adding. A quint64 bills value above 2^53 cannot be
    // held exactly, so very large sums lose their lowest digits.
    const double value = double(money.bills) + double(money.coins) / 100.0;
    return negate ? -value : value;
}

// The date is examined before the time. A message with a zero year, month or day returns an empty
// QDateTime before its time is read, so even an hour of 25 raises nothing in that case.
QDateTime ProtoDateTimeToDateTime(const TDateTime& value) {
    const TDate& d = value.date;
    if (d.year == 0 || d.month == 0 || d.day == 0)
        return QDateTime();
    const TTime& t = value.time;
    // The upper bounds come first, and evaluation stops at the first true test. A huge quint32 is
    // therefore rejected before the int casts, which would otherwise wrap it to a negative number.
    // QDate::isValid then rejects days that do not exist in their month: month 2 with day 30
    // throws "Invalid date: Y-2-30", with no zero padding because arg() prints the plain number.
    if (d.year > 9999 || d.month > 12 || d.day > 31 || !QDate::isValid(int(d.year), int(d.month), int(d.day)))
        throw ConversionError(
            QStringLiteral("Invalid date: %1-%2-%3").arg(d.year).arg(d.month).arg(d.day).toStdString());
    // The fields are unsigned, so only upper bounds are needed. An hour of 24 or a second of 60
    // throws, while an all-zero time is midnight and passes.
    if (t.hour > 23 || t.minute > 59 || t.second > 59)
        throw ConversionError(
            QStringLiteral("Invalid time: %1:%2:%3").arg(t.hour).arg(t.minute).arg(t.second).toStdString());
    // Every part has been checked, so the int casts keep their values. The result is whatever
    // vantorix::localzone::at returns for the checked date and time.
    return vantorix::localzone::at(QDate(int(d.year), int(d.month), int(d.day)),
                                   QTime(int(t.hour), int(t.minute), int(t.second)));
}
