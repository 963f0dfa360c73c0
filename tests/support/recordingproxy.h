// A loopback pass-through in front of the simulator that keeps every request it forwards, so a test sees exactly
// what the configurator sent while the simulator still gives the real answers.
#pragma once

#include "support/acceptloop.h"

#include <httplib.h>

#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace vantorix::test {

// Posts `request` on to the simulator at `simPort`; a failed result when it does not answer. Only the headers whose
// meaning the simulator reads pass on; the transport's own are made anew.
inline httplib::Result forwardToSimulator(int simPort, const httplib::Request& request) {
    httplib::Client client("127.0.0.1", simPort);
    httplib::Headers headers;
    for (const char* name : {"Authorization", "Idempotency-Key"})
        if (request.has_header(name))
            headers.emplace(name, request.get_header_value(name));
    return client.Post(request.path, headers, request.body, "application/json");
}

class RecordingProxy {
public:
    struct Request {
        std::string path;
        std::string body;
        std::string idempotencyKey; // empty when the request had none
    };

    // The socket is bound before the constructor returns, so requests sent at once queue until the loop runs.
    explicit RecordingProxy(int simPort) {
        m_server.Post(R"(/.*)", [this, simPort](const httplib::Request& request, httplib::Response& response) {
            {
                std::lock_guard lock(m_mutex);
                m_requests.push_back({request.path, request.body, request.get_header_value("Idempotency-Key")});
            }
            auto answer = forwardToSimulator(simPort, request);
            if (!answer) {
                response.status = 502;
                return;
            }
            response.status = answer->status;
            response.set_content(answer->body, "application/json");
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = startAcceptLoop(m_server);
    }
    ~RecordingProxy() {
        m_server.stop();
        m_thread.join();
    }
    RecordingProxy(const RecordingProxy&) = delete;
    RecordingProxy& operator=(const RecordingProxy&) = delete;

    int port() const { return m_port; }
    std::vector<Request> requests() const {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::vector<Request> m_requests;
};

} // namespace vantorix::test
