// The money placement page (`tiMoneyPlacement`): put cash into a cash box or take it out through the cash core's
// MoneyPlacement. On success the placement document is painted off the UI thread and shown in the viewer; the page
// keeps its inputs, so the same placement can be repeated.
#pragma once

#include "gui/kit/pageentry.h"
#include "gui/pages/cashops/cashoperationpage.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
struct TSimpleMoneyPlacementRequest;

namespace vantorix {
struct ServiceReply;
}

class TMoneyPlacementPage : public vantorix::cashops::CashOperationPage {
    Q_OBJECT
public:
    explicit TMoneyPlacementPage(const vantorix::Session& session, QWidget* parent = nullptr);
    // The navigation entry of the page (gui/kit/pageentry.h).
    static vantorix::kit::PageEntry pageEntry();

    void CheckMoneyPlacementFields();
    void btnMoneyPlacementClick();

    // The placement as the page would send it now.
    TSimpleMoneyPlacementRequest placementRequest() const;

    QComboBox* cbMoneyPlacementCashBoxList;
    QRadioButton* rbMoneyPlacementDeposit;
    QRadioButton* rbMoneyPlacementWithDrawal;
    QLineEdit* edMoneyPlacementSum;
    QPushButton* btnHelpMoneyPlacementSum;
    QPushButton* btnMoneyPlacement;
    QWidget* gplMoneyPlacement;
    QLineEdit* edMoneyPlacementPin_;
    QPushButton* btnHelpMoneyPlacementPin;

private:
    void buildControls();
    void placementAnswered(const vantorix::ServiceReply& reply, int operation);

    QButtonGroup* m_operations = nullptr;
};
