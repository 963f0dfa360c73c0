// Runs the accept loop of an httplib server whose socket is bound already, on a thread of its own.
#pragma once

#include <httplib.h>

#include <atomic>
#include <memory>
#include <thread>

namespace vantorix::test {

// Returns once the loop runs (or has ended, if it could not start). httplib's stop() does nothing before the loop
// runs, so a server stopped right after a start that did not wait would keep accepting, and the join would wait
// for good.
inline std::thread startAcceptLoop(httplib::Server& server) {
    auto ended = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([&server, ended] {
        server.listen_after_bind();
        *ended = true;
    });
    while (!server.is_running() && !*ended)
        std::this_thread::yield();
    return thread;
}

} // namespace vantorix::test
