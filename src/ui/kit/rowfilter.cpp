/*
 * Filters a list widget in place by hiding each row whose visible text and DetailRole detail line
 * both lack the typed needle, case ignored; the return value counts the rows left visible.
 */
#include "ui/kit/rowfilter.h"

#include "ui/kit/rowdelegate.h"

#include <QListWidget>

namespace vantorix::kit {

bool rowMatches(const QListWidgetItem* item, const QString& needle) {
    return needle.isEmpty() || item->text().contains(needle, Qt::CaseInsensitive) ||
           item->data(DetailRole).toString().contains(needle, Qt::CaseInsensitive);
}

// Every row is visited and its hidden flag set either way, so an empty needle unhides all rows and
// also undoes an earlier filter.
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

} // namespace vantorix::kit
