/*
 * Turns the tool's results into printed text and writes it to standard output or standard error.
 * formatOutput picks the form: for JSON it erases secret members from its own copy of the
 * document, and for table or CSV it first drops secret columns through withoutSecretColumns, then
 * hands the result to formatTable or formatCsv. report joins printErr to a Status and returns its
 * exit code.
 */
#include "cli/output.h"

#include "base/model/secretmembers.h"

#include <algorithm>
#include <iostream>

namespace vantorix::cli {

QString formatTable(const Table& table) {
    // The header fixes the column count: a row's cells beyond it are neither measured nor printed.
    // Example: header {"Box","Sum"} and row {"Main","12"} give widths 4 and 3, printed as "Box
    // Sum" and "Main  12".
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
            // A row shorter than the header gets blank cells.
            const QString cell = i < cells.size() ? cells[i] : QString();
            // Only columns before the last are padded to width plus two blanks; the last is
            // written as it is.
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
        // The cell is taken by value, so doubling quotes leaves the caller's table untouched.
        for (QString cell : cells) {
            // Example: a"b,c becomes "a""b,c".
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

namespace {

Table withoutSecretColumns(const Table& table) {
    Table shown;
    QList<qsizetype> kept;
    for (qsizetype i = 0; i < table.header.size(); ++i) {
        // A column is dropped by its header text alone, whatever its cells hold.
        if (isSecretMember(table.header[i].toStdString()))
            continue;
        kept << i;
        shown.header << table.header[i];
    }
    // With no secret column, the table comes back as it was, without copying its rows.
    if (kept.size() == table.header.size())
        return table;
    for (const QStringList& row : table.rows) {
        QStringList cells;
        for (const qsizetype i : kept)
            cells << row.value(i);
        shown.rows << cells;
    }
    return shown;
}

} // namespace

QString formatOutput(OutputFormat format, const Table& table, nlohmann::ordered_json document) {
    switch (format) {
    case OutputFormat::Json:
        eraseSecretMembers(document);
        // Two-blank indent; ensure_ascii false keeps non-ASCII text unescaped; the replace handler
        // puts U+FFFD in place of invalid UTF-8 instead of throwing.
        return QString::fromStdString(document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)) +
               u'\n';
    case OutputFormat::Csv:
        return formatCsv(withoutSecretColumns(table));
    case OutputFormat::Table:
        break;
    }
    // The Table case, and any value outside the enum, end here.
    return formatTable(withoutSecretColumns(table));
}

void printOut(const QString& text) {
    // Flushed at once, so nothing already printed stays in the buffer when a stderr line follows.
    std::cout << text.toStdString() << std::flush;
}

void printErr(const QString& line) {
    std::cerr << "vantorix-cli: " << line.toStdString() << std::endl;
}

int report(const Status& status) {
    // A Status with no error text prints nothing, even when its exit code is not zero.
    if (!status.error.isEmpty())
        printErr(status.error);
    return status.exit;
}

} // namespace vantorix::cli
