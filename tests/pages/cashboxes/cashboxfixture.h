// What the cash box page tests share: a simulator with fresh data behind a recording pass-through server (so a test
// sees exactly what the configurator sent), the shell's globals pointed at it, and a window holding the page.
#pragma once

#include "support/simprocess.h"

#include "app/settings/settings.h"
#include "app/shellglobals.h"
#include "model/jsonmapper.h"
#include "pages/cashboxes/cashboxpage.h"
#include "pages/cashboxes/cashboxrows.h"
#include "ui/dialoglayout.h"
#include "ui/waitlayout.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <httplib.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Calls go through the simulator on a shared, busy machine: allow them more than QTRY's default five seconds.
#define CASHBOX_WAIT(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, 30000)
#define CASHBOX_WAIT_COMPARE(actual, expected) QTRY_COMPARE_WITH_TIMEOUT(actual, expected, 30000)

namespace vantorix::test {

// Passes every request on to the simulator and keeps what was sent, so tests can check the configurator's bodies.
class RecordingProxy {
public:
    explicit RecordingProxy(int simPort) {
        m_server.Post(R"(/.*)", [this, simPort](const httplib::Request& request, httplib::Response& response) {
            {
                std::lock_guard lock(m_mutex);
                m_requests.emplace_back(request.path, request.body);
            }
            httplib::Client client("127.0.0.1", simPort);
            httplib::Headers headers;
            if (request.has_header("Authorization"))
                headers.emplace("Authorization", request.get_header_value("Authorization"));
            auto answer = client.Post(request.path, headers, request.body, "application/json");
            if (!answer) {
                response.status = 502;
                return;
            }
            response.status = answer->status;
            response.set_content(answer->body, "application/json");
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
    }
    ~RecordingProxy() {
        // A stop before the loop has started would be lost and leave the thread listening for ever.
        while (!m_server.is_running())
            std::this_thread::yield();
        m_server.stop();
        m_thread.join();
    }
    int port() const { return m_port; }
    std::vector<std::pair<std::string, std::string>> requests() const {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::vector<std::pair<std::string, std::string>> m_requests;
};

class CashBoxFixture {
public:
    bool start(SimProcess::Seed seed = SimProcess::Seed::Demo) {
        if (!m_dir.isValid() || !m_sim.start(seed))
            return false;
        // The socket is bound before the constructor returns, so requests queue until the server loop runs.
        m_proxy = std::make_unique<RecordingProxy>(m_sim.port());
        initShell(m_dir.path());
        Settings->setHTTPScheme(QStringLiteral("http://"));
        Settings->setHost(QStringLiteral("127.0.0.1"));
        Settings->setPort(m_proxy->port());
        Settings->setPinCode(QString::fromLatin1(SimProcess::kAdminPin));
        m_window = std::make_unique<QWidget>();
        m_window->resize(1000, 900);
        m_page = new TCashBoxPage(m_window.get());
        m_page->resize(1000, 900);
        m_window->show();
        return true;
    }

    ~CashBoxFixture() {
        m_window.reset();
        m_proxy.reset();
        if (Settings)
            shutdownShell();
    }

    SimProcess& sim() { return m_sim; }
    TCashBoxPage* page() const { return m_page; }
    QWidget* window() const { return m_window.get(); }

    template <class T> T* find(const QString& name) const { return m_window->findChild<T*>(name); }
    QListWidget* list() const { return find<QListWidget>(QStringLiteral("lbxCashBoxList")); }
    QWidget* currentTab() const { return find<QStackedWidget>(QStringLiteral("tcCashBox"))->currentWidget(); }
    QString label(const QString& name) const { return find<QLabel>(name)->text(); }
    bool busy(QWidget* form = nullptr) const { return waitLayoutOf(form ? form : m_window.get())->busy(); }

    // Bodies the configurator posted to `method`, in order, as parsed JSON.
    std::vector<json::Json> sent(const std::string& method) const {
        std::vector<json::Json> bodies;
        for (const auto& [path, body] : m_proxy->requests())
            if (path == "/" + method)
                bodies.push_back(json::Json::parse(body));
        return bodies;
    }

    // The cash core's own list, as a test reads it directly.
    json::Json listAnswer() const { return m_sim.post("GetKKMList", {}, SimProcess::kAdminPin).data(); }

    // The visible overlay dialog of `form` (the main window by default), or null.
    TDialogLayout* dialog(QWidget* form = nullptr) const {
        TDialogLayout* layout = dialogLayoutOf(form ? form : m_window.get());
        return layout && layout->isVisible() ? layout : nullptr;
    }
    QString dialogTitle(QWidget* form = nullptr) const {
        TDialogLayout* layout = dialog(form);
        return layout ? layout->findChild<QLabel*>(QStringLiteral("DialogLayoutLabelTitle"))->text() : QString();
    }
    void pressDialogButton(int index, QWidget* form = nullptr) const {
        TDialogLayout* layout = dialog(form);
        QVERIFY(layout);
        QTest::mouseClick(layout->buttons().at(index), Qt::LeftButton);
    }

    // Loads the list and waits until the call has ended.
    void refresh() {
        m_page->RefreshKKMList();
        CASHBOX_WAIT(!busy());
    }

    QListWidgetItem* row(const QString& text) const {
        const auto rows = list()->findItems(text, Qt::MatchExactly);
        return rows.isEmpty() ? nullptr : rows.first();
    }
    void clickRow(QListWidgetItem* item) const {
        QVERIFY(item);
        list()->scrollToItem(item);
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(item).center());
    }

private:
    QTemporaryDir m_dir;
    SimProcess m_sim;
    std::unique_ptr<RecordingProxy> m_proxy;
    std::unique_ptr<QWidget> m_window;
    TCashBoxPage* m_page = nullptr;
};

} // namespace vantorix::test
