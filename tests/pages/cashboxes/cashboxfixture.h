// What the cash box page tests share: the shell fixture on the simulator with the recording pass-through (so a test
// sees exactly what the configurator sent) and the cash box page in its window. Dialog, busy and row helpers are the
// toolkit's (support/widgetkit.h).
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
        if (!ShellFixture::start({.seed = seed, .recording = true, .window = {1000, 900}}))
            return false;
        m_page = addPage<TCashBoxPage>();
        return true;
    }

    TCashBoxPage* page() const { return m_page; }

    QListView* list() const { return find<QListView>(QStringLiteral("lbxCashBoxList")); }
    QWidget* currentTab() const { return find<QStackedWidget>(QStringLiteral("tcCashBox"))->currentWidget(); }
    QString label(const QString& name) const { return find<QLabel>(name)->text(); }

    // The cash core's own list, as a test reads it directly.
    json::Json listAnswer() const { return answer("GetKKMList"); }

    // Loads the list and waits until the call has ended.
    void refresh() {
        m_page->RefreshKKMList();
        VANTORIX_WAIT(!busy());
    }
    // The row of the list whose text is `text`, or -1.
    int row(const QString& text) const { return rowOfText(list(), text); }

private:
    TCashBoxPage* m_page = nullptr;
};

} // namespace vantorix::test
