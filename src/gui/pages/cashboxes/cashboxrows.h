#pragma once

// The cash box page's list: its model owns the decoded cash boxes; a row reads as gui/kit/cashboxpicker.h says.

#include <QAbstractListModel>
#include <QString>

#include "gui/kit/cashboxpicker.h"
#include "gui/kit/rowdelegate.h"

#include <memory>
#include <vector>

class TKKMObject;

namespace vantorix::cashbox {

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
