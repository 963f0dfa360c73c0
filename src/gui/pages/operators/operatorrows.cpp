/*
 * Backs the operator list and the cash box check list. OperatorListModel rebuilds its rows from an
 * operator vector inside a model reset. Each row keeps the name, id and role, plus the operator's
 * JSON text. The detail line is built on every data() request, so a language change only needs a
 * dataChanged signal. CashBoxCheckList turns cash boxes into QListWidgetItems, keeping ids and
 * registration fields under custom roles and deriving the detail and spoken text in describe().
 * Every tick change goes through toggle(), which reorders the rows with keepTickedFirst() and
 * reapplies the stored filter text.
 */
#include "gui/pages/operators/operatorrows.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>

#include "base/model/jsonmapper.h"
#include "base/model/kkmobject.h"
#include "base/model/kkmoperator.h"
#include "gui/pages/operators/operatorfields.h"
#include "gui/toolkit/stylebook.h"
#include "gui/toolkit/translation.h"

namespace vantorix::operators {

OperatorListModel::OperatorListModel(QObject* parent) : QAbstractListModel(parent) {}

void OperatorListModel::setOperators(const std::vector<TKKMOperator>& operators) {
    // The reset bracket makes attached views and proxies drop their indexes; without it they would
    // keep pointing into the cleared vector.
    beginResetModel();
    m_rows.clear();
    m_rows.reserve(operators.size());
    // The JSON is written with universal time, and this text is what the page later decodes for
    // the info, settings and delete actions.
    for (const TKKMOperator& op : operators)
        m_rows.push_back(
            {op.name, op.id, static_cast<int>(op.role), QString::fromUtf8(json::write(op, {.universalTime = true}))});
    endResetModel();
}

void OperatorListModel::languageChanged() {
    // With no rows, index(rowCount() - 1) would be index(-1), so nothing is emitted.
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1));
}

// "Код:<id>·<role>", the role named in the interface language.
QString OperatorListModel::Row::detail() const {
    // Looked up under the page's translation context on every call, so the text follows the
    // current language without rebuilding rows.
    return QCoreApplication::translate("TOperatorsPage", "Код:%1·%2").arg(id).arg(roleName(role));
}

int OperatorListModel::rowCount(const QModelIndex& parent) const {
    // A flat list: only the invisible root has children, so any valid parent gets zero rows.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant OperatorListModel::data(const QModelIndex& index, int role) const {
    // Rejects invalid indexes and rows past the end, for example an index held from before a reset
    // that shrank the list.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Row& row = m_rows[static_cast<size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return row.name;
    case DetailRole:
        return row.detail();
    case TagStringRole:
        return row.json;
    case Qt::AccessibleTextRole:
        return QStringLiteral("%1, %2").arg(row.name, row.detail());
    default:
        return {};
    }
}

CashBoxRowTexts cashBoxRowTexts(const TKKMObject& box) {
    CashBoxRowTexts row;
    row.id = box.id;
    // Falls back to vendor_id when local_name is empty; without reg_info the detail stays empty.
    row.text = box.local_name.isEmpty() ? box.vendor_id : box.local_name;
    if (box.reg_info)
        row.detail = QCoreApplication::translate("OperatorRows", "ID:%1·РНМ:%2")
                         .arg(box.ofd_id)
                         .arg(box.reg_info->kkm.fns_kkm_id);
    return row;
}

