// A loopback HTTP server inside a test, for answers the simulator never gives (404, bodies that are not JSON, a
// refused PIN with status 200). Every POST goes to `handler`; the requests are recorded for inspection.
#pragma once

#include "support/acceptloop.h"

#include <httplib.h>

#include <QString>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vantorix::test {

struct RecordedRequest {
    std::string path;
    std::string body;
    std::string authorization;
    bool hasAuthorization = false;
};

class LocalHttpServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    LocalHttpServer() {
        m_server.Post(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
            Handler handler;
            {
                std::lock_guard lock(m_mutex);
                m_requests.push_back({request.path, request.body, request.get_header_value("Authorization"),
                                      request.has_header("Authorization")});
                handler = m_handler;
            }
            waitWhileHeld();
            if (handler)
                handler(request, response);
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = startAcceptLoop(m_server);
    }
    ~LocalHttpServer() {
        release();
        m_server.stop();
        m_thread.join();
    }

    int port() const { return m_port; }

    void setHandler(Handler handler) {
        std::lock_guard lock(m_mutex);
        m_handler = std::move(handler);
    }
    // Answers with a fixed status, body and content type.
    void answer(int status, std::string body, std::string contentType = "application/json") {
        setHandler([status, body, contentType](const httplib::Request&, httplib::Response& response) {
            response.status = status;
            response.set_content(body, contentType.c_str());
        });
    }

    // While held, requests wait before they are answered (to close a form while its call is under way).
    void hold() {
        std::lock_guard lock(m_mutex);
        m_held = true;
    }
    void release() {
        {
            std::lock_guard lock(m_mutex);
            m_held = false;
        }
        m_released.notify_all();
    }

    std::vector<RecordedRequest> requests() const {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }
    size_t requestCount() const {
        std::lock_guard lock(m_mutex);
        return m_requests.size();
    }

private:
    void waitWhileHeld() {
        std::unique_lock lock(m_mutex);
        m_released.wait(lock, [this] { return !m_held; });
    }

    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    Handler m_handler;
    std::vector<RecordedRequest> m_requests;
    bool m_held = false;
};

} // namespace vantorix::test
