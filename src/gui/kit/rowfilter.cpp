/*
 * Keeps one matching rule, rowMatches, which serves both applyRowFilter and RowFilterModel.
 * applyRowFilter hides list widget rows in place, while RowFilterModel drops non-matching source
 * rows from a proxy model.
 */
#include "gui/kit/rowfilter.h"

#include "gui/kit/rowdelegate.h"

#include <QListWidget>

namespace vantorix::kit {

bool rowMatches(const QString& text, const QString& detail, const QString& needle) {
    return needle.isEmpty() || text.contains(needle, Qt::CaseInsensitive) ||
           detail.contains(needle, Qt::CaseInsensitive);
}

bool rowMatches(const QListWidgetItem* item, const QString& needle) {
    return rowMatches(item->text(), item->data(DetailRole).toString(), needle);
}

int applyRowFilter(QListWidget* list, const QString& needle) {
    int visible = 0;
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        const bool match = rowMatches(item, needle);
        item->setHidden(!match);
        visible += match ? 1 : 0;
    }
    return visible;
}

RowFilterModel::RowFilterModel(QObject* parent) : QSortFilterProxyModel(parent) {}

void RowFilterModel::setNeedle(const QString& needle) {
    // An unchanged needle skips the refilter, so repeated signals carrying the same text do not
    // re-scan the model.
    if (needle == m_needle)
        return;
    m_needle = needle;
    invalidateRowsFilter();
}

bool RowFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    // Only column 0 is read, as for a list model.
    const QModelIndex row = sourceModel()->index(sourceRow, 0, sourceParent);
    return rowMatches(row.data(Qt::DisplayRole).toString(), row.data(DetailRole).toString(), m_needle);
}

} // namespace vantorix::kit
