// What the tool prints on standard output: an aligned table for people, CSV or one JSON document for scripts. Every
// output goes through formatOutput, which leaves out the secret members (base/model/secretmembers.h): no PIN and no
// token reaches a terminal's scroll-back or a script's file, whatever the cash core answered.
#pragma once

#include "cli/status.h"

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
// The table or CSV form of `table` (without a column headed by a secret member's name), or `document` indented for
// JSON (without any secret member).
QString formatOutput(OutputFormat format, const Table& table, nlohmann::ordered_json document);

// Standard output as it is; standard error as one line "vantorix-cli: <line>".
void printOut(const QString& text);
void printErr(const QString& line);
// Prints the status's error, if it has one, and gives its exit code.
int report(const Status& status);

} // namespace vantorix::cli
