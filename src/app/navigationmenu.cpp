/*
 * Keeps the navigation menu as one JSON text of ten entries, translates entry captions in the
 * "NavigationMenu" context, and decides which entry IDs an operator is offered. kCaptions is never
 * read at run time; it only lists the Russian names so that the translation tools collect them.
 * navigationEntryCaption looks up a JSON "Name" under that context, so a name is translated only
 * if it matches a kCaptions string character for character.
 */
#include "app/navigationmenu.h"

#include "base/model/kkmoperator.h"

#include <QCoreApplication>

namespace vantorix {

namespace {

// The captions of the menu, for the translation: the menu itself is one text that the translation tools cannot
// read into.
[[maybe_unused]] const char* const kCaptions[] = {
    QT_TRANSLATE_NOOP("NavigationMenu", "Подключение"),        QT_TRANSLATE_NOOP("NavigationMenu", "Кассы"),
    QT_TRANSLATE_NOOP("NavigationMenu", "Операторы ККМ"),      QT_TRANSLATE_NOOP("NavigationMenu", "Отчеты по кассе"),
    QT_TRANSLATE_NOOP("NavigationMenu", "Внесение / Изъятие"), QT_TRANSLATE_NOOP("NavigationMenu", "Пробить чек"),
    QT_TRANSLATE_NOOP("NavigationMenu", "Не авторизован"),     QT_TRANSLATE_NOOP("NavigationMenu", "О приложении"),
    QT_TRANSLATE_NOOP("NavigationMenu", "Инструкция"),         QT_TRANSLATE_NOOP("NavigationMenu", "Язык интерфейса"),
};

} // namespace

QString navigationMenuJson() {
    return QStringLiteral(R"([
 {"Name": "Подключение", "ID": 1, "Type": 0, "Selectable": true,
  "Path": "M9 3v5M15 3v5M6 8h12v3a6 6 0 0 1-12 0zM12 17v4",
  "PathFill": "M6 8h12v3a6 6 0 0 1-12 0z"},
 {"Name": "Кассы", "ID": 2, "Type": 0, "Selectable": true,
  "Path": "M6 3h9v6H6zM3 9h18v12H3zM7 13h2M11 13h2M15 13h2M7 17h10",
  "PathFill": "M3 9h18v12H3z"},
 {"Name": "Операторы ККМ", "ID": 3, "Type": 0, "Selectable": true,
  "Path": "M12 12a4 4 0 1 0 0-8a4 4 0 0 0 0 8zM4 21a8 8 0 0 1 16 0",
  "PathFill": "M12 12a4 4 0 1 0 0-8a4 4 0 0 0 0 8zM4 21a8 8 0 0 1 16 0z"},
 {"Name": "Отчеты по кассе", "ID": 4, "Type": 0, "Selectable": true,
  "Path": "M6 3h9l4 4v14H6zM15 3v4h4M9 12h7M9 16h7",
  "PathFill": "M6 3h9l4 4v14H6z"},
 {"Name": "Внесение / Изъятие", "ID": 5, "Type": 0, "Selectable": true,
  "Path": "M7 4v14M3 14l4 4 4-4M17 20V6M13 10l4-4 4 4",
  "PathFill": "M3 14l4 4 4-4zM13 10l4-4 4 4z"},
 {"Name": "Пробить чек", "ID": 6, "Type": 0, "Selectable": true,
  "Path": "M6 3h12v18l-3-2-3 2-3-2-3 2zM9 8h6M9 12h6",
  "PathFill": "M6 3h12v18l-3-2-3 2-3-2-3 2z"},
 {"Name": "Не авторизован", "ID": 7, "Type": 1, "Selectable": false,
  "Path": "M12 21a9 9 0 1 0 0-18a9 9 0 0 0 0 18zM12 12a3 3 0 1 0 0-6a3 3 0 0 0 0 6zM6.5 18a6 6 0 0 1 11 0",
  "PathFill": "M12 21a9 9 0 1 0 0-18a9 9 0 0 0 0 18z"},
 {"Name": "О приложении", "ID": 8, "Type": 1, "Selectable": true,
  "Path": "M12 21a9 9 0 1 0 0-18a9 9 0 0 0 0 18zM12 11v6M12 7.5v.5",
  "PathFill": "M12 21a9 9 0 1 0 0-18a9 9 0 0 0 0 18z"},
 {"Name": "Инструкция", "ID": 9, "Type": 1, "Selectable": true,
  "Path": "M4 5a2 2 0 0 1 2-2h13v16H6a2 2 0 0 0-2 2zM4 21V5M8 7h7",
  "PathFill": "M4 5a2 2 0 0 1 2-2h13v16H6a2 2 0 0 0-2 2z"},
 {"Name": "Язык интерфейса", "ID": 10, "Type": 1, "Selectable": true,
  "Path": "M12 21a9 9 0 1 0 0-18a9 9 0 0 0 0 18zM3 12h18M12 3c3 3 3 15 0 18M12 3c-3 3-3 15 0 18",
  "PathFill": "M12 21a9 9 0 1 0 0-18a9 9 0 0 0 0 18z"}
])");
}

QString navigationEntryCaption(const QString& name) {
    // The name goes in as UTF-8 bytes. A name with no translation comes back unchanged, in
    // Russian.
    return QCoreApplication::translate("NavigationMenu", name.toUtf8().constData());
}

// The checks run in order and any of them can reject. For example, with id 0 (not connected) only
// 1, 8 and 10 remain. A cashier gets 1, 8 and 10, plus 5 and 6 with operationsPages. A senior
// cashier gets 4 as well when operationsPages is set.
bool navigationEntryShown(int id, const TKKMOperator& op, bool operationsPages) {
    const bool cashierRole = op.role == lrSeniorCashier || op.role == lrCashier;
    // Before a connection only the connection entry and the footer range 7 to 10 pass this step;
    // later rules still drop 7 and 9.
    if (op.id == 0 && id != 1 && !(id >= 7 && id <= 10))
        return false;
    // Both cashier roles lose the cash boxes (2) and operators (3) entries.
    if ((id == 2 || id == 3) && cashierRole)
        return false;
    // Only the plain cashier loses reports; a senior cashier keeps them.
    if (id == 4 && op.role == lrCashier)
        return false;
    // Reports, cash operations and receipts only where the settings ask for them; the operator badge and the manual
    // are not offered in this configuration.
    if (id >= 4 && id <= 6 && !operationsPages)
        return false;
    // Entries 7 and 9 are refused for every operator and setting.
    if (id == 7 || id == 9)
        return false;
    // Any id that passed the checks above is offered, including an id that is not in the menu.
    return true;
}

} // namespace vantorix
