// The shift reports page (`tiReports`): asks the cash core's ZXReport for a per-cashier, per-section, X or Z report
// of a cash box (the Z report after a confirmation, since it closes the shift), paints the report off the UI thread
// and shows it in the viewer. The document follows the report type of the answer, not the one asked for.
#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TfmDocumentImage;
struct TSimpleReportRequest;

namespace vantorix {
struct ServiceReply;
}

class TReportsPage : public QWidget {
    Q_OBJECT
public:
    explicit TReportsPage(QWidget* parent = nullptr);

    // Refills the cash box pick list with nothing chosen.
    void RefreshKKMList();
    void CheckReportFields();
    void btnBuildReportClick();

    // The report the page would ask for now (report_type of the checked button; REPORT_Z when none is checked).
    TSimpleReportRequest reportRequest() const;

    // The open document viewer (null when none) and every text of the last document shown, for tests.
    TfmDocumentImage* documentViewer() const;
    const QStringList& documentTexts() const { return m_documentTexts; }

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

signals:
    // The document of a report is in the viewer.
    void documentShown();

private:
    void buildControls();
    QRadioButton* checkedType() const;
    void sendReport(const TSimpleReportRequest& request, const QString& caption);
    void reportAnswered(const vantorix::ServiceReply& reply, const QString& caption);

    QButtonGroup* m_types = nullptr;
    QPointer<TfmDocumentImage> m_viewer;
    QStringList m_documentTexts;
};
