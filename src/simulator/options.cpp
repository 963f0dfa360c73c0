#include "simulator/options.h"

#include "base/settings/settings.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace vantorix::sim {

const char* usageText() {
    return "usage: vantorix-core-sim [--host ADDR] [--port N] [--db FILE] [--token T]\n"
           "                         [--tls-cert FILE --tls-key FILE] [--reset] [--seed demo|empty]\n"
           "                         [--pin-lockout-ms N] [--vat-rates LIST]\n"
           "  --host ADDR      address to listen on (default 127.0.0.1)\n"
           "  --port N         port (default 8080; 0 picks a free one)\n"
           "  --db FILE        SQLite ledger (default vantorix-core.db in the current folder)\n"
           "  --token T        the Bearer token callers must send (default: the configurator's)\n"
           "  --tls-cert FILE  PEM certificate; with --tls-key serves HTTPS\n"
           "  --tls-key FILE   PEM private key\n"
           "  --reset          forget everything and start from fresh data\n"
           "  --seed KIND      data of a fresh database: demo (default) or empty (administrator 6183 only)\n"
           "  --pin-lockout-ms N  after five wrong PINs from one address, refuse it for N ms (default 1000),\n"
           "                   twice as long at each further wrong PIN, at most five minutes; a right one resets\n"
           "  --vat-rates LIST the VAT percents receipts may carry, whole numbers 0 to 99 separated by commas\n"
           "                   (default 0,12); a receipt with any other rate is refused\n"
           "The first line on standard output is \"listening on <scheme>://<host>:<port>/\".\n";
}

std::optional<Options> parseOptions(int argc, const char* const* argv, std::string& error) {
    Options options;
    options.token = kDefaultBearerToken;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--host") {
            if (!value(options.host))
                return std::nullopt;
        } else if (arg == "--port") {
            if (!value(text))
                return std::nullopt;
            int port = -1;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
            if (ec != std::errc() || end != text.data() + text.size() || port < 0 || port > 65535) {
                error = "--port takes a number from 0 to 65535";
                return std::nullopt;
            }
            options.port = port;
        } else if (arg == "--db") {
            if (!value(options.db))
                return std::nullopt;
        } else if (arg == "--token") {
            if (!value(options.token))
                return std::nullopt;
            if (options.token.empty()) {
                error = "--token must not be empty";
                return std::nullopt;
            }
        } else if (arg == "--tls-cert") {
            if (!value(options.tlsCert))
                return std::nullopt;
        } else if (arg == "--tls-key") {
            if (!value(options.tlsKey))
                return std::nullopt;
        } else if (arg == "--pin-lockout-ms") {
            if (!value(text))
                return std::nullopt;
            int ms = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ms);
            if (ec != std::errc() || end != text.data() + text.size() || ms < 1 || ms > 300000) {
                error = "--pin-lockout-ms takes a number from 1 to 300000";
                return std::nullopt;
            }
            options.firstPinLockout = std::chrono::milliseconds(ms);
        } else if (arg == "--vat-rates") {
            if (!value(text))
                return std::nullopt;
            options.vatRates.clear();
            size_t start = 0;
            while (true) {
                const size_t comma = std::min(text.find(',', start), text.size());
                int percent = -1;
                auto [end, ec] = std::from_chars(text.data() + start, text.data() + comma, percent);
                if (ec != std::errc() || end != text.data() + comma || percent < 0 || percent > 99) {
                    error = "--vat-rates takes whole percents from 0 to 99 separated by commas";
                    return std::nullopt;
                }
                options.vatRates.push_back(percent);
                if (comma == text.size())
                    break;
                start = comma + 1;
            }
        } else if (arg == "--reset") {
            options.reset = true;
        } else if (arg == "--seed") {
            if (!value(text))
                return std::nullopt;
            if (text == "demo")
                options.seed = SeedKind::Demo;
            else if (text == "empty")
                options.seed = SeedKind::Empty;
            else {
                error = "--seed takes demo or empty";
                return std::nullopt;
            }
        } else {
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    if (options.tlsCert.empty() != options.tlsKey.empty()) {
        error = "--tls-cert and --tls-key go together";
        return std::nullopt;
    }
    return options;
}

} // namespace vantorix::sim
