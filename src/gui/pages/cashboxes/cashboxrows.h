#pragma once

// How a cash box appears as a row: in the page's list (the list's model owns the decoded cash boxes) and in the pick
// lists of other pages (the row keeps only the identifiers those pages need).

#include <QAbstractListModel>
#include <QString>

#include "gui/kit/rowdelegate.h"

#include <memory>
#include <vector>

class TKKMObject;

namespace vantorix::cashbox {

// Item data roles shared by list rows and pick-list entries.
inline constexpr int DetailRole = kit::DetailRole; // "ID:%d РНМ:%s"; absent for an unregistered cash box

// The name, or the serial number for a cash box nobody named.
QString rowText(const TKKMObject& kkm);
// "ID:<ofd_id> РНМ:<fns_kkm_id>" for a registered cash box, empty otherwise.
QString rowDetail(const TKKMObject& kkm);

// The rows of the page's list, one per cash box of the last GetKKMList answer in the answer's order. The model owns
// the decoded cash boxes; replacing the list frees the previous ones.
//
//     model->setCashBoxes(vantorix::calls::decodeKKMList(reply));
//     const TKKMObject* kkm = model->cashBox(row);
class CashBoxListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit CashBoxListModel(QObject* parent = nullptr);
    ~CashBoxListModel() override;

    void setCashBoxes(std::vector<std::unique_ptr<TKKMObject>> cashBoxes);
    // The cash box of a row; null for a row that does not exist.
    const TKKMObject* cashBox(int row) const;
    // Every row's texts are read again (they are made in the interface language when asked for).
    void languageChanged();

    int rowCount(const QModelIndex& parent = {}) const override;
    // Qt::DisplayRole: rowText; DetailRole: rowDetail, absent when empty; Qt::AccessibleTextRole: both.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::vector<std::unique_ptr<TKKMObject>> m_cashBoxes;
};

// The row as the list and the pick lists draw it: text over detail line, 4 px above and below.
kit::TwoLineRowDelegate* newRowDelegate(QObject* parent);

} // namespace vantorix::cashbox
