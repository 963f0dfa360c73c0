// Answers no sound cash core gives, for the pages' completions: bodies that are not JSON or are cut short, members
// of the wrong kind, a huge and a deeply nested body, bytes that are not UTF-8, error statuses with pages of a web
// server, and a connection closed in the middle of the answer. Each says how the call protocol classes it, so a
// test can state what its page must make of it.
//
//     for (const HostileAnswer& answer : hostileAnswers()) {
//         serveHostile(server, answer);
//         ... press the page's button, wait until the busy indicator is gone, check the one dialog ...
//     }
#pragma once

#include "support/localhttpserver.h"

#include <string>
#include <vector>

namespace vantorix::test {

struct HostileAnswer {
    enum Kind {
        Unreadable,     // a 200 whose body is no envelope (or nested far deeper than any answer): "Ошибка" with
                        // the unreadable-answer text
        BadData,        // a 200 envelope with "response_code" 0 whose data the page cannot decode
        ErrorStatus,    // 500 with a body that is not JSON: "Ошибка"
        IgnoredStatus,  // 502 or 404 from a web server: silent for the standard completion, an error for a receipt
        ConnectionLost, // the connection closes before the answer is complete: "Ошибка соединения"
    };
    const char* name;
    Kind kind;
    int status;
    std::string body;
};

inline std::vector<HostileAnswer> hostileAnswers() {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string huge(10 * 1024 * 1024, 'a');
    return {
        {"not JSON", HostileAnswer::Unreadable, 200, "<html><body>It works!</body></html>"},
        {"truncated", HostileAnswer::Unreadable, 200, R"({"response_code":0,"response_data":{"body":{"amou)"},
        {"code as text", HostileAnswer::Unreadable, 200, R"({"response_code":"0","response_data":{}})"},
        {"array for an object", HostileAnswer::BadData, 200, R"({"response_code":0,"response_data":[1,2,3]})"},
        {"body of the wrong kinds", HostileAnswer::BadData, 200,
         R"({"response_code":0,"response_data":{"report_type":"x","body":{"datetime":"yesterday","date_time":"yesterday",)"
         R"("operation":"x","sum":"x","amounts":"many","itemsList":7}}})"},
        {"no data", HostileAnswer::BadData, 200, R"({"response_code":0})"},
        {"10 MB", HostileAnswer::BadData, 200, R"({"response_code":0,"response_data":{"pad":")" + huge + "\"}}"},
        {"100000 deep", HostileAnswer::Unreadable, 200, R"({"response_code":0,"response_data":)" + deep + "}"},
        {"bad UTF-8", HostileAnswer::BadData, 200,
         "{\"response_code\":0,\"response_data\":{\"body\":\"\xff\xfe\xc3\"}}"},
        {"500 not JSON", HostileAnswer::ErrorStatus, 500, "Internal Server Error"},
        {"502 page", HostileAnswer::IgnoredStatus, 502, "<html><body>Bad Gateway</body></html>"},
        {"404 page", HostileAnswer::IgnoredStatus, 404, "<html><body>Not Found</body></html>"},
        {"closed connection", HostileAnswer::ConnectionLost, 200, R"({"response_code":0,"response_data":{}})"},
    };
}

inline void serveHostile(LocalHttpServer& server, const HostileAnswer& answer) {
    if (answer.kind != HostileAnswer::ConnectionLost) {
        server.answer(answer.status, answer.body);
        return;
    }
    // Headers promise the whole body; half of it is sent, then the connection is closed.
    const std::string body = answer.body;
    server.setHandler([body](const httplib::Request&, httplib::Response& response) {
        response.set_content_provider(body.size(), "application/json",
                                      [body](size_t offset, size_t, httplib::DataSink& sink) {
                                          if (offset == 0)
                                              sink.write(body.data(), body.size() / 2);
                                          return false;
                                      });
    });
}

} // namespace vantorix::test
