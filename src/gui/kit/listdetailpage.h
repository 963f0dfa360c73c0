// The base of a list/detail page of the main window: a list (or, while there is nothing to list, an invitation to
// add something), the details of the chosen row and its settings, as four tabs of one stack with the tab strip
// hidden, a header with the page's "add" and "Настройки" commands, and a breadcrumb. It owns what every such page
// does alike: which tab shows which header command and crumb, the crumbs' clicks, and the steps back that the
// window's back button takes (settings -> details -> list).
//
//     class TOperatorsPage : public vantorix::kit::ListDetailPage {
//         ...build the header, the breadcrumb and the four tabs, then:
//         setUpTabs(stack, {empty, list, info, settings}, {title, addButton, settingsButton, crumbs});
//     protected:
//         void tabChanged(Tab tab) override { ...the page's own title... }
//     };
//
// The main window asks any page for this base: goBack() on its back button, backAvailable() and
// backAvailableChanged() for showing the button. No page needs an entry of its own in the window.
#pragma once

#include "gui/kit/breadcrumb.h"

#include <QWidget>

#include <array>

class QLabel;

namespace vantorix::kit {

class PageStack;

class ListDetailPage : public QWidget {
    Q_OBJECT
public:
    // The tabs in the stack's order.
    enum Tab { EmptyTab = 0, ListTab = 1, InfoTab = 2, SettingsTab = 3 };

    // One step back: settings -> details -> list. False when the page is on its list or its empty tab.
    bool goBack();
    // Whether goBack() has a step to take: on the details and on the settings.
    bool backAvailable() const { return m_backAvailable; }
    Tab currentTab() const;

signals:
    void backAvailableChanged(bool available);

protected:
    explicit ListDetailPage(QWidget* parent = nullptr);

    // The header commands and crumbs the tabs show and hide; any may be null when the page has none.
    struct Chrome {
        QWidget* addCommand = nullptr;      // on the list only
        QWidget* settingsCommand = nullptr; // on the details only
        Breadcrumb crumbs{};                // on the details and settings; the settings crumb on the settings only
    };
    // Puts the four tabs into `stack` in Tab order, wires the crumbs and shows the empty tab.
    void setUpTabs(PageStack* stack, const std::array<QWidget*, 4>& tabs, const Chrome& chrome);

    // Activates `tab`; the tab-change handling runs also when it is shown already, as after every activation.
    void showTab(Tab tab);
    PageStack* tabStack() const { return m_stack; }

    // The page's own part of the tab-change handling (its title, its header's height), after the common part.
    virtual void tabChanged(Tab tab) = 0;

private:
    void handleTabChange();

    PageStack* m_stack = nullptr;
    Chrome m_chrome;
    bool m_backAvailable = false;
};

} // namespace vantorix::kit
