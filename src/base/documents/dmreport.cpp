/*
 * Turns fiscal messages (a receipt, a Z or X report, a report by sections or cashiers, a cash
 * deposit or withdrawal) into the module's row tables and named variables, then renders the
 * matching band template and saves it as a BMP named after the current second. Each Build method
 * fills the mt tables and m_variables and ends in exportReport, which records the template, the
 * layout and the image. writePdf, pdfWriter and rollRenderer reuse the template of the last built
 * document. The two factories copy the tables into shared storage, so the functions they return
 * keep printing that document whatever the module does afterwards.
 */
#include "base/documents/dmreport.h"

#include "base/documents/bitmapexport.h"
#include "base/documents/docformat.h"
#include "base/documents/documentpdf.h"
#include "base/documents/reporttemplates.h"
#include "base/reference/units.h"

#include <QRegularExpression>

#include <cmath>
#include <memory>

using namespace vantorix::documents;
using namespace Qt::StringLiterals;

namespace {

// Text fields of the tables are fixed-size columns; a longer text keeps its beginning.
QString column(const QString& text, qsizetype size) {
    // The size counts UTF-16 code units; a text of at most `size` units comes back unchanged, and
    // a 40-unit name in a 32-unit column keeps its first 32.
    return text.size() > size ? text.left(size) : text;
}

// Rounds to four decimals, with halves away from zero: 12.345678 becomes 123456.78, rounds to
// 123457 and returns as 12.3457.
double currency(double value) {
    return std::round(value * 10000.0) / 10000.0;
}

// Passes false in the sign position that the revenue total fills from its is_negative flag, so
// every amount read through here comes out non-negative.
double amount(const TMoney& money) {
    return MoneyToDouble(money, false);
}

// A date-time message as the documents print it. A message without a date stands for the system's day zero.
QDateTime documentMoment(const TDateTime& value) {
    const QDateTime moment = ProtoDateTimeToDateTime(value); // throws on an impossible date
    // An invalid result would print as an empty string; the substitute prints as "30.12.1899
    // 00:00" instead.
    return moment.isValid() ? moment : QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

// `forPayments` picks the wording used in the payments table; the start, end and total tables pass
// false. An operation value outside the four cases gets an empty caption.
QString operationCaption(TOperationTypeEnum operation, bool forPayments) {
    switch (operation) {
    case OPERATION_BUY:
        return forPayments ? u"Сатып алу/Покупки"_s : u"Сатып алу/Покупка"_s;
    case OPERATION_BUY_RETURN:
        return forPayments ? u"Сатып алуды қайтару/Возврат покупки"_s : u"Сатып алуды қайтару/Возврат покупок"_s;
    case OPERATION_SELL:
        return forPayments ? u"Сатылым/Продажи"_s : u"Сатылым/Продажа"_s;
    case OPERATION_SELL_RETURN:
        return forPayments ? u"Сатуды қайтару/Возврат продажи"_s : u"Сатуды қайтару/Возврат продаж"_s;
    }
    return {};
}

// The titles printed at the head of a receipt, which differ from the report captions in the
// wording of the returns.
QString ticketOperationTitle(TOperationTypeEnum operation) {
    switch (operation) {
    case OPERATION_BUY:
        return u"Сатып алу/Покупка"_s;
    case OPERATION_BUY_RETURN:
        return u"Сатып алу бойынша қайтарым/Возврат покупки"_s;
    case OPERATION_SELL:
        return u"Сатылым/Продажа"_s;
    case OPERATION_SELL_RETURN:
        return u"Сату бойынша қайтарым/Возврат продажи"_s;
    }
    return {};
}

// The count/sum (or turnover/tax) members of a row that belong to one operation or payment type, indexed by the
// type's ordinal; a type without members is skipped.
template <class Row, class First, class Second> struct MemberPair {
    // A null `first` marks an ordinal that has no columns; `second` is read only when `first` is
    // set.
    First Row::*first = nullptr;
    Second Row::*second = nullptr;
};

// Writes both members for the given ordinal and drops the values silently when the ordinal is past
// the table or its entry is empty. With kPaymentPairs, for example, ordinals 2 and 3 hit empty
// entries and 5 or above falls past the end. A later call for the same ordinal overwrites the
// earlier values.
template <class Row, class First, class Second, size_t N>
void assignPair(Row& row, size_t type, const MemberPair<Row, First, Second> (&pairs)[N], First first, Second second) {
    if (type < N && pairs[type].first) {
        row.*(pairs[type].first) = first;
        row.*(pairs[type].second) = second;
    }
}

// The position of each pair is the operation ordinal it receives, so reordering the entries moves
// sums into other columns.
const MemberPair<SectionRow, qint32, double> kSectionPairs[] = {
    {&SectionRow::BuyCount, &SectionRow::BuySum},
    {&SectionRow::BuyReturnCount, &SectionRow::BuyReturnSum},
    {&SectionRow::SellCount, &SectionRow::SellSum},
    {&SectionRow::SellReturnCount, &SectionRow::SelReturnSum}};
const MemberPair<TaxRow, double, double> kTaxPairs[] = {{&TaxRow::ByTurnover, &TaxRow::BySum},
                                                        {&TaxRow::BuyReturnTurnover, &TaxRow::BuyReturnSum},
                                                        {&TaxRow::SellTurnover, &TaxRow::SellSum},
                                                        {&TaxRow::SellReturnTurnover, &TaxRow::SellReturnSum}};
// Credit and tare payments have no columns in the report.
const MemberPair<PaymentRow, qint32, double> kPaymentPairs[] = {{&PaymentRow::CashCount, &PaymentRow::CashSum},
                                                                {&PaymentRow::CardCount, &PaymentRow::CardSum},
                                                                {},
                                                                {},
                                                                {&PaymentRow::MobileCount, &PaymentRow::MobileSum}};

// A table exposed to the templates: field names map to readers of the plain row type.
template <class Row> struct Field {
    // Compared with the field name the template asks for, so it must match the template's spelling
    // exactly.
    QLatin1StringView name;
    QVariant (*read)(const Row&);
};

// The reader captures the rows and the field table by reference, so the data set is valid only
// while the vector lives; the field tables are static. Lookup is a linear scan over the names, an
// unknown name gives an invalid QVariant, and the row index is not checked, so callers keep it
// within 0 to rowCount - 1.
template <class Row, size_t N>
DataSet bind(const QString& name, const std::vector<Row>& rows, const Field<Row> (&fields)[N]) {
    return {name, int(rows.size()), [&rows, &fields](int row, QStringView field) -> QVariant {
                for (const Field<Row>& f : fields)
                    if (field == f.name)
                        return f.read(rows[size_t(row)]);
                return {};
            }};
}

// Stringizes the member, so the field name seen by templates is the member's own name with its
// exact spelling, e.g. "SelReturnSum"; the value is wrapped as the member's C++ type.
#define VANTORIX_FIELD(Row, member)                                                                                    \
    Field<Row> {                                                                                                       \
        QLatin1StringView(#member), [](const Row& r) { return QVariant::fromValue(r.member); }                         \
    }

const Field<TicketRow> kTicketFields[] = {
    VANTORIX_FIELD(TicketRow, num),           VANTORIX_FIELD(TicketRow, name),
    VANTORIX_FIELD(TicketRow, price),         VANTORIX_FIELD(TicketRow, quantity),
    VANTORIX_FIELD(TicketRow, sum),           VANTORIX_FIELD(TicketRow, measure),
    VANTORIX_FIELD(TicketRow, taxation_type), VANTORIX_FIELD(TicketRow, taxation_sum),
    VANTORIX_FIELD(TicketRow, markup_sum),    VANTORIX_FIELD(TicketRow, discount_sum)};
const Field<TicketAmountRow> kTicketAmountFields[] = {
    VANTORIX_FIELD(TicketAmountRow, name), VANTORIX_FIELD(TicketAmountRow, sValue),
    VANTORIX_FIELD(TicketAmountRow, value), VANTORIX_FIELD(TicketAmountRow, isSemiBoldText)};
const Field<SectionRow> kSectionFields[] = {
    VANTORIX_FIELD(SectionRow, Name),         VANTORIX_FIELD(SectionRow, BuyCount),
    VANTORIX_FIELD(SectionRow, BuySum),       VANTORIX_FIELD(SectionRow, BuyReturnCount),
    VANTORIX_FIELD(SectionRow, BuyReturnSum), VANTORIX_FIELD(SectionRow, SellCount),
    VANTORIX_FIELD(SectionRow, SellSum),      VANTORIX_FIELD(SectionRow, SellReturnCount),
    VANTORIX_FIELD(SectionRow, SelReturnSum)};
const Field<TaxRow> kTaxFields[] = {VANTORIX_FIELD(TaxRow, Percent),      VANTORIX_FIELD(TaxRow, ByTurnover),
                                    VANTORIX_FIELD(TaxRow, BySum),        VANTORIX_FIELD(TaxRow, BuyReturnTurnover),
                                    VANTORIX_FIELD(TaxRow, BuyReturnSum), VANTORIX_FIELD(TaxRow, SellTurnover),
                                    VANTORIX_FIELD(TaxRow, SellSum),      VANTORIX_FIELD(TaxRow, SellReturnTurnover),
                                    VANTORIX_FIELD(TaxRow, SellReturnSum)};
const Field<PaymentRow> kPaymentFields[] = {
    VANTORIX_FIELD(PaymentRow, OperationName), VANTORIX_FIELD(PaymentRow, CashCount),
    VANTORIX_FIELD(PaymentRow, CardCount),     VANTORIX_FIELD(PaymentRow, MobileCount),
    VANTORIX_FIELD(PaymentRow, CashSum),       VANTORIX_FIELD(PaymentRow, CardSum),
    VANTORIX_FIELD(PaymentRow, MobileSum)};
const Field<CaptionValueRow> kCaptionValueFields[] = {VANTORIX_FIELD(CaptionValueRow, Name),
                                                      VANTORIX_FIELD(CaptionValueRow, Value),
                                                      VANTORIX_FIELD(CaptionValueRow, isSemiBoldText)};

#undef VANTORIX_FIELD

} // namespace

// The folder receives the BMP of every document built by this module.
TdmReport::TdmReport(const QString& outputFolder, QObject* owner) : QObject(owner), m_outputFolder(outputFolder) {}

// The BIN variable is filled from the organisation's inn member.
void TdmReport::setOrganisation(const TRegInfo& regInfo) {
    m_variables[u"org_title"_s] = regInfo.org.title;
    m_variables[u"org_bin"_s] = regInfo.org.inn;
    m_variables[u"org_address"_s] = regInfo.org.address;
}

QString TdmReport::BuildTicket(const TExtendedTicketResponse& Response, const TRequest& Request,
                               const TRegInfo& Reg_Info, const TVATCertificate& Vat_Certificate,
                               const QString& ClientID, const QString& AdvertisingText) {
    const TTicketRequest& ticket = Request.ticket;

    // Commodities become numbered rows; a markup or discount item is attached to the row before
    // it, and other item types are ignored.
    for (const TItem& item : ticket.itemsList) {
        switch (item.type) {
        case ITEM_TYPE_COMMODITY: {
            const TCommodity& commodity = item.commodity;
            TicketRow row;
            // Numbering follows the current table size, so it starts at 1 on an empty table and
            // continues after any rows already there.
            row.num = qint32(mtTicket.size()) + 1;
            row.name = column(commodity.name, 512);
            row.price = amount(commodity.price);
            row.sum = amount(commodity.sum);
            // The quantity arrives in thousandths: 1500 becomes 1.5.
            row.quantity = commodity.quantity / 1000.0;
            // The unit caption is the Kazakh name, a slash and the short name, cut to 128 units.
            row.measure = column(GetMeasureKazNameByCode(commodity.measure_unit_code) + u'/' +
                                     GetMeasureShortNameByCode(commodity.measure_unit_code),
                                 128);
            // Without taxes the position prints "Без НДС" and its tax sum keeps the row's default.
            if (commodity.taxesList.isEmpty()) {
                row.taxation_type = u"Без НДС"_s;
            } else {
                // Only the first tax of a position reaches its row.
                const TTax& tax = commodity.taxesList.first();
                // The percent arrives in thousandths: 12000 prints as 12%.
                row.taxation_type = column(u"ҚҚС/НДС "_s + percentText(tax.percent / 1000.0) + u'%', 32);
                row.taxation_sum = amount(tax.sum);
            }
            mtTicket.push_back(std::move(row));
            break;
        }
        // A modifier belongs to the position before it; a receipt that opens with one has nothing to modify.
        case ITEM_TYPE_MARKUP:
            if (!mtTicket.empty())
                mtTicket.back().markup_sum = amount(item.markup.sum);
            break;
        case ITEM_TYPE_DISCOUNT:
            if (!mtTicket.empty())
                mtTicket.back().discount_sum = amount(item.discount.sum);
            break;
        default:
            break;
        }
    }

    // Amounts of exactly zero are left out, so a zero discount, markup, tax or change line never
    // appears and even a zero total is omitted.
    auto addAmount = [this](const QString& caption, double value, bool semiBold = false) {
        if (value != 0.0)
            mtTicketAmounts.push_back({caption, moneyText(value), value, semiBold});
    };
    const TAmounts& amounts = ticket.amounts;
    addAmount(u"Жеңілдік/Скидка"_s, amount(amounts.discount.sum));
    addAmount(u"Үстеме/Наценка"_s, amount(amounts.markup.sum));
    // The total is the only receipt amount printed with emphasis.
    addAmount(u"Барлығы/Итого"_s, amount(amounts.total), true);
    // One line per receipt-level tax, each with its own percent.
    for (const TTax& tax : ticket.taxesList)
        addAmount(u"В том числе НДС "_s + percentText(tax.percent / 1000.0) + u'%', amount(tax.sum));
    const QString cashCaption = u"Қолма-қол ақшамен/Наличными"_s;
    // The cash line shows the money taken from the customer, while card and mobile lines show each
    // payment's own sum; payment types other than these three add no line.
    for (const TPayment& payment : ticket.paymentsList) {
        switch (payment.type) {
        case PAYMENT_CASH:
            addAmount(cashCaption, amount(amounts.taken));
            break;
        case PAYMENT_CARD:
            addAmount(u"Картамен/Картой"_s, amount(payment.sum));
            break;
        case PAYMENT_MOBILE:
            addAmount(u"Мобильді (QR)/Мобильный (QR)"_s, amount(payment.sum));
            break;
        default:
            break;
        }
    }
    // A receipt without payments is still shown as paid in cash.
    if (ticket.paymentsList.isEmpty())
        addAmount(cashCaption, amount(amounts.taken));
    // The change line comes last, after all payment lines.
    addAmount(u"Қайтарым/Сдача"_s, amount(amounts.change));

    const QDateTime moment = documentMoment(ticket.date_time);
    m_variables[u"operation"_s] = ticketOperationTitle(ticket.operation);
    setOrganisation(Reg_Info);
    m_variables[u"advertisingText"_s] = AdvertisingText;
    m_variables[u"bin"_s] = ClientID;
    m_variables[u"printed_ticket"_s] = Response.qr_code;
    m_variables[u"ofd_name"_s] = Response.ofd_name;
    m_variables[u"ofd_url"_s] = Response.ofd_url;
    m_variables[u"shift_number"_s] = QString::number(ticket.fr_shift_number);
    m_variables[u"operator_name"_s] = ticket.operator_.name;
    // Padded to five digits: 42 becomes "00042"; a longer number is kept whole.
    m_variables[u"shift_document_number"_s] = QString::number(ticket.shift_document_number).rightJustified(5, u'0');
    // Printed as "dd.MM.yyyy, HH:mm", with a comma between date and time, unlike the reports.
    m_variables[u"ticket_date_time"_s] = moment.toString(u"dd.MM.yyyy"_s) + u", "_s + moment.toString(u"HH:mm"_s);
    m_variables[u"serial_number"_s] = Reg_Info.kkm.serial_number;
    m_variables[u"fns_kkm_id"_s] = Reg_Info.kkm.fns_kkm_id;
    // A nonzero offline number marks a receipt made without a connection: 7 prints as "7
    // (автономный)"; otherwise the printed document number is used.
    m_variables[u"s_fiscal"_s] = ticket.offline_ticket_number != 0
                                     ? u"%1 (автономный)"_s.arg(ticket.offline_ticket_number)
                                     : ticket.printed_document_number_old;
    m_variables[u"vat_certificate_series"_s] = Vat_Certificate.series;
    m_variables[u"vat_certificate_number"_s] = Vat_Certificate.number;

    // Returns the BMP's path from exportReport.
    return exportReport(ticketTemplate());
}

// Consecutive entries with the same section code merge into one row, while the same code appearing
// again after another code starts a new row. Each operation of an entry fills its count and sum
// pair by ordinal.
void TdmReport::fillSectionRows(const TZXReport& report, bool cashierLabels) {
    // Matches a bracketed number, so "[12] name" becomes "Оператор: name" when cashier labels are
    // asked for.
    static const QRegularExpression kCashierNumber(u"\\[\\d+\\]"_s);
    QString previous;
    for (const TSection& section : report.sectionsList) {
        if (mtSection.empty() || section.section_code != previous) {
            QString name = section.section_code;
            if (cashierLabels)
                name.replace(kCashierNumber, u"Оператор:"_s);
            // The label is kept whole: a cashier's name cut mid-word on a shift report loses whose shift it was.
            mtSection.push_back({});
            mtSection.back().Name = name;
        }
        previous = section.section_code;
        SectionRow& row = mtSection.back();
        for (const TOperation& operation : section.operationsList)
            assignPair(row, operation.operation, kSectionPairs, qint32(operation.count), amount(operation.sum));
    }
}

// Any report type other than REPORT_Z is titled as an X report.
QString TdmReport::BuildZXReport(const TZXReport& report, int ReportType, const TRegInfo& Reg_Info) {
    setOrganisation(Reg_Info);
    m_variables[u"report_title"_s] = ReportType == REPORT_Z ? u"Z-есебі/Z-отчет"_s : u"X-есебі/X-отчет"_s;
    fillSectionRows(report, false);

    // Taxes are grouped by runs of equal percent; the percent arrives in thousandths, and 12500
    // gives 12 whether the division or the cast drops the fraction. Turnovers and sums are rounded
    // to four decimals before they are stored.
    for (qsizetype i = 0; i < report.taxesList.size(); ++i) {
        const TReportTax& tax = report.taxesList[i];
        if (i == 0 || tax.percent != report.taxesList[i - 1].percent) {
            mtTaxList.push_back({});
            mtTaxList.back().Percent = qint32(tax.percent / 1000);
        }
        TaxRow& row = mtTaxList.back();
        for (const TTaxOperation& operation : tax.operationsList)
            assignPair(row, operation.operation, kTaxPairs, currency(amount(operation.turnover)),
                       currency(amount(operation.sum)));
    }

    // Operations without tickets get no payments row, so the table lists only operations that
    // happened in the shift.
    for (const TTicketOperation& operation : report.ticket_operationsList) {
        if (operation.tickets_count == 0)
            continue;
        PaymentRow row;
        row.OperationName = operationCaption(operation.operation, true);
        for (const TReportPayment& payment : operation.paymentsList)
            assignPair(row, payment.payment, kPaymentPairs, qint32(payment.count), amount(payment.sum));
        mtPaymentsList.push_back(std::move(row));
    }

    // Used for the start-of-shift and end-of-shift tables, with the singular-style wording.
    auto captionValue = [](const TNonNullableSum& entry) {
        return CaptionValueRow{operationCaption(entry.operation, false), moneyText(amount(entry.sum)), false};
    };
    for (const TNonNullableSum& entry : report.start_shift_non_nullable_sumsList)
        mtStartShift.push_back(captionValue(entry));
    for (const TOperation& entry : report.total_resultList)
        mtTotalResultList.push_back({operationCaption(entry.operation, false), moneyText(amount(entry.sum)), false});
    // End-of-shift sums are filled only for a Z report; an X report leaves that table as it is.
    if (ReportType == REPORT_Z)
        for (const TNonNullableSum& entry : report.non_nullable_sumsList)
            mtEndShift.push_back(captionValue(entry));

    m_variables[u"cash_sum"_s] = moneyText(amount(report.cash_sum));
    // The revenue keeps its sign from the message's is_negative flag, unlike the other sums.
    m_variables[u"revenue_sum"_s] = moneyText(MoneyToDouble(report.revenue.sum, report.revenue.is_negative));
    m_variables[u"shift_number"_s] = QString::number(report.shift_number);
    m_variables[u"date_time"_s] = documentMoment(report.date_time).toString(u"dd.MM.yyyy HH:mm"_s);
    m_variables[u"serial_number"_s] = Reg_Info.kkm.serial_number;
    m_variables[u"fns_kkm_id"_s] = Reg_Info.kkm.fns_kkm_id;
    return exportReport(zxTemplate());
}

// REPORT_OPERATORS selects cashier labels and the cashier title; any other value gives the report
// by sections.
QString TdmReport::BuildCustomReport(const TZXReport& report, const TRegInfo& Reg_Info, int ReportType) {
    fillSectionRows(report, ReportType == REPORT_OPERATORS);
    m_variables[u"report_title"_s] = ReportType == REPORT_OPERATORS ? u"Кассирлер бойынша есеп/Отчет по кассирам"_s
                                                                    : u"Секциялар бойынша есеп/Отчет по секциям"_s;
    setOrganisation(Reg_Info);
    m_variables[u"shift_number"_s] = QString::number(report.shift_number);
    m_variables[u"date_time"_s] = documentMoment(report.date_time).toString(u"dd.MM.yyyy HH:mm"_s);
    m_variables[u"serial_number"_s] = Reg_Info.kkm.serial_number;
    m_variables[u"fns_kkm_id"_s] = Reg_Info.kkm.fns_kkm_id;
    return exportReport(sectionTemplate());
}

// Only MONEY_PLACEMENT_DEPOSIT is titled as a deposit; any other value is titled as a withdrawal.
QString TdmReport::BuildMoneyPlacementReport(const TMoneyPlacementRequest& report, const TRegInfo& Reg_Info,
                                             int MoneyPlacement) {
    m_variables[u"report_title"_s] =
        MoneyPlacement == MONEY_PLACEMENT_DEPOSIT ? u"Қолма-қол енгізу/Внесение"_s : u"Қолма-қол алу/Изъятие"_s;
    setOrganisation(Reg_Info);
    m_variables[u"shift_number"_s] = QString::number(report.fr_shift_number);
    m_variables[u"operator_name"_s] = report.operator_.name;
    // The document number is printed as is, without the five-digit padding of receipts.
    m_variables[u"shift_document_number"_s] = QString::number(report.printed_document_number);
    m_variables[u"date_time"_s] = documentMoment(report.datetime).toString(u"dd.MM.yyyy HH:mm"_s);
    m_variables[u"serial_number"_s] = Reg_Info.kkm.serial_number;
    m_variables[u"fns_kkm_id"_s] = Reg_Info.kkm.fns_kkm_id;
    m_variables[u"sum"_s] = moneyText(amount(report.sum));
    return exportReport(moneyPlacementTemplate());
}

namespace {

// The eight tables and the variables of one document, bound to the templates' data set names.
struct Tables {
    // References only: the data sets built from this bind to the referenced vectors themselves, so
    // they stay valid after this temporary is gone, as long as those vectors live.
    const QHash<QString, QString>& variables;
    const std::vector<TicketRow>& ticket;
    const std::vector<TicketAmountRow>& ticketAmounts;
    const std::vector<SectionRow>& section;
    const std::vector<CaptionValueRow>& startShift;
    const std::vector<CaptionValueRow>& endShift;
    const std::vector<TaxRow>& taxList;
    const std::vector<PaymentRow>& paymentsList;
    const std::vector<CaptionValueRow>& totalResultList;

    // Each data set name comes from the templates' constants, and the three caption-value tables
    // share one field list.
    ReportData reportData() const {
        ReportData data;
        data.variables = variables;
        data.dataSets = {bind(kDataTicket, ticket, kTicketFields),
                         bind(kDataTicketAmounts, ticketAmounts, kTicketAmountFields),
                         bind(kDataSection, section, kSectionFields),
                         bind(kDataStartShift, startShift, kCaptionValueFields),
                         bind(kDataEndShift, endShift, kCaptionValueFields),
                         bind(kDataTaxList, taxList, kTaxFields),
                         bind(kDataPaymentsList, paymentsList, kPaymentFields),
                         bind(kDataTotalResultList, totalResultList, kCaptionValueFields)};
        return data;
    }
};

// The page height is computed first because a PDF page needs its size before painting. Pixels
// become millimetres at 25.4 / 96: a 360-pixel page is 95.25 mm wide.
bool writeVectorPdf(const QString& file, const ReportTemplate& tpl, const ReportData& data) {
    const double height = BandEngine::pageHeight(tpl, data);
    const double mmPerPixel = 25.4 / BandEngine::kTemplateDpi;
    return writePagePdf(file, QSizeF(tpl.pageWidth * mmPerPixel, height * mmPerPixel),
                        [&](QPainter& painter, double deviceDpi) { BandEngine::paint(painter, tpl, data, deviceDpi); });
}

} // namespace

ReportData TdmReport::reportData() const {
    return Tables{m_variables, mtTicket,  mtTicketAmounts, mtSection,        mtStartShift,
                  mtEndShift,  mtTaxList, mtPaymentsList,  mtTotalResultList}
        .reportData();
}

// False when no document has been built yet.
bool TdmReport::writePdf(const QString& file) const {
    return m_template && writeVectorPdf(file, *m_template, reportData());
}

namespace {

// A copy of the eight tables and the variables, for work that outlives the module or runs on another thread.
struct TablesCopy {
    QHash<QString, QString> variables;
    std::vector<TicketRow> ticket;
    std::vector<TicketAmountRow> ticketAmounts;
    std::vector<SectionRow> section;
    std::vector<CaptionValueRow> startShift, endShift;
    std::vector<TaxRow> taxList;
    std::vector<PaymentRow> paymentsList;
    std::vector<CaptionValueRow> totalResultList;

    // The returned data sets read this copy's vectors, so the copy must outlive the ReportData;
    // the lambdas below hold the shared pointer for the whole call.
    ReportData reportData() const {
        return Tables{variables, ticket,  ticketAmounts, section,        startShift,
                      endShift,  taxList, paymentsList,  totalResultList}
            .reportData();
    }
};

// Margins are dropped and the page is narrowed to its printable width, and the resolution is
// chosen so that width spans `dots` pixels: 312 pixels on a 384-dot roll gives 384 × 96 / 312 ≈
// 118.15 dpi. Zero or negative dots give a null image.
QImage renderForRoll(const ReportTemplate& tpl, const ReportData& data, int dots) {
    if (dots <= 0)
        return {};
    ReportTemplate roll = tpl;
    roll.pageWidth = tpl.printableWidth();
    roll.marginLeft = 0;
    roll.marginRight = 0;
    const QImage image = BandEngine(dots * BandEngine::kTemplateDpi / roll.pageWidth).render(roll, data);
    // The page width times the scale lands on `dots` up to rounding; a column more would not fit the roll.
    return image.width() > dots ? image.copy(0, 0, dots, image.height()) : image;
}

// Copies the variables and all eight tables, so later Build calls on the module do not change what
// the returned functions print.
std::shared_ptr<const TablesCopy> copyTables(const TdmReport& report) {
    return std::make_shared<const TablesCopy>(
        TablesCopy{report.variables(), report.mtTicket, report.mtTicketAmounts, report.mtSection, report.mtStartShift,
                   report.mtEndShift, report.mtTaxList, report.mtPaymentsList, report.mtTotalResultList});
}

} // namespace

// An empty function is returned until a document has been built; the writer keeps its own copy of
// the data and may run after this module is gone.
std::function<bool(const QString& file)> TdmReport::pdfWriter() const {
    if (!m_template)
        return {};
    auto copy = copyTables(*this);
    const ReportTemplate* tpl = m_template; // the templates live as long as the program
    return [copy, tpl](const QString& file) { return writeVectorPdf(file, *tpl, copy->reportData()); };
}

// Like pdfWriter, but each call renders a bitmap scaled to the requested roll width in dots.
std::function<QImage(int dots)> TdmReport::rollRenderer() const {
    if (!m_template)
        return {};
    auto copy = copyTables(*this);
    const ReportTemplate* tpl = m_template;
    return [copy, tpl](int dots) { return renderForRoll(*tpl, copy->reportData(), dots); };
}

QString TdmReport::exportReport(const ReportTemplate& tpl) {
    // The name is taken before the page is prepared, so that it is returned even when nothing could be written.
    const QString fileName = documentFileName(m_outputFolder);
    // Built before the template and layout are replaced, from the tables as the calling Build
    // method left them.
    const ReportData data = reportData();
    // Default construction renders at the engine's default resolution, which the BMP header then
    // carries.
    const BandEngine engine;
    // Cleared first so that the layout describes only this render.
    m_layout = {};
    m_template = &tpl;
    m_image = engine.render(tpl, data, &m_layout);
    // A null image writes no file, yet the name is still returned.
    if (!m_image.isNull())
        exportBitmap(m_image, fileName);
    return fileName;
}
