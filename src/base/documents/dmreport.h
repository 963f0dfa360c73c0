#pragma once
// The report data module: fills the tables and variables of one fiscal document from the cash core's answer, lays
// the matching template out over them and writes the page as a bitmap.
//   TdmReport report(TmpPath, owner);
//   QString file = report.BuildTicket(response, request, *response.reg_info, response.vat_certificate, iin, ad);
// A module serves one document; build errors (an impossible date in the body) are thrown as ConversionError.

#include "base/documents/bandengine.h"
#include "base/model/fiscalmessages.h"
#include "base/model/operationrecords.h"

#include <QImage>
#include <QObject>

#include <functional>
#include <vector>

namespace vantorix::documents {

struct TicketRow {
    qint32 num = 0;
    QString name;
    double price = 0;
    double quantity = 0;
    double sum = 0;
    QString measure;
    QString taxation_type;
    double taxation_sum = 0;
    double markup_sum = 0;
    double discount_sum = 0;
};

struct TicketAmountRow {
    QString name;
    QString sValue;
    double value = 0;
    bool isSemiBoldText = false;
};

struct SectionRow {
    QString Name;
    qint32 BuyCount = 0;
    double BuySum = 0;
    qint32 BuyReturnCount = 0;
    double BuyReturnSum = 0;
    qint32 SellCount = 0;
    double SellSum = 0;
    qint32 SellReturnCount = 0;
    double SelReturnSum = 0;
};

// Currency fields keep four decimals, as the tax turnovers are reported.
struct TaxRow {
    qint32 Percent = 0;
    double ByTurnover = 0;
    double BySum = 0;
    double BuyReturnTurnover = 0;
    double BuyReturnSum = 0;
    double SellTurnover = 0;
    double SellSum = 0;
    double SellReturnTurnover = 0;
    double SellReturnSum = 0;
};

struct PaymentRow {
    QString OperationName;
    qint32 CashCount = 0;
    qint32 CardCount = 0;
    qint32 MobileCount = 0;
    double CashSum = 0;
    double CardSum = 0;
    double MobileSum = 0;
};

struct CaptionValueRow {
    QString Name;
    QString Value;
    bool isSemiBoldText = false;
};

} // namespace vantorix::documents

class TdmReport : public QObject {
    Q_OBJECT
public:
    // `outputFolder` receives the bitmaps; the application passes its scratch folder (TmpPath).
    explicit TdmReport(const QString& outputFolder, QObject* owner = nullptr);

    QString BuildTicket(const TExtendedTicketResponse& Response, const TRequest& Request, const TRegInfo& Reg_Info,
                        const TVATCertificate& Vat_Certificate, const QString& ClientID,
                        const QString& AdvertisingText);
    QString BuildMoneyPlacementReport(const TMoneyPlacementRequest& report, const TRegInfo& Reg_Info,
                                      int MoneyPlacement);
    QString BuildZXReport(const TZXReport& report, int ReportType, const TRegInfo& Reg_Info);
    QString BuildCustomReport(const TZXReport& report, const TRegInfo& Reg_Info, int ReportType);

    std::vector<vantorix::documents::TicketRow> mtTicket;
    std::vector<vantorix::documents::TicketAmountRow> mtTicketAmounts;
    std::vector<vantorix::documents::SectionRow> mtSection;
    std::vector<vantorix::documents::CaptionValueRow> mtStartShift;
    std::vector<vantorix::documents::CaptionValueRow> mtEndShift;
    std::vector<vantorix::documents::TaxRow> mtTaxList;
    std::vector<vantorix::documents::PaymentRow> mtPaymentsList;
    std::vector<vantorix::documents::CaptionValueRow> mtTotalResultList;

    // The report variables of the last build, unquoted: this engine never evaluates them as expressions.
    const QHash<QString, QString>& variables() const { return m_variables; }
    QString variable(const QString& name) const { return m_variables.value(name); }
    // The page of the last build, as it was written to the file.
    const QImage& image() const { return m_image; }
    // Band layout of the last build (visible bands, top and height in template pixels).
    const std::vector<vantorix::documents::BandEngine::PlacedBand>& bands() const { return m_layout.bands; }
    // Writes the last built document as a one-page PDF of its own size, its text kept as text. False when nothing
    // was built or the file cannot be written.
    bool writePdf(const QString& file) const;
    // The same writer over a copy of the tables, safe to run on another thread and after this module is freed; empty
    // when nothing was built.
    std::function<bool(const QString& file)> pdfWriter() const;
    // Lays the last built document out again for a receipt roll `dots` wide: the page's side margins are left to
    // the printer, the printable width fills the roll and the text is drawn at that size rather than shrunk from the
    // page, so narrow paper stays legible and the QR code keeps whole dots per module. Safe on another thread and
    // after this module is freed, like pdfWriter(); empty when nothing was built.
    std::function<QImage(int dots)> rollRenderer() const;

    // Every text of the last build with its box and the room its lines took.
    const std::vector<vantorix::documents::BandEngine::PlacedText>& texts() const { return m_layout.texts; }

private:
    void fillSectionRows(const TZXReport& report, bool cashierLabels);
    void setOrganisation(const TRegInfo& regInfo);
    QString exportReport(const vantorix::documents::ReportTemplate& tpl);
    vantorix::documents::ReportData reportData() const;

    QString m_outputFolder;
    QHash<QString, QString> m_variables;
    QImage m_image;
    vantorix::documents::BandEngine::Layout m_layout;
    const vantorix::documents::ReportTemplate* m_template = nullptr;
};
