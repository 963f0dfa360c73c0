// The receipt page (`tiTicket`): compose a sales receipt (cash box, operation type, VAT, positions, one discount or
// markup on the whole receipt, payments, buyer) and issue it through the cash core's TradeOperation. On success the
// fiscal receipt is painted off the UI thread and shown in the document viewer; closing it empties the page.
//
// The positions live in the rows of `lbxTicketsList`: each row's item keeps its TSimpleItem as JSON text (the only
// copy), from which totals, edits and the request are read back.
#pragma once

#include "gui/kit/pageentry.h"

#include "base/model/operationrecords.h"
#include "base/money/money.h"
#include "base/money/ticketdraft.h"
#include "base/service/operationcalls.h"

#include <QPointer>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QScrollArea;
class QSpacerItem;
class TTicketRow;
class TfmAddTicketPosition;
class TfmDocumentImage;

namespace vantorix {
struct ServiceReply;
}

class TTicketPage : public QWidget {
    Q_OBJECT
public:
    // Item data of a position row: the record as JSON text, and the row's name "lbiTicket_<n>".
    static constexpr int RecordRole = Qt::UserRole;
    static constexpr int RowNameRole = Qt::UserRole + 1;

    explicit TTicketPage(QWidget* parent = nullptr);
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

    // Appends a row for `item` as a confirmed position editor would.
    void appendPosition(const TSimpleItem& item);
    QList<TSimpleItem> positions() const;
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
    QListWidget* lbxTicketsList;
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
    QPushButton* btnCompleteTIcket;
    QScrollArea* scrollBox;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The document viewer of an issued receipt was shown (with the answer saved or not).
    void receiptShown();

private:
    void buildControls();
    vantorix::receipt::TicketDraft draft() const;
    QListWidgetItem* itemOf(const TTicketRow* row) const;
    void fillRow(TTicketRow* row, const TSimpleItem& item);
    void rowsChanged();
    QString freeRowName() const;
    void tradeAnswered(const vantorix::ServiceReply& reply);

    vantorix::receipt::TicketTotals m_totals;
    QSpacerItem* m_addItemGap = nullptr;
    QPointer<TfmAddTicketPosition> m_editor;
    QPointer<TfmDocumentImage> m_viewer;
    QList<int> m_vatRates; // the non-zero rates offered, from the settings
    vantorix::calls::ReceiptKey m_receiptKey;
};
