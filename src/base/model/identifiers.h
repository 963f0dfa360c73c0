#pragma once

#include <QList>

namespace vantorix {

// Identifier lists (cash box bindings) hold each value once, in the order first added.
inline void addUnique(QList<qint64>& ids, qint64 id) {
    if (!ids.contains(id))
        ids.append(id);
}

} // namespace vantorix
