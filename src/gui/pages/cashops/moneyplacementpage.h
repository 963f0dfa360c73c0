// The money placement page (`tiMoneyPlacement`): put cash into a cash box or take it out through the cash core's
// MoneyPlacement. On success the placement document is painted off the UI thread and shown in the viewer; the page
// keeps its inputs, so the same placement can be repeated.
//
// The drawer's cash is read (GetKKMList) right before the placement goes out. When its answer is lost (no answer,
// a time-out, a proxy's 502), the page reads the cash again and says in one dialog what it was and is now. The
// placement carries an idempotency key, the same until it went through or its inputs change, so that confirming
// again after a lost answer never counts it twice.
#pragma once

#include "base/money/money.h"
#include "base/service/operationcalls.h"
#include "gui/kit/pageentry.h"
#include "gui/pages/cashops/cashoperationpage.h"

#include <optional>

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
    void sendPlacement(const TSimpleMoneyPlacementRequest& request, std::optional<vantorix::Money> cashBefore);
    void placementAnswered(const vantorix::ServiceReply& reply, int operation);
    // After a lost answer: the drawer's cash before and now, and what that says of the placement.
    void resolvePlacement(const TSimpleMoneyPlacementRequest& request, std::optional<vantorix::Money> cashBefore);

    QButtonGroup* m_operations = nullptr;
    vantorix::calls::OperationKey m_key;
};
