/*
 * Runs the tab logic that every list/detail page shares. setUpTabs fills the stack, wires the
 * crumbs and connects the stack's currentChanged to handleTabChange. handleTabChange shows or
 * hides the header commands and crumbs for the current tab, calls the page's own tabChanged, and
 * signals when back availability changes. showTab and goBack both end in handleTabChange, either
 * directly or through currentChanged. setUpTabs must run before showTab or goBack, since showTab
 * uses the stack without checking it.
 */
#include "gui/kit/listdetailpage.h"

#include "gui/kit/pagestack.h"

#include <QPushButton>

namespace vantorix::kit {

ListDetailPage::ListDetailPage(QWidget* parent) : QWidget(parent) {}

void ListDetailPage::setUpTabs(PageStack* stack, const std::array<QWidget*, 4>& tabs, const Chrome& chrome) {
    m_stack = stack;
    m_chrome = chrome;
    for (QWidget* tab : tabs)
        m_stack->addWidget(tab);
    if (m_chrome.crumbs.list)
        connect(m_chrome.crumbs.list, &QPushButton::clicked, this, [this] { showTab(ListTab); });
    if (m_chrome.crumbs.item)
        connect(m_chrome.crumbs.item, &QPushButton::clicked, this, [this] { showTab(InfoTab); });
    connect(m_stack, &QStackedWidget::currentChanged, this, &ListDetailPage::handleTabChange);
    // The first added tab is already current, and it was made current before currentChanged was
    // connected. Setting EmptyTab may therefore emit nothing, so the direct call below is what
    // applies the initial header and crumb state.
    m_stack->setCurrentIndex(EmptyTab);
    handleTabChange();
}

ListDetailPage::Tab ListDetailPage::currentTab() const {
    // Before setUpTabs the page counts as being on its empty tab. After it, the stack index maps
    // straight onto Tab because the tabs were added in Tab order.
    return m_stack ? static_cast<Tab>(m_stack->currentIndex()) : EmptyTab;
}

bool ListDetailPage::goBack() {
    switch (currentTab()) {
    case SettingsTab:
        showTab(InfoTab);
        return true;
    case InfoTab:
        showTab(ListTab);
        return true;
    case EmptyTab:
    case ListTab:
        break;
    }
    return false;
}

void ListDetailPage::showTab(Tab tab) {
    // Choosing the tab already shown emits no currentChanged, so the handling is run directly. For
    // example, a list-crumb click while on the list still refreshes the chrome.
    if (currentTab() == tab)
        handleTabChange();
    else
        m_stack->setCurrentIndex(tab); // the handling runs from currentChanged
}

void ListDetailPage::handleTabChange() {
    const Tab tab = currentTab();
    const bool onDetails = tab == InfoTab;
    const bool onSettings = tab == SettingsTab;
    const Breadcrumb& crumbs = m_chrome.crumbs;
    if (crumbs.bar)
        crumbs.bar->setVisible(onDetails || onSettings);
    if (crumbs.item)
        crumbs.item->setEnabled(onSettings);
    if (crumbs.settings)
        crumbs.settings->setVisible(onSettings);
    if (m_chrome.addCommand)
        m_chrome.addCommand->setVisible(tab == ListTab);
    if (m_chrome.settingsCommand)
        m_chrome.settingsCommand->setVisible(onDetails);
    tabChanged(tab);

    const bool backAvailable = onDetails || onSettings;
    // The signal goes out only on a real change. Moving from InfoTab to SettingsTab keeps back
    // available and emits nothing.
    if (backAvailable != m_backAvailable) {
        m_backAvailable = backAvailable;
        emit backAvailableChanged(backAvailable);
    }
}

} // namespace vantorix::kit
