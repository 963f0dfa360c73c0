// The shell of a widget test on the real cash core simulator: fresh data, the shell's globals in a temporary folder,
// the settings pointed at the simulator (through a recording pass-through when the test wants to read the bodies the
// configurator sent), a session for the pages over that folder, and one shown window whose page stack holds the
// pages the test makes.
//
//     vantorix::test::ShellFixture shell;
//     QVERIFY2(shell.start({.recording = true}), qPrintable(shell.sim().errorString()));
//     auto* page = shell.addPage<TCashBoxPage>();
//     ... drive the page ...
//     QCOMPARE(shell.sent("DeleteKKM").size(), 1u);
//
// The page fixtures (cash boxes, cash operations, receipts, operators) are this one with their page made and their
// own helpers. Everything is torn down with the object (or by stop()): open document viewers and the window first,
// then the shell (nothing may reach the simulator afterwards), the pass-through and the simulator.
#pragma once

#include "support/recordingproxy.h"
#include "support/simprocess.h"
#include "support/widgetkit.h"

#include "app/shellglobals.h"
#include "base/model/jsonmapper.h"
#include "base/model/kkmoperator.h"
#include "base/settings/settings.h"
#include "gui/toolkit/session.h"

#include <QApplication>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vantorix::test {

class ShellFixture {
public:
    struct Options {
        SimProcess::Seed seed = SimProcess::Seed::Demo;
        QStringList simArguments = {}; // further command-line arguments of the simulator
        bool recording = false;        // requests pass through a RecordingProxy; sent() and sentKeys() read them
        bool simulator = true;         // false: the shell only; the test points the port at a server of its own
        QSize window = {800, 900};
        // Runs once the settings point at the simulator and before any page is made (pages read some settings, the
        // VAT rates, when they are made): a test changes settings or puts a server of its own in between here.
        std::function<void(TSettings&)> settings = nullptr;
    };

    ShellFixture() = default;
    ~ShellFixture() { stop(); }
    ShellFixture(const ShellFixture&) = delete;
    ShellFixture& operator=(const ShellFixture&) = delete;

    bool start() { return start(Options()); }
    bool start(Options options) {
        m_dir = std::make_unique<QTemporaryDir>();
        if (!m_dir->isValid() || (options.simulator && !m_sim.start(options.seed, options.simArguments)))
            return false;
        if (options.simulator && options.recording)
            m_proxy = std::make_unique<RecordingProxy>(m_sim.port());
        initShell(m_dir->path());
        Settings->setHTTPScheme(QStringLiteral("http://"));
        Settings->setHost(QStringLiteral("127.0.0.1"));
        if (options.simulator)
            Settings->setPort(m_proxy ? m_proxy->port() : m_sim.port());
        Settings->setPinCode(QString::fromLatin1(SimProcess::kAdminPin));
        if (options.settings)
            options.settings(*Settings);
        // The shell's own session, but with the receipt answer copy in the test's folder rather than the process's
        // current one, so tests need not change the folder of the whole process.
        Session::Sources sources = shellSessionSources();
        sources.answerFolder = [folder = m_dir->path()] { return folder; };
        sources.openPage = [this](PageId id, const QVariant& payload) {
            return m_pageOpener && m_pageOpener(id, payload);
        };
        m_session = std::make_unique<Session>(std::move(sources));
        m_window = std::make_unique<QWidget>();
        m_window->resize(options.window);
        auto* layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        m_stack = new QStackedWidget(m_window.get());
        layout->addWidget(m_stack);
        m_window->show();
        return true;
    }
    // Idempotent.
    void stop() {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QStringLiteral("fmDocumentImage"))
                delete top;
        m_window.reset();
        m_stack = nullptr;
        if (Settings)
            shutdownShell();
        m_session.reset();
        m_proxy.reset();
        m_sim.stop();
        m_dir.reset();
    }

    // Makes a page of type `Page` on the window's stack, as the navigation does, and shows it.
    template <class Page> Page* addPage() {
        auto* page = new Page(*m_session, m_stack);
        m_stack->addWidget(page);
        m_stack->setCurrentWidget(page);
        return page;
    }
    void showPage(QWidget* page) const { m_stack->setCurrentWidget(page); }
    // What the session does when a page sends the user on to another (the navigation is the shell's, not here).
    void setPageOpener(std::function<bool(PageId page, const QVariant& payload)> opener) {
        m_pageOpener = std::move(opener);
    }

    const Session& session() const { return *m_session; }
    QWidget* window() const { return m_window.get(); }
    template <class T> T* find(const QString& name) const { return m_window->findChild<T*>(name); }
    bool busy() const { return vantorix::test::busy(m_window.get()); }

    SimProcess& sim() { return m_sim; }
    const SimProcess& sim() const { return m_sim; }
    QString folder() const { return m_dir ? m_dir->path() : QString(); }

    // The requests the configurator posted to `method`, in order; empty without recording.
    std::vector<RecordingProxy::Request> requestsTo(const std::string& method) const {
        std::vector<RecordingProxy::Request> matching;
        if (m_proxy)
            for (auto& request : m_proxy->requests())
                if (request.path == "/" + method)
                    matching.push_back(std::move(request));
        return matching;
    }
    // Their bodies, parsed.
    std::vector<json::Json> sent(const std::string& method) const {
        std::vector<json::Json> bodies;
        for (const auto& request : requestsTo(method))
            bodies.push_back(json::Json::parse(request.body));
        return bodies;
    }
    // Their Idempotency-Key headers.
    std::vector<std::string> sentKeys(const std::string& method) const {
        std::vector<std::string> keys;
        for (const auto& request : requestsTo(method))
            keys.push_back(request.idempotencyKey);
        return keys;
    }
    // What the simulator itself answers the administrator (its "response_data"), read past the configurator.
    json::Json answer(const std::string& method) const {
        return m_sim.post(method, nlohmann::ordered_json::object(), SimProcess::kAdminPin).data();
    }

    // The toolkit's dialog helpers (support/widgetkit.h), on the fixture's window unless another form is named.
    TDialogLayout* dialog(QWidget* form = nullptr) const { return shownDialog(form ? form : m_window.get()); }
    QString dialogTitle(QWidget* form = nullptr) const {
        return vantorix::test::dialogTitle(form ? form : m_window.get());
    }
    QString dialogText(QWidget* form = nullptr) const {
        return vantorix::test::dialogText(form ? form : m_window.get());
    }
    [[nodiscard]] bool pressDialogButton(int index, QWidget* form = nullptr) const {
        return vantorix::test::pressDialogButton(form ? form : m_window.get(), index);
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    SimProcess m_sim;
    std::unique_ptr<RecordingProxy> m_proxy;
    std::unique_ptr<Session> m_session;
    std::unique_ptr<QWidget> m_window;
    QStackedWidget* m_stack = nullptr;
    std::function<bool(PageId, const QVariant&)> m_pageOpener;
};

} // namespace vantorix::test
