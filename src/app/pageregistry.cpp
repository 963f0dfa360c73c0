#include "app/pageregistry.h"

#include "app/aboutpage.h"
#include "app/connectionpage.h"
#include "app/languagepage.h"
#include "gui/pages/cashboxes/cashboxpage.h"
#include "gui/pages/cashops/moneyplacementpage.h"
#include "gui/pages/cashops/reportspage.h"
#include "gui/pages/journal/journalpage.h"
#include "gui/pages/operators/operatorspage.h"
#include "gui/pages/receipts/ticketpage.h"

#include <QtGlobal>

namespace vantorix {

namespace {

// Two entries of the menu have no page of their own and are not offered in this configuration: the operator's badge
// and the manual. They keep their numbers and places so that the others keep theirs.
kit::PageEntry operatorBadgeEntry() {
    return {.id = kit::PageId::OperatorBadge,
            .name = QT_TRANSLATE_NOOP("NavigationMenu", "Не авторизован"),
            .icon = {"M12 21a9 9 0 1 0 0-18a9 9 0 0 0 0 18zM12 12a3 3 0 1 0 0-6a3 3 0 0 0 0 6zM6.5 18a6 6 0 0 1 11 0",
                     "M12 21a9 9 0 1 0 0-18a9 9 0 0 0 0 18z"},
            .place = kit::NavPlace::Footer,
            .selectable = false,
            .offer = {.never = true}};
}

kit::PageEntry manualEntry() {
    return {
        .id = kit::PageId::Manual,
        .name = QT_TRANSLATE_NOOP("NavigationMenu", "Инструкция"),
        .icon = {"M4 5a2 2 0 0 1 2-2h13v16H6a2 2 0 0 0-2 2zM4 21V5M8 7h7", "M4 5a2 2 0 0 1 2-2h13v16H6a2 2 0 0 0-2 2z"},
        .place = kit::NavPlace::Footer,
        .offer = {.never = true}};
}

} // namespace

const std::vector<kit::PageEntry>& pageRegistry() {
    static const std::vector<kit::PageEntry> entries{
        TConnectionPage::pageEntry(),
        TCashBoxPage::pageEntry(),
        TOperatorsPage::pageEntry(),
        TReportsPage::pageEntry(),
        TMoneyPlacementPage::pageEntry(),
        TTicketPage::pageEntry(),
        TJournalPage::pageEntry(),
        TLanguagePage::pageEntry(),
        TAboutPage::pageEntry(),
        operatorBadgeEntry(),
        manualEntry(),
    };
    return entries;
}

const kit::PageEntry* registeredPage(kit::PageId id) {
    for (const kit::PageEntry& entry : pageRegistry())
        if (entry.id == id)
            return &entry;
    return nullptr;
}

} // namespace vantorix
