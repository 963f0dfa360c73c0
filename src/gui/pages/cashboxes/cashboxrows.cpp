/*
 * Holds the decoded cash boxes behind the page's list and turns each one into item data: display
 * text, a detail line, an accessible text joining both, and the status roles that statusMarkerData
 * answers. setCashBoxes swaps the whole vector inside a model reset, so views drop every index
 * before the old objects are freed. newRowDelegate pairs the model with the delegate that paints
 * the marker.
 */
#include "gui/pages/cashboxes/cashboxrows.h"

#include "base/model/jsonmapper.h"
#include "base/model/kkmobject.h"
#include "gui/pages/cashboxes/cashboxstatus.h"

namespace vantorix::cashbox {

CashBoxListModel::CashBoxListModel(QObject* parent) : QAbstractListModel(parent) {}

CashBoxListModel::~CashBoxListModel() = default;

void CashBoxListModel::setCashBoxes(std::vector<std::unique_ptr<TKKMObject>> cashBoxes) {
    beginResetModel();
    m_cashBoxes = std::move(cashBoxes);
    endResetModel();
}

void CashBoxListModel::languageChanged() {
    // An empty list has no index(0) to give, so no signal is sent then; otherwise one signal
    // covers every row, e.g. rows 0 to 4 for five cash boxes.
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1));
}

const TKKMObject* CashBoxListModel::cashBox(int row) const {
    return row >= 0 && row < rowCount() ? m_cashBoxes[static_cast<size_t>(row)].get() : nullptr;
}

int CashBoxListModel::rowCount(const QModelIndex& parent) const {
    // A flat list has no children, so a valid parent always yields zero rows.
    return parent.isValid() ? 0 : static_cast<int>(m_cashBoxes.size());
}

QVariant CashBoxListModel::data(const QModelIndex& index, int role) const {
    const TKKMObject* kkm = index.isValid() ? cashBox(index.row()) : nullptr;
    if (!kkm)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return rowText(*kkm);
    case DetailRole: {
        const QString detail = rowDetail(*kkm);
        return detail.isEmpty() ? QVariant() : QVariant(detail);
    }
    case Qt::AccessibleTextRole: {
        const QString detail = rowDetail(*kkm);
        return detail.isEmpty() ? rowText(*kkm) : rowText(*kkm) + QLatin1Char(' ') + detail;
    }
    case StatusMarkerRole:
    case Qt::AccessibleDescriptionRole:
    case Qt::ToolTipRole:
        return statusMarkerData(*kkm, role);
    default:
        return {};
    }
}

kit::TwoLineRowDelegate* newRowDelegate(QObject* parent) {
    return new StatusMarkerDelegate(kRowMetrics, parent);
}

} // namespace vantorix::cashbox
