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

#include "gui/toolkit/session.h"

#include <QString>
#include <QVariant>

#include <concepts>
#include <functional>

class QWidget;
struct TKKMOperator;

namespace vantorix::kit {

// The navigation entry numbers live with the session, which opens pages by them.
using vantorix::PageId;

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

// What a page does when its entry is chosen: `(QWidget* page, bool current, const QVariant& payload)`, or the same
// without the payload.
class ChosenHook {
public:
    using Run = std::function<void(QWidget* page, bool current, const QVariant& payload)>;
    ChosenHook() = default;
    ChosenHook(std::nullptr_t) {}
    template <class F>
    requires std::invocable<F&, QWidget*, bool, const QVariant&> ChosenHook(F run) : m_run(std::move(run)) {}
    template <class F>
    requires(std::invocable<F&, QWidget*, bool> && !std::invocable<F&, QWidget*, bool, const QVariant&>)
        ChosenHook(F run)
        : m_run([run = std::move(run)](QWidget* page, bool current, const QVariant&) { run(page, current); }) {}

    explicit operator bool() const { return bool(m_run); }
    void operator()(QWidget* page, bool current, const QVariant& payload = {}) const { m_run(page, current, payload); }

private:
    Run m_run;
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
    // Runs when the entry is chosen, before the page is shown; `current` when it is shown already. `payload` is what
    // another page handed on with Session::openPage (invalid for a click on the entry); a page that takes none
    // leaves it out of its hook.
    ChosenHook chosen = nullptr;
    // Runs for every page made so far after each successful connection check.
    std::function<void(QWidget* page)> connected = nullptr;

    QString caption() const;
    bool offeredTo(const TKKMOperator& op, bool operationsPages) const;
};

} // namespace vantorix::kit
