/*
 * Runs the simulator as a child process for a test and sends it blocking HTTP POSTs. start makes a
 * temporary folder for the database, startWithDatabase records the path, arguments and token, and
 * both end in launch. launch spawns the process on port 0 and reads its first output line to learn
 * the scheme and port. restart reuses the stored path and arguments, less --reset. post and
 * postRaw build headers and go through send, which picks a plain or TLS client by the scheme
 * launch parsed, so they rely on a launch that succeeded.
 */
#include "support/simprocess.h"

#include "base/settings/settings.h"
#include "support/paths.h"

#include <httplib.h>

#include <QDeadlineTimer>
#include <QRegularExpression>

#include <sys/prctl.h>

#include <csignal>

namespace vantorix::test {

// A missing key, a non-object body or a non-integer value such as the string "0" all give -1.
int SimProcess::Reply::code() const {
    if (json.is_object() && json.contains("response_code") && json["response_code"].is_number_integer())
        return json["response_code"].get<int>();
    return -1;
}

const nlohmann::ordered_json& SimProcess::Reply::data() const {
    // A static empty value lets the reference stay valid after the call, where a local would not.
    static const nlohmann::ordered_json none;
    if (json.is_object() && json.contains("response_data"))
        return json["response_data"];
    return none;
}

SimProcess::SimProcess() = default;

SimProcess::~SimProcess() {
    if (isRunning())
        stop();
}

bool SimProcess::start(Seed seed, const QStringList& extraArguments) {
    // A second start replaces the previous QTemporaryDir, which deletes that folder and its
    // database.
    m_dir = std::make_unique<QTemporaryDir>();
    if (!m_dir->isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    QStringList arguments = extraArguments;
    arguments << QStringLiteral("--seed") << (seed == Seed::Empty ? QStringLiteral("empty") : QStringLiteral("demo"));
    return startWithDatabase(m_dir->filePath(QStringLiteral("vantorix-core.db")), arguments);
}

bool SimProcess::startWithDatabase(const QString& dbPath, const QStringList& extraArguments) {
    m_dbPath = dbPath;
    m_arguments = extraArguments;
    m_token = kDefaultBearerToken;
    // The token is the argument after --token; a final --token with nothing after it keeps the
    // default.
    const int tokenAt = int(m_arguments.indexOf(QStringLiteral("--token")));
    if (tokenAt >= 0 && tokenAt + 1 < m_arguments.size())
        m_token = m_arguments[tokenAt + 1].toStdString();
    return launch();
}

bool SimProcess::restart() {
    if (isRunning())
        stop();
    // --reset would wipe what the restart is meant to keep.
    m_arguments.removeAll(QStringLiteral("--reset"));
    return launch();
}

bool SimProcess::launch() {
    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A test that crashes must not leave its simulator behind: it would hold the test's output open and the test
    // runner would wait for it without end.
    m_process->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    // Port 0 lets the simulator pick a free port; the real one is read from its first line.
    QStringList arguments{QStringLiteral("--host"), m_host,  QStringLiteral("--port"), QStringLiteral("0"),
                          QStringLiteral("--db"),   m_dbPath};
    arguments += m_arguments;
    m_process->start(simulatorExecutable(), arguments);
    if (!m_process->waitForStarted(10000)) {
        m_error = QStringLiteral("cannot start %1: %2").arg(simulatorExecutable(), m_process->errorString());
        return false;
    }
    // The first line tells the port; nothing is accepted before it is printed, so no retry loop is needed.
    QDeadlineTimer deadline(20000);
    QByteArray output;
    // Standard output may arrive in pieces, so reading goes on until a whole line is in.
    while (!output.contains('\n')) {
        if (deadline.hasExpired() || m_process->state() != QProcess::Running) {
            m_error = QStringLiteral("the simulator did not report its port: ") + QString::fromUtf8(output);
            m_process->kill();
            m_process->waitForFinished(5000);
            return false;
        }
        // At least 1 ms, so the wait is never given zero as its timeout.
        m_process->waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
        output += m_process->readAllStandardOutput();
    }
    static const QRegularExpression line(QStringLiteral("^listening on (https?)://(.+):(\\d+)/"));
    const auto match = line.match(QString::fromUtf8(output));
    if (!match.hasMatch()) {
        // Here the process is left running; the destructor or stop ends it.
        m_error = QStringLiteral("unexpected first line: ") + QString::fromUtf8(output);
        return false;
    }
    m_scheme = match.captured(1);
    m_port = match.captured(3).toInt();
    return true;
}

bool SimProcess::stop() {
    if (!m_process)
        return false;
    // When it has already exited, only how it exited is reported.
    if (m_process->state() == QProcess::NotRunning)
        return m_process->exitStatus() == QProcess::NormalExit && m_process->exitCode() == 0;
    m_process->terminate();
    // SIGTERM gets 15 s; after that SIGKILL, and the result is false even if it then exits.
    if (!m_process->waitForFinished(15000)) {
        m_process->kill();
        m_process->waitForFinished(5000);
        return false;
    }
    return m_process->exitStatus() == QProcess::NormalExit && m_process->exitCode() == 0;
}

void SimProcess::kill() {
    if (!m_process || m_process->state() == QProcess::NotRunning)
        return;
    m_process->kill();
    m_process->waitForFinished(5000);
}

bool SimProcess::isRunning() const {
    return m_process && m_process->state() != QProcess::NotRunning;
}

QString SimProcess::url() const {
    return QStringLiteral("%1://%2:%3/").arg(m_scheme, m_host).arg(m_port);
}

namespace {

SimProcess::Reply send(const SimProcess& sim, const std::string& method, const std::string& text,
                       const httplib::Headers& headers) {
    SimProcess::Reply reply;
    // A generic lambda lets the same steps serve both the plain and the TLS client types.
    auto handle = [&](auto& client) {
        client.set_connection_timeout(5);
        client.set_tcp_nodelay(true);
        client.set_read_timeout(30);
        // The method becomes the path, "GetKKMList" giving "/GetKKMList".
        auto result = client.Post(("/" + method).c_str(), headers, text, "application/json");
        if (!result)
            return;
        reply.status = result->status;
        reply.body = result->body;
        // Parsing without exceptions marks bad JSON as discarded, which is then turned into null.
        reply.json = nlohmann::ordered_json::parse(reply.body, nullptr, false);
        if (reply.json.is_discarded())
            reply.json = nullptr;
    };
    if (sim.scheme() == QLatin1String("https")) {
        httplib::SSLClient client(sim.host().toStdString(), sim.port());
        // Certificate checks are off, so the simulator's certificate is accepted whatever it is.
        client.enable_server_certificate_verification(false);
        handle(client);
    } else {
        httplib::Client client(sim.host().toStdString(), sim.port());
        handle(client);
    }
    return reply;
}

} // namespace

SimProcess::Reply SimProcess::post(const std::string& method, nlohmann::ordered_json body, const std::string& pin,
                                   bool withAuthorization) const {
    if (!body.is_object())
        body = nlohmann::ordered_json::object();
    if (!pin.empty())
        body["pin"] = pin;
    httplib::Headers headers;
    if (withAuthorization)
        headers.emplace("Authorization", "Bearer " + m_token);
    return send(*this, method, body.dump(), headers);
}

SimProcess::Reply SimProcess::postRaw(const std::string& method, const std::string& text,
                                      const std::string& authorization) const {
    httplib::Headers headers;
    // An empty authorization sends no Authorization header at all.
    if (!authorization.empty())
        headers.emplace("Authorization", authorization);
    return send(*this, method, text, headers);
}

} // namespace vantorix::test
