#pragma once
// Units of measure a receipt position is sold in. Codes are texts: "006" is a code, "6" is not.

#include <QLocale>
#include <QString>

#include <span>

namespace vantorix {

struct MeasureUnit {
    const char* name;     // Russian name, shown in the position editor
    const char* name_kaz; // Kazakh name, printed on receipts
    const char* short_;   // short sign ("short" on the wire)
    const char* code;
    // A unit of weight, volume, length or area: its quantities are measured, not counted, and take three
    // decimals (0.125 kg); the others take one.
    bool measured = false;
};

// The 33 units in the position editor's order. Texts are UTF-8.
std::span<const MeasureUnit> measureUnits();
// The decimals a quantity in the unit `code` is typed with: 3 for a measured unit, 1 otherwise (and for a code
// that is not in the table).
int quantityDecimals(const QString& code);
// A quantity in the unit `code` as a text says it: at most the unit's decimals, without trailing zeros ("1" piece,
// "0.125" kg, "1.5" kg), with the locale's decimal separator and no grouping.
QString quantityText(double quantity, const QString& code, const QLocale& locale);

} // namespace vantorix

// Exact, case- and blank-sensitive match on the code; empty text when no unit has it.
QString GetMeasureNameByCode(const QString& code);
QString GetMeasureKazNameByCode(const QString& code);
QString GetMeasureShortNameByCode(const QString& code);
