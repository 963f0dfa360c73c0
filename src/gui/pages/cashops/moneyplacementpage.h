// The money placement page (`tiMoneyPlacement`): put cash into a cash box or take it out through the cash core's
// MoneyPlacement. On success the placement document is painted off the UI thread and shown in the viewer; the page
// keeps its inputs, so the same placement can be repeated.
#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class TfmDocumentImage;
struct TSimpleMoneyPlacementRequest;

namespace vantorix {
struct ServiceReply;
}

class TMoneyPlacementPage : public QWidget {
    Q_OBJECT
public:
    explicit TMoneyPlacementPage(QWidget* parent = nullptr);

    // Refills the cash box pick list with nothing chosen.
    void RefreshKKMList();
    void CheckMoneyPlacementFields();
    void btnMoneyPlacementClick();

    // The placement as the page would send it now.
    TSimpleMoneyPlacementRequest placementRequest() const;

    // The open document viewer (null when none) and every text of the last document shown, for tests.
    TfmDocumentImage* documentViewer() const;
    const QStringList& documentTexts() const { return m_documentTexts; }

    QComboBox* cbMoneyPlacementCashBoxList;
    QRadioButton* rbMoneyPlacementDeposit;
    QRadioButton* rbMoneyPlacementWithDrawal;
    QLineEdit* edMoneyPlacementSum;
    QPushButton* btnHelpMoneyPlacementSum;
    QPushButton* btnMoneyPlacement;
    QWidget* gplMoneyPlacement;
    QLineEdit* edMoneyPlacementPin_;
    QPushButton* btnHelpMoneyPlacementPin;

signals:
    // The document of a successful placement is in the viewer.
    void documentShown();

private:
    void buildControls();
    void placementAnswered(const vantorix::ServiceReply& reply, int operation);

    QButtonGroup* m_operations = nullptr;
    QPointer<TfmDocumentImage> m_viewer;
    QStringList m_documentTexts;
};
