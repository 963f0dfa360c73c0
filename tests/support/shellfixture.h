// The shell of a widget test on the real cash core simulator: fresh data, the shell's globals in a temporary folder,
// and the settings pointed at the simulator, through a recording pass-through when the test wants to read the bodies
// the configurator sent.
//
//     vantorix::test::ShellFixture shell;
//     QVERIFY2(shell.start({.recording = true}), qPrintable(shell.sim().errorString()));
//     ... drive a page ...
//     QCOMPARE(shell.sent("DeleteKKM").size(), 1u);
//
// The shell is torn down with the object (or by stop()), before the simulator stops.
#pragma once

#include "support/recordingproxy.h"
#include "support/simprocess.h"

#include "app/shellglobals.h"
#include "base/model/jsonmapper.h"
#include "base/settings/settings.h"

#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

namespace vantorix::test {

class ShellFixture {
public:
    struct Options {
        SimProcess::Seed seed = SimProcess::Seed::Demo;
        bool recording = false; // requests pass through a RecordingProxy; sent() reads them
        bool simulator = true;  // false: the shell only; the test points Settings->setPort at a server of its own
    };

    ShellFixture() = default;
    ~ShellFixture() { stop(); }
    ShellFixture(const ShellFixture&) = delete;
    ShellFixture& operator=(const ShellFixture&) = delete;

    bool start() { return start(Options()); }
    bool start(Options options) {
        m_dir = std::make_unique<QTemporaryDir>();
        if (!m_dir->isValid() || (options.simulator && !m_sim.start(options.seed)))
            return false;
        if (options.simulator && options.recording)
            m_proxy = std::make_unique<RecordingProxy>(m_sim.port());
        initShell(m_dir->path());
        Settings->setHTTPScheme(QStringLiteral("http://"));
        Settings->setHost(QStringLiteral("127.0.0.1"));
        if (options.simulator)
            Settings->setPort(m_proxy ? m_proxy->port() : m_sim.port());
        Settings->setPinCode(QString::fromLatin1(SimProcess::kAdminPin));
        return true;
    }
    // Idempotent: the shell first (nothing may reach the simulator afterwards), then the pass-through and the
    // simulator.
    void stop() {
        if (Settings)
            shutdownShell();
        m_proxy.reset();
        m_sim.stop();
        m_dir.reset();
    }

    SimProcess& sim() { return m_sim; }
    const SimProcess& sim() const { return m_sim; }
    QString folder() const { return m_dir ? m_dir->path() : QString(); }

    // Bodies the configurator posted to `method`, in order, parsed; empty without recording.
    std::vector<json::Json> sent(const std::string& method) const {
        std::vector<json::Json> bodies;
        if (!m_proxy)
            return bodies;
        for (const auto& request : m_proxy->requests())
            if (request.path == "/" + method)
                bodies.push_back(json::Json::parse(request.body));
        return bodies;
    }
    // What the simulator itself answers the administrator (its "response_data"), read past the configurator.
    json::Json answer(const std::string& method) const {
        return m_sim.post(method, nlohmann::ordered_json::object(), SimProcess::kAdminPin).data();
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    SimProcess m_sim;
    std::unique_ptr<RecordingProxy> m_proxy;
};

} // namespace vantorix::test
