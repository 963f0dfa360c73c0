#pragma once
// Starts the cash core simulator for a test and talks to it.
//
//   vantorix::test::SimProcess sim;
//   ASSERT_TRUE(sim.start()) << sim.errorString();          // fresh demo data in a fresh temporary folder
//   auto reply = sim.post("GetKKMList", {}, "6183");        // blocking POST with "pin" and the Bearer token
//   EXPECT_EQ(reply.code(), 0);
//   sim.restart();                                          // same database, same arguments
//
// Demo data (see src/simulator/seed.cpp): administrator PIN "6183" (operator 1), senior cashier "2741" (operator 2,
// cash boxes 1 and 2), cashier "5096" (operator 3, cash box 1); cash boxes id 1/ofd_id 100101 (open shift with
// receipts), id 2/100102 (closed shift), id 3/100103 (no reg_info), id 4/100104 (blocked), id 5/100105 (offline
// with unsent receipts). Seed::Empty: only the administrator and the
// fiscal data operators, no cash boxes.
// The process is stopped (SIGTERM) when the object goes; a test that must outlive it calls kill() or stop().

#include <nlohmann/json.hpp>

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace vantorix::test {

class SimProcess {
public:
    enum class Seed { Demo, Empty };

    struct Reply {
        int status = 0;                             // HTTP status; 0 when no answer came
        std::string body;                           // the answer's text as sent
        nlohmann::ordered_json json;                // the parsed body; null when it was not JSON
        int code() const;                           // "response_code", -1 when absent
        const nlohmann::ordered_json& data() const; // "response_data" (null when absent)
    };

    SimProcess();
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    // Starts on a free loopback port with a new database in a new temporary folder.
    bool start(Seed seed = Seed::Demo, const QStringList& extraArguments = {});
    // Starts on a given database file (created and seeded if it does not exist).
    bool startWithDatabase(const QString& dbPath, const QStringList& extraArguments = {});
    // Stops and starts again on the same database with the same arguments; the port may change.
    bool restart();
    // SIGTERM and wait for the exit. Returns true when it exited cleanly.
    bool stop();
    // SIGKILL, as a crash.
    void kill();
    bool isRunning() const;

    int port() const { return m_port; }
    QString host() const { return m_host; }
    QString scheme() const { return m_scheme; }
    QString url() const; // "http://127.0.0.1:PORT/"
    QString dbPath() const { return m_dbPath; }
    QString errorString() const { return m_error; }
    // The token the simulator expects (the configurator's default unless --token was given).
    std::string token() const { return m_token; }

    // Blocking POST of `body` (an object) with "pin" added when not empty, and the Bearer token unless
    // `withAuthorization` is false. For answers the test wants to inspect; the configurator uses its own client.
    Reply post(const std::string& method, nlohmann::ordered_json body = nlohmann::ordered_json::object(),
               const std::string& pin = {}, bool withAuthorization = true) const;
    // Raw POST of any text with any headers, for malformed requests.
    Reply postRaw(const std::string& method, const std::string& text, const std::string& authorization) const;

    static constexpr const char* kAdminPin = "6183";
    static constexpr const char* kSeniorPin = "2741";
    static constexpr const char* kCashierPin = "5096";

private:
    bool launch();

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_process;
    QString m_dbPath;
    QStringList m_arguments;
    QString m_host = QStringLiteral("127.0.0.1");
    QString m_scheme = QStringLiteral("http");
    int m_port = 0;
    QString m_error;
    std::string m_token;
};

} // namespace vantorix::test
