#include "cli/output.h"

#include <algorithm>

namespace vantorix::cli {

QString formatTable(const Table& table) {
    QList<qsizetype> widths(table.header.size(), 0);
    auto measure = [&widths](const QStringList& cells) {
        for (qsizetype i = 0; i < cells.size() && i < widths.size(); ++i)
            widths[i] = std::max(widths[i], cells[i].size());
    };
    measure(table.header);
    for (const QStringList& row : table.rows)
        measure(row);
    QString out;
    auto line = [&](const QStringList& cells) {
        QString text;
        for (qsizetype i = 0; i < widths.size(); ++i) {
            const QString cell = i < cells.size() ? cells[i] : QString();
            text += i + 1 < widths.size() ? cell.leftJustified(widths[i] + 2) : cell;
        }
        // A short last cell would otherwise leave blanks a diff would trip over.
        while (text.endsWith(u' '))
            text.chop(1);
        out += text + u'\n';
    };
    line(table.header);
    for (const QStringList& row : table.rows)
        line(row);
    return out;
}

QString formatCsv(const Table& table) {
    QString out;
    auto line = [&out](const QStringList& cells) {
        QStringList quoted;
        for (QString cell : cells) {
            if (cell.contains(u',') || cell.contains(u'"') || cell.contains(u'\n') || cell.contains(u'\r'))
                cell = u'"' + cell.replace(u'"', QStringLiteral("\"\"")) + u'"';
            quoted << cell;
        }
        out += quoted.join(u',') + QStringLiteral("\r\n");
    };
    line(table.header);
    for (const QStringList& row : table.rows)
        line(row);
    return out;
}

QString formatOutput(OutputFormat format, const Table& table, const nlohmann::ordered_json& document) {
    switch (format) {
    case OutputFormat::Json:
        return QString::fromStdString(document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)) +
               u'\n';
    case OutputFormat::Csv:
        return formatCsv(table);
    case OutputFormat::Table:
        break;
    }
    return formatTable(table);
}

} // namespace vantorix::cli
