// What the money placement and report page tests share: the shell fixture on the simulator behind the recording
// pass-through (support/shellfixture.h) with both pages on its window's stack, so that a day's deposits and withdrawals
// and its reports go through the pages as a user makes them. Dialog and busy helpers are the toolkit's
// (support/widgetkit.h).
#pragma once

#include "support/shellfixture.h"
#include "support/widgetkit.h"

#include "gui/kit/cashboxpicker.h"
#include "gui/pages/cashops/moneyplacementpage.h"
#include "gui/pages/cashops/reportspage.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace vantorix::test {

class CashOpsFixture : public ShellFixture {
public:
    // Starts the simulator behind the recording pass-through (unless `useSimulator` is false: the test points
    // Settings at a server of its own) and a window with both pages.
    bool start(bool useSimulator = true) {
        if (!ShellFixture::start({.recording = true, .simulator = useSimulator, .window = {800, 700}}))
            return false;
        m_placement = addPage<TMoneyPlacementPage>();
        m_reports = addPage<TReportsPage>();
        showPage(m_placement);
        return true;
    }

    TMoneyPlacementPage* placement() const { return m_placement; }
    TReportsPage* reports() const { return m_reports; }

    // Opens a page as the navigation does and waits for its cash box list; then chooses `ofdId` (0: none).
    void openPlacement(quint32 ofdId = 100101) { open(m_placement, m_placement->cbMoneyPlacementCashBoxList, ofdId); }
    void openReports(quint32 ofdId = 100101) { open(m_reports, m_reports->cbReportCashBoxList, ofdId); }

    // For a test whose answers come from a server of its own: one cash box entry in `list`, chosen.
    static void offerCashBox(QComboBox* list, quint32 ofdId = 100101) {
        list->addItem(QStringLiteral("Касса"));
        list->setItemData(0, ofdId, cashbox::OfdIdRole);
        list->setCurrentIndex(0);
    }

private:
    void open(QWidget* page, QComboBox* list, quint32 ofdId) {
        showPage(page);
        if (page == m_placement)
            m_placement->RefreshKKMList();
        else
            m_reports->RefreshKKMList();
        VANTORIX_WAIT(!busy() && list->count() > 0);
        QCOMPARE(list->currentIndex(), -1); // opened with nothing chosen
        if (ofdId != 0)
            list->setCurrentIndex(list->findData(ofdId, cashbox::OfdIdRole));
    }

    TMoneyPlacementPage* m_placement = nullptr;
    TReportsPage* m_reports = nullptr;
};

} // namespace vantorix::test
