// The navigation menu the main window carries, and the rules that decide which entries an operator is offered.
#pragma once

#include <QString>

struct TKKMOperator;

namespace vantorix {

// The ten entries as one JSON array of objects: "Name", "ID", "Type" (0 main list, else footer), "Selectable",
// "Path" (outline icon) and "PathFill" (filled icon), both SVG path data on a 24 x 24 grid.
QString navigationMenuJson();

// The caption of an entry ("Name" of the menu) in the interface language.
QString navigationEntryCaption(const QString& name);

// Whether the bar offers entry `id` to `op` (id 0: nobody has connected yet). The receipt, cash operation and report
// entries (6, 5, 4) are offered only with `operationsPages` (the setting "ShowOperationsPages"). The language entry
// (10) is offered to everyone, before any connection as well.
bool navigationEntryShown(int id, const TKKMOperator& op, bool operationsPages = false);

} // namespace vantorix
