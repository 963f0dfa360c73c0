// What the shell needs to know of a page to offer it in the navigation bar and show it: declared by each page in its
// own file (`static vantorix::kit::PageEntry pageEntry();`) and listed once, in the shell's page registry.
//
//     vantorix::kit::PageEntry TReportsPage::pageEntry() {
//         return {.id = vantorix::kit::PageId::Reports,
//                 .name = QT_TRANSLATE_NOOP("NavigationMenu", "Отчеты по кассе"),
//                 .objectName = "tiReports",
//                 .icon = {"M6 3h9l4 4v14H6z...", "M6 3h9l4 4v14H6z"},
//                 .offer = {.seniorCashiers = true, .cashiers = false, .operationsPage = true},
//                 .create = [](const Session& session, QWidget* stack) -> QWidget* {
//                     return new TReportsPage(session, stack);
//                 },
//                 .chosen = [](QWidget* page, bool) { static_cast<TReportsPage*>(page)->RefreshKKMList(); }};
//     }
#pragma once

#include <QString>

#include <functional>

class QWidget;
struct TKKMOperator;

namespace vantorix {
class Session;
}

namespace vantorix::kit {

// The navigation entry numbers; the bar's items are named "lbiNavBar<number>" after them and shown in their order.
enum class PageId : int {
    Connection = 1,
    CashBoxes = 2,
    Operators = 3,
    Reports = 4,
    MoneyPlacement = 5,
    Receipt = 6,
    OperatorBadge = 7,
    About = 8,
    Manual = 9,
    Language = 10,
    Journal = 11,
};

enum class NavPlace { Main, Footer };

// Who is offered the entry. An operator with id 0 means nobody has connected yet.
struct PageOffer {
    bool beforeConnection = false; // offered before the first successful connection check
    bool seniorCashiers = true;
    bool cashiers = true;
    bool operationsPage = false; // offered only where the setting "ShowOperationsPages" asks for these pages
    bool never = false;          // kept in the menu but not offered in this configuration
};

// SVG path data on a 24 x 24 grid: the outline icon and the filled one of the chosen entry.
struct PageIcon {
    const char* path = "";
    const char* fill = "";
};

struct PageEntry {
    PageId id = PageId::Connection;
    // The entry's caption as written (context "NavigationMenu" of the translation); caption() gives it translated.
    const char* name = "";
    // The page's objectName; empty for an entry without a page.
    const char* objectName = "";
    PageIcon icon = {};
    NavPlace place = NavPlace::Main;
    bool selectable = true;
    PageOffer offer = {};
    // Makes the page as a child of the page stack, handing it the shell's session (which outlives every page);
    // null for an entry without a page.
    std::function<QWidget*(const Session& session, QWidget* stack)> create = nullptr;
    // Runs when the entry is chosen, before the page is shown; `current` when it is shown already.
    std::function<void(QWidget* page, bool current)> chosen = nullptr;
    // Runs for every page made so far after each successful connection check.
    std::function<void(QWidget* page)> connected = nullptr;

    QString caption() const;
    bool offeredTo(const TKKMOperator& op, bool operationsPages) const;
};

} // namespace vantorix::kit
