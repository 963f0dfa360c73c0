// vantorix-core-sim: a local stand-in for the Vantorix cash core with a real SQLite ledger.
#include "simulator/options.h"
#include "simulator/seed.h"
#include "simulator/service.h"

#include <httplib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <memory>
#include <pthread.h>
#include <thread>

using namespace vantorix::sim;

namespace {

void installRoutes(httplib::Server& server, Service& service) {
    server.set_payload_max_length(kMaxBodyBytes);
    // Answers are small: without this, delayed acknowledgements add tens of milliseconds to every call.
    server.set_tcp_nodelay(true);
    server.Post(R"(/([A-Za-z]+))", [&service](const httplib::Request& req, httplib::Response& res) {
        const std::string method = req.matches[1];
        std::string authorization;
        const bool hasAuthorization = req.has_header("Authorization");
        if (hasAuthorization)
            authorization = req.get_header_value("Authorization");
        const bool hasKey = req.has_header("Idempotency-Key");
        const std::string key = hasKey ? req.get_header_value("Idempotency-Key") : std::string();
        const Reply reply = service.handle(req.remote_addr, method, hasAuthorization ? &authorization : nullptr,
                                           req.body, hasKey ? &key : nullptr);
        res.status = reply.status;
        res.set_content(reply.body, "application/json");
    });
    // Whatever the routes did not answer (other paths, other verbs, oversized bodies) still gets an envelope.
    server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty())
            return;
        int responseCode = code::kMethodNotFound;
        if (res.status == 413) {
            res.status = 400;
            responseCode = code::kInvalidFields;
        } else if (res.status != 404) {
            responseCode = code::kDeserializationError;
        }
        res.set_content(wireText(envelope(responseCode, Json::object())), "application/json");
    });
}

std::string urlHost(const std::string& host) {
    return host.find(':') != std::string::npos ? "[" + host + "]" : host;
}

const char* roleWord(int role) {
    switch (role) {
    case kRoleAdministrator:
        return "administrator";
    case kRoleSeniorCashier:
        return "senior cashier";
    case kRoleCashier:
        return "cashier";
    default:
        return "no role";
    }
}

// `text` from the ledger, fit for one line of a terminal: anyone with the administrator's PIN may have put line
// breaks or escape sequences into a name, which would otherwise forge further lines or drive the terminal.
std::string printable(const std::string& text) {
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool c1 = byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0;
        if (byte < 0x20 || byte == 0x7F || c1) {
            result += ' ';
            i += c1 ? 1 : 0;
        } else {
            result += text[i];
        }
    }
    return result;
}

// "name, role, PIN 1234": one operator a line, the same in the help and at start.
std::string operatorLine(const Operator& op) {
    return printable(op.name) + ", " + roleWord(op.role) + ", PIN " + printable(op.accessPin);
}

// A training ledger's PINs are no secret, and without them a newcomer cannot get past the connection page.
std::string seedOperatorsHelp() {
    std::string text = "Operators of a fresh ledger (name, role, PIN):\n";
    for (const auto& [kind, flag] :
         {std::pair{SeedKind::Demo, "--seed demo"}, std::pair{SeedKind::Empty, "--seed empty"}}) {
        text += "  " + std::string(flag) + ":\n";
        for (const Operator& op : seededOperators(kind))
            text += "    " + operatorLine(op) + "\n";
    }
    return text;
}

// The seed's operators whose PINs still open this ledger, as the ledger has them now: a ledger kept from an earlier
// run may have had a PIN changed or an operator renamed or deleted since, and a stale PIN would only mislead.
void printDemoOperators(Store& store) {
    bool any = false;
    for (const Operator& seeded : seededOperators(SeedKind::Demo)) {
        if (const auto op = store.operatorByPin(seeded.accessPin)) {
            std::printf("demo operator: %s\n", operatorLine(*op).c_str());
            any = true;
        }
    }
    if (!any)
        std::printf("demo operators: none of their PINs opens this ledger any more; --reset brings them back\n");
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = parseOptions(argc, argv, error);
    if (!options) {
        std::cerr << "vantorix-core-sim: " << error << "\n" << usageText();
        return 2;
    }
    if (options->help) {
        std::cout << usageText() << seedOperatorsHelp();
        return 0;
    }
    // The signals are taken by one waiting thread; every other thread, the server's pool included, blocks them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    try {
        Database db(options->db);
        migrate(db);
        Service service(db, options->token, options->firstPinLockout);
        if (options->reset) {
            Transaction tx(db);
            clearAll(db);
            tx.commit();
        }
        if (isEmpty(db))
            seed(service, db, options->seed);
        // After the seed: the demo's receipts carry the standard rates whatever this run accepts.
        service.setVatRates(options->vatRates);

        std::unique_ptr<httplib::Server> server;
        const bool tls = !options->tlsCert.empty();
        if (tls)
            server = std::make_unique<httplib::SSLServer>(options->tlsCert.c_str(), options->tlsKey.c_str());
        else
            server = std::make_unique<httplib::Server>();
        if (!server->is_valid()) {
            std::cerr << "vantorix-core-sim: cannot use the TLS certificate or key\n";
            return 1;
        }
        installRoutes(*server, service);
        int port = options->port;
        if (port == 0)
            port = server->bind_to_any_port(options->host);
        else if (!server->bind_to_port(options->host, port))
            port = -1;
        if (port <= 0) {
            std::cerr << "vantorix-core-sim: cannot listen on " << options->host << ":" << options->port << "\n";
            return 1;
        }
        std::printf("listening on %s://%s:%d/\n", tls ? "https" : "http", urlHost(options->host).c_str(), port);
        printDemoOperators(service.store());
        std::fflush(stdout);

        std::thread([&server, stopSignals] {
            int signal = 0;
            sigwait(&stopSignals, &signal);
            // stop() ends a running accept loop only: a signal that came between the first output lines and the
            // loop's start would be lost, and the simulator would run on after being told to stop.
            while (!server->is_running())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            server->stop();
        }).detach();
        server->listen_after_bind();
    } catch (const std::exception& e) {
        std::cerr << "vantorix-core-sim: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
