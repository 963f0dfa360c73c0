/*
 * Holds the fixed table of measure units and answers lookups by code from it. findUnit makes an
 * exact, linear match on the UTF-8 code. The three name getters and quantityDecimals all go
 * through it, so an unknown or duplicated code gives empty text and one decimal. quantityText
 * formats with the unit's decimals, then trims trailing zeros.
 */
#include "base/reference/units.h"

namespace {

// Order matters: the position editor lists the units in this order. Units of weight, volume, length and area are
// marked as measured.
const vantorix::MeasureUnit kUnits[] = {
    {"Штука", "Дана", "шт", "796"},
    {"Килограмм", "Килограмм", "кг", "116", true},
    {"Услуга", "Қызмет", "усл", "5114"},
    {"Метр", "Метр", "м", "006", true},
    {"Литр", "Литр", "л", "112", true},
    {"Погонный метр", "Өткел қума метр", "пог.м", "021", true},
    {"Тонна", "Тонна", "т", "168", true},
    {"Час", "Сағат", "ч", "356"},
    {"Сутки", "Тәулік", "с", "359"},
    {"Неделя", "Апта", "нед", "360"},
    {"Месяц", "Ай", "мес", "362"},
    {"Миллиметр", "Миллиметр", "мм", "003", true},
    {"Сантиметр", "Сантиметр", "см", "004", true},
    {"Дециметр", "Дециметр", "дм", "005", true},
    {"Единица", "Бірлік", "ед", "642"},
    {"Километр", "Километр", "км", "008", true},
    {"Гектограмм", "Гектограмм", "гг", "160", true},
    {"Миллиграмм", "Миллиграмм", "мг", "161", true},
    {"Метрический карат", "Метрлік карат", "кар", "162", true},
    {"Грамм", "Грамм", "г", "163", true},
    {"Микрограмм", "Микрограмм", "мкг", "164", true},
    {"Кубический миллиметр", "Куб миллиметр", "мм3", "110", true},
    {"Миллилитр", "Миллилитр", "мл", "111", true},
    {"Квадратный метр", "Шаршы метр", "м2", "055", true},
    {"Гектар", "Гектар", "га", "059", true},
    {"Квадратный километр", "Шаршы километр", "км2", "061", true},
    {"Лист", "Парақ", "лист", "625"},
    {"Пачка", "Бума", "пач", "728"},
    {"Рулон", "Орам", "рул", "736"},
    {"Упаковка", "Орама", "упак", "778"},
    {"Бутылка", "Бөтелке", "бут", "868"},
    {"Работа", "Жұмыс", "раб", "931"},
    {"Метр кубический", "Куб метр", "м3", "113", true},
};

const vantorix::MeasureUnit* findUnit(const QString& code) {
    const QByteArray key = code.toUtf8();
    const vantorix::MeasureUnit* found = nullptr;
    for (const vantorix::MeasureUnit& unit : kUnits) {
        // QByteArray compared with const char* compares the bytes, so "6" never matches "006".
        if (key == unit.code) {
            // A table that listed a code twice would be ambiguous; answer nothing rather than guess.
            if (found)
                return nullptr;
            // The scan goes on past a match only to catch a second entry with the same code.
            found = &unit;
        }
    }
    return found;
}

// The member pointer picks which text field to return, so the three getters share one lookup.
QString field(const QString& code, const char* vantorix::MeasureUnit::*member) {
    const vantorix::MeasureUnit* unit = findUnit(code);
    return unit ? QString::fromUtf8(unit->*member) : QString();
}

} // namespace

namespace vantorix {

// The span views the static table and stays valid for the life of the program.
std::span<const MeasureUnit> measureUnits() {
    return kUnits;
}

} // namespace vantorix

int vantorix::quantityDecimals(const QString& code) {
    const MeasureUnit* unit = findUnit(code);
    // An unknown code gets 1, the same as a counted unit.
    return unit && unit->measured ? 3 : 1;
}

QString vantorix::quantityText(double quantity, const QString& code, const QLocale& locale) {
    // 1.5 kg gives "1.500", which trims to "1.5". Two pieces give "2.0", then "2.", then "2".
    QString text = QString::number(quantity, 'f', quantityDecimals(code));
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    // A tiny negative such as -0.0001 kg formats as "-0.000" and trims to "-0", which is shown as
    // "0".
    if (text == QStringLiteral("-0"))
        text = QStringLiteral("0");
    // The locale's separator is swapped in only after trimming, which looks for '.'.
    // QString::number adds no grouping.
    return text.replace(u'.', locale.decimalPoint());
}

QString GetMeasureNameByCode(const QString& code) {
    return field(code, &vantorix::MeasureUnit::name);
}
QString GetMeasureKazNameByCode(const QString& code) {
    return field(code, &vantorix::MeasureUnit::name_kaz);
}
QString GetMeasureShortNameByCode(const QString& code) {
    return field(code, &vantorix::MeasureUnit::short_);
}
