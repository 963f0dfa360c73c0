// What the money placement and report page tests share: the simulator with its demo data behind a recording
// pass-through (so a test sees the exact bodies sent), the shell pointed at it, and one window holding both pages,
// so that a day's deposits and withdrawals and its reports go through the pages as a user makes them.
#pragma once

#include "pages/cashboxes/cashboxfixture.h"

#include "pages/cashboxes/kkmpicker.h"
#include "pages/cashops/moneyplacementpage.h"
#include "pages/cashops/reportspage.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#define CASHOPS_WAIT(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, 30000)

namespace vantorix::test {

class CashOpsFixture {
public:
    // Starts the simulator (unless `useSimulator` is false: the test points Settings at a server of its own) and a
    // window with both pages.
    bool start(bool useSimulator = true) {
        if (!m_dir.isValid())
            return false;
        initShell(m_dir.path());
        Settings->setHTTPScheme(QStringLiteral("http://"));
        Settings->setHost(QStringLiteral("127.0.0.1"));
        Settings->setPinCode(QString::fromLatin1(SimProcess::kAdminPin));
        if (useSimulator) {
            if (!m_sim.start())
                return false;
            m_proxy = std::make_unique<RecordingProxy>(m_sim.port());
            Settings->setPort(m_proxy->port());
        }
        m_window = std::make_unique<QWidget>();
        m_window->resize(800, 700);
        auto* layout = new QVBoxLayout(m_window.get());
        m_stack = new QStackedWidget(m_window.get());
        layout->addWidget(m_stack);
        m_placement = new TMoneyPlacementPage(m_stack);
        m_reports = new TReportsPage(m_stack);
        m_stack->addWidget(m_placement);
        m_stack->addWidget(m_reports);
        m_window->show();
        return true;
    }
    ~CashOpsFixture() {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QStringLiteral("fmDocumentImage"))
                delete top;
        m_window.reset();
        m_proxy.reset();
        if (Settings)
            shutdownShell();
    }

    SimProcess& sim() { return m_sim; }
    TMoneyPlacementPage* placement() const { return m_placement; }
    TReportsPage* reports() const { return m_reports; }
    QWidget* window() const { return m_window.get(); }
    bool busy() const { return waitLayoutOf(m_window.get())->busy(); }

    std::vector<json::Json> sent(const std::string& method) const {
        std::vector<json::Json> bodies;
        for (const auto& [path, body] : m_proxy->requests())
            if (path == "/" + method)
                bodies.push_back(json::Json::parse(body));
        return bodies;
    }

    // Opens a page as the navigation does and waits for its cash box list; then chooses `ofdId` (0: none).
    void openPlacement(quint32 ofdId = 100101) { open(m_placement, m_placement->cbMoneyPlacementCashBoxList, ofdId); }
    void openReports(quint32 ofdId = 100101) { open(m_reports, m_reports->cbReportCashBoxList, ofdId); }

    TDialogLayout* dialog(QWidget* form = nullptr) const {
        TDialogLayout* layout = dialogLayoutOf(form ? form : m_window.get());
        return layout && layout->isVisible() ? layout : nullptr;
    }
    QString dialogTitle() const {
        TDialogLayout* layout = dialog();
        return layout ? layout->findChild<QLabel*>(QStringLiteral("DialogLayoutLabelTitle"))->text() : QString();
    }
    QString dialogText() const {
        TDialogLayout* layout = dialog();
        return layout ? layout->findChild<QLabel*>(QStringLiteral("DialogLayoutLabelText"))->text() : QString();
    }
    QStringList dialogButtons() const {
        QStringList captions;
        if (TDialogLayout* layout = dialog())
            for (QPushButton* button : layout->buttons())
                captions << button->text();
        return captions;
    }
    void pressDialogButton(int index) const {
        TDialogLayout* layout = dialog();
        QVERIFY(layout);
        QTest::mouseClick(layout->buttons().at(index), Qt::LeftButton);
    }

private:
    void open(QWidget* page, QComboBox* list, quint32 ofdId) {
        m_stack->setCurrentWidget(page);
        if (page == m_placement)
            m_placement->RefreshKKMList();
        else
            m_reports->RefreshKKMList();
        CASHOPS_WAIT(!busy() && list->count() > 0);
        QCOMPARE(list->currentIndex(), -1); // opened with nothing chosen
        if (ofdId != 0)
            list->setCurrentIndex(list->findData(ofdId, cashbox::OfdIdRole));
    }

    QTemporaryDir m_dir;
    SimProcess m_sim;
    std::unique_ptr<RecordingProxy> m_proxy;
    std::unique_ptr<QWidget> m_window;
    QStackedWidget* m_stack = nullptr;
    TMoneyPlacementPage* m_placement = nullptr;
    TReportsPage* m_reports = nullptr;
};

} // namespace vantorix::test
