// What the tool prints on standard output: an aligned table for people, CSV or one JSON document for scripts.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

namespace vantorix::cli {

enum class OutputFormat { Table, Json, Csv };

struct Table {
    QStringList header;
    QList<QStringList> rows;
};

// Columns padded to their widest cell (counted in characters, so Cyrillic names line up), two blanks apart.
QString formatTable(const Table& table);
// RFC 4180: a cell holding a comma, a quote or a line break is quoted, quotes doubled; lines end in CR LF.
QString formatCsv(const Table& table);
// The table or CSV form of `table`, or `document` indented for JSON.
QString formatOutput(OutputFormat format, const Table& table, const nlohmann::ordered_json& document);

} // namespace vantorix::cli