CashBoxCheckList::CashBoxCheckList(QWidget* parent) : QListWidget(parent) {
    // Rows are 48 high with 8 below, which together make the row height the page is sized by.
    setItemDelegate(
        new kit::TwoLineRowDelegate({.contentHeight = RowHeight - 8, .marginTop = 0, .marginBottom = 8}, this));
    setStyleLookup(this, QStringLiteral("ListBoxCheckDetailItemStyle"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(true);
    // Starting height with no rows; fill() grows it by RowHeight per row.
    setFixedHeight(DesignedHeight);
    connect(this, &QListWidget::itemClicked, this, &CashBoxCheckList::toggle);
    // On a language change every row's detail and spoken text are rebuilt from the roles kept on
    // the item.
    retranslate(this, [this] {
        for (int i = 0; i < count(); ++i)
            describe(item(i));
    });
}

// The detail line and the spoken text of a row, in the interface language.
void CashBoxCheckList::describe(QListWidgetItem* item) {
    // FnsKkmIdRole is only set by fill() when the box has reg_info, so its absence means no detail
    // line.
    const QVariant fnsKkmId = item->data(FnsKkmIdRole);
    const QString detail = fnsKkmId.isValid() ? QCoreApplication::translate("OperatorRows", "ID:%1·РНМ:%2")
                                                    .arg(item->data(OfdIdRole).toString(), fnsKkmId.toString())
                                              : QString();
    item->setData(DetailRole, detail);
    item->setData(Qt::AccessibleTextRole,
                  detail.isEmpty() ? item->text() : QStringLiteral("%1, %2").arg(item->text(), detail));
}

void CashBoxCheckList::fill(const std::vector<std::unique_ptr<TKKMObject>>& cashBoxes, const QVector<qint64>& ticked) {
    // clear() deletes the previous items, so pointers to old rows must not be kept.
    clear();
    for (const auto& box : cashBoxes) {
        const CashBoxRowTexts row = cashBoxRowTexts(*box);
        auto* item = new QListWidgetItem(row.text, this);
        item->setData(TagRole, row.id);
        if (box->reg_info) {
            // Stored as text so describe() can pass both values to arg() as strings.
            item->setData(OfdIdRole, QString::number(box->ofd_id));
            item->setData(FnsKkmIdRole, box->reg_info->kkm.fns_kkm_id);
        }
        describe(item);
        // Not user-checkable: the whole row is the toggle, so the indicator must not flip it a second time.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // The row's qint32 id is widened to match the qint64 ids in `ticked`.
        item->setCheckState(ticked.contains(static_cast<qint64>(row.id)) ? Qt::Checked : Qt::Unchecked);
    }
    // Reorders before the height is set; reordering does not change the row count.
    keepTickedFirst();
    // For example, 3 cash boxes give 66 + 56 × 3 = 234, tall enough to show every row without
    // scrolling.
    setFixedHeight(DesignedHeight + RowHeight * count());
}

QVector<qint64> CashBoxCheckList::tickedIds() const {
    QVector<qint64> ids;
    for (int i = 0; i < count(); ++i) {
        const QListWidgetItem* it = item(i);
        const qint64 id = it->data(TagRole).toLongLong();
        // Duplicate ids are added once; after keepTickedFirst the ticked rows stand first, so this
        // order matches their position in the list.
        if (it->checkState() == Qt::Checked && !ids.contains(id))
            ids.append(id);
    }
    return ids;
}

void CashBoxCheckList::setRowTicked(int row, bool ticked) {
    QListWidgetItem* it = item(row);
    // Does nothing when the row is out of range (item() gives null) or already in the asked state,
    // so tickChanged is not emitted for no change.
    if (!it || (it->checkState() == Qt::Checked) == ticked)
        return;
    toggle(it);
}

void CashBoxCheckList::keyPressEvent(QKeyEvent* event) {
    // Space toggles the current row; every other key keeps the default list behaviour.
    if (event->key() == Qt::Key_Space && currentItem()) {
        toggle(currentItem());
        return;
    }
    QListWidget::keyPressEvent(event);
}

void CashBoxCheckList::toggle(QListWidgetItem* item) {
    if (!item)
        return;
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    keepTickedFirst();
    // The toggled item has likely moved during the reorder, so it is made current again to keep
    // keyboard focus on it.
    setCurrentItem(item);
    // Emitted only after the new order is in place, so listeners reading tickedIds() see the final
    // order.
    emit tickChanged();
}

// A stable partition: items are taken from the front one by one, so each group keeps its earlier
// relative order, then ticked items are added back before unticked ones.
void CashBoxCheckList::keepTickedFirst() {
    QList<QListWidgetItem*> ticked;
    QList<QListWidgetItem*> unticked;
    while (count() > 0) {
        QListWidgetItem* it = takeItem(0);
        (it->checkState() == Qt::Checked ? ticked : unticked).append(it);
    }
    for (QListWidgetItem* it : ticked)
        addItem(it);
    for (QListWidgetItem* it : unticked)
        addItem(it);
    // Hidden rows are a property of the view, not of the item, so taking rows out forgets them.
    applyRowFilter(this, m_filter);
}

void CashBoxCheckList::setFilterText(const QString& text) {
    // Kept so keepTickedFirst() can reapply the same filter after every reorder.
    m_filter = text;
    applyRowFilter(this, m_filter);
}

} // namespace vantorix::operators
