// The receipt page (`tiTicket`): compose a sales receipt (cash box, operation type, VAT, positions, one discount or
// markup on the whole receipt, payments, buyer) and issue it through the cash core's TradeOperation. On success the
// fiscal receipt is painted off the UI thread and shown in the document viewer; closing it empties the page.
//
// The page's one state is its draft (receipt::TicketDraft): each control writes its value there as it changes, the
// rows of `lbxTicketsList` and the totals are drawn from it, and the request is built from it. Row i shows the
// draft's position i; no row keeps a copy of its own.
#pragma once

#include "gui/kit/pageentry.h"
#include "gui/kit/returnorder.h"

#include "base/model/operationrecords.h"
#include "base/money/money.h"
#include "base/money/ticketdraft.h"
#include "base/service/operationcalls.h"

#include <QPointer>
#include <QWidget>

namespace vantorix {
class Session;
}

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpacerItem;
class QVBoxLayout;
class TTicketList;
class TTicketRow;
class TfmAddTicketPosition;
class TfmDocumentImage;

namespace vantorix {
struct ServiceReply;
}

class TTicketPage : public QWidget {
    Q_OBJECT
public:
    explicit TTicketPage(const vantorix::Session& session, QWidget* parent = nullptr);
    // The navigation entry of the page (gui/kit/pageentry.h).
    static vantorix::kit::PageEntry pageEntry();

    // Refills the cash box pick list, preselecting the cash box of the last receipt.
    void RefreshKKMList();
    // A successful connection check empties the pick list; it is filled again when the page is next opened.
    void clearCashBoxList();
    void ClearTicket();
    void CalcTicketTotals();
    void CheckTicketFields();

    void btnAddItemClick();
    void EditItemButtonClick(TTicketRow* row);
    void DeleteItemButtonClick(TTicketRow* row);
    void btnClearTicketClick();
    void btnCompleteTIcketClick();

    // Fills the page for a return against a kept receipt: its cash box, the return of its operation, its positions,
    // receipt discount or markup, VAT, payments (less the change given) and buyer.
    void fillReturn(const vantorix::kit::ReturnOrder& order);
    // The fiscal number of the receipt being returned; empty for an ordinary receipt (also once the operation has
    // been changed from the return).
    QString returnOf() const;

    // Appends a row for `item` as a confirmed position editor would.
    void appendPosition(const TSimpleItem& item);
    const QList<TSimpleItem>& positions() const { return m_draft.items; }
    // The receipt as composed (its PIN is added only when it is sent).
    const vantorix::receipt::TicketDraft& draft() const { return m_draft; }
    TTicketRow* rowWidget(int index) const;
    vantorix::Money TicketTotal() const { return m_totals.total; }
    // The receipt as the page would send it now.
    TSimpleTicketRequest ticketRequest() const;

    // The open position editor or document viewer, for tests; null when none is open.
    TfmAddTicketPosition* positionEditor() const;
    TfmDocumentImage* documentViewer() const;

    QString answerFile() const;

    QComboBox* cbTicketCashBoxList;
    QComboBox* cbOperationType;
    QComboBox* cbTaxationType;
    QComboBox* cbModifier;
    QLineEdit* edModifier;
    QPushButton* btnClearTicket;
    TTicketList* lbxTicketsList;
    QPushButton* btnAddItem;
    QLabel* lbDiscountSum;
    QLabel* lbMarkupSum;
    QLabel* lbSumToPay;
    QLabel* lbTaxTitle;
    QLabel* lbTaskSum;
    QLabel* lbChangeSum;
    QLineEdit* edCash;
    QLineEdit* edCard;
    QLineEdit* edMobile;
    QLineEdit* edClientID;
    QLabel* lbTicketReturnOf; // "Возврат по чеку № ..." while a return is composed
    QLabel* lbAmountError;    // why the receipt cannot be sent: an amount beyond what the wire carries
    QPushButton* btnCompleteTIcket;
    QScrollArea* scrollBox;

signals:
    // The document viewer of an issued receipt was shown (with the answer saved or not).
    void receiptShown();
    // The cash core accepted the receipt, but its document could not be shown; the page has been emptied.
    void receiptIssuedWithoutDocument();

private:
    const vantorix::Session& m_session;
    // What the completion of a receipt uses from the page, as it stood when the receipt was sent.
    struct SentReceipt {
        quint32 kkmId = 0;
        int operationType = -1;
        int taxationType = -1;
        QString clientId;
        QString advertisingText;
        bool returnFromJournal = false;
    };

    void buildControls();
    void buildReceiptFields(QWidget* content, QVBoxLayout* form);
    void buildPositionList(QWidget* content, QVBoxLayout* form);
    void buildTotalsAndPayments(QWidget* content, QVBoxLayout* form);
    void buildSubmit(QWidget* content, QVBoxLayout* form);
    void connectDraft();
    void chooseCashBox();
    void fillRow(TTicketRow* row, const TSimpleItem& item);
    void rowsChanged();
    void showAmountLimits();
    QString freeRowName() const;
    void checkReturnAndSend(const TSimpleTicketRequest& request);
    void sendReceipt(const TSimpleTicketRequest& request);
    void showReturnOf();
    void tradeAnswered(const vantorix::ServiceReply& reply, const SentReceipt& sent);
    void issuedWithoutDocument(const QString& what, const QString& saveError, std::optional<double> change);

    vantorix::receipt::TicketDraft m_draft;
    vantorix::receipt::TicketTotals m_totals;
    QSpacerItem* m_addItemGap = nullptr;
    QPointer<TfmAddTicketPosition> m_editor;
    QPointer<TfmDocumentImage> m_viewer;
    QList<int> m_vatRates; // the non-zero rates offered, from the settings
    vantorix::calls::ReceiptKey m_receiptKey;
    std::optional<vantorix::kit::ReturnOrder> m_return; // the receipt a return from the journal is against
    int m_returnOperation = -1;
    bool m_checkingReturn = false; // a second click while the journal is read asks nothing twice
};
