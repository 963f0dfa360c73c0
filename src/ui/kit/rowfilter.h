// The search of a list: keeps the rows whose text or detail line holds what was typed, letter case ignored.
#pragma once

#include <QString>

class QListWidget;
class QListWidgetItem;

namespace vantorix::kit {

// Whether a row's text or detail line (kit::DetailRole) contains `needle`, letter case ignored; an empty needle
// keeps every row.
bool rowMatches(const QListWidgetItem* item, const QString& needle);

// Hides the rows that do not match; returns how many stay visible.
int applyRowFilter(QListWidget* list, const QString& needle);

} // namespace vantorix::kit
