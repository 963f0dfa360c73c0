// What the cash box page tests share: the shell on the simulator with the recording pass-through (so a test sees
// exactly what the configurator sent) and a window holding the page. Dialog, busy and row helpers are the toolkit's
// (support/widgetkit.h).
#pragma once

#include "support/shellfixture.h"
#include "support/widgetkit.h"

#include "gui/pages/cashboxes/cashboxpage.h"
#include "gui/pages/cashboxes/cashboxrows.h"

#include <QLabel>
#include <QListView>
#include <QStackedWidget>

#include <memory>

namespace vantorix::test {

class CashBoxFixture : public ShellFixture {
public:
    bool start(SimProcess::Seed seed = SimProcess::Seed::Demo) {
        if (!ShellFixture::start({.seed = seed, .recording = true}))
            return false;
        m_window = std::make_unique<QWidget>();
        m_window->resize(1000, 900);
        m_page = new TCashBoxPage(m_window.get());
        m_page->resize(1000, 900);
        m_window->show();
        return true;
    }

    TCashBoxPage* page() const { return m_page; }
    QWidget* window() const { return m_window.get(); }

    template <class T> T* find(const QString& name) const { return m_window->findChild<T*>(name); }
    QListView* list() const { return find<QListView>(QStringLiteral("lbxCashBoxList")); }
    QWidget* currentTab() const { return find<QStackedWidget>(QStringLiteral("tcCashBox"))->currentWidget(); }
    QString label(const QString& name) const { return find<QLabel>(name)->text(); }

    // The cash core's own list, as a test reads it directly.
    json::Json listAnswer() const { return answer("GetKKMList"); }

    // Loads the list and waits until the call has ended.
    void refresh() {
        m_page->RefreshKKMList();
        VANTORIX_WAIT(!busy(window()));
    }
    // The row of the list whose text is `text`, or -1.
    int row(const QString& text) const { return rowOfText(list(), text); }

private:
    std::unique_ptr<QWidget> m_window;
    TCashBoxPage* m_page = nullptr;
};

} // namespace vantorix::test
