// The shift reports page (`tiReports`): asks the cash core's ZXReport for a per-cashier, per-section, X or Z report
// of a cash box (the Z report after a confirmation, since it closes the shift), paints the report off the UI thread
// and shows it in the viewer. The document follows the report type of the answer, not the one asked for.
//
// When the answer to a Z report is lost (no answer, a time-out, a proxy's 502), the page asks the cash core whether
// the shift is closed now and says so in one dialog. Reports carry an idempotency key, the same until one went
// through or the choice changes, so that a Z report sent again after a lost answer closes no second shift.
#pragma once

#include "base/service/operationcalls.h"
#include "gui/kit/pageentry.h"
#include "gui/pages/cashops/cashoperationpage.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct TSimpleReportRequest;

namespace vantorix {
struct ServiceReply;
}

class TReportsPage : public vantorix::cashops::CashOperationPage {
    Q_OBJECT
public:
    explicit TReportsPage(const vantorix::Session& session, QWidget* parent = nullptr);
    // The navigation entry of the page (gui/kit/pageentry.h).
    static vantorix::kit::PageEntry pageEntry();

    void CheckReportFields();
    void btnBuildReportClick();

    // The report the page would ask for now (report_type of the checked button; REPORT_Z when none is checked).
    TSimpleReportRequest reportRequest() const;

    QComboBox* cbReportCashBoxList;
    QRadioButton* rbReportTypeOperators;
    QRadioButton* rbReportTypeSections;
    QRadioButton* rbReportTypeX;
    QRadioButton* rbReportTypeZ;
    QPushButton* btnBuildReport;
    QWidget* gplReport;
    QLineEdit* edReportUserCode;
    QLineEdit* edReportPin_;
    QPushButton* btnHelpReportUserCode;
    QPushButton* btnHelpReportPin;

private:
    void buildControls();
    QRadioButton* checkedType() const;
    void sendReport(const TSimpleReportRequest& request, const QString& caption);
    void reportAnswered(const vantorix::ServiceReply& reply, const QString& caption);
    // After a lost answer to a Z report: whether the shift of the cash box `ofdId` is closed now.
    void resolveZReport(quint32 ofdId);

    QButtonGroup* m_types = nullptr;
    vantorix::calls::OperationKey m_key;
};
