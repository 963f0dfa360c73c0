/*
 * Turns the simulator's command line into an Options value, starting from the defaults in Options
 * plus the default bearer token. Each argument is matched by its exact name against a static table
 * of flags. A flag that takes a value consumes the next argument, and its apply function either
 * checks and stores that value or writes a reason into `error`. Parsing stops with nothing at the
 * first unknown flag, missing value or refused value, and a later flag overwrites what an earlier
 * one set. A certificate without a key, or a key without a certificate, is refused after the loop.
 */
#include "simulator/options.h"

#include "base/settings/settings.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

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
           "  --seed KIND      data of a fresh database: demo (default) or empty (the administrator alone)\n"
           "  --pin-lockout-ms N  after five wrong PINs from one address, refuse it for N ms (default 1000),\n"
           "                   twice as long at each further wrong PIN, at most five minutes; a right one resets\n"
           "  --vat-rates LIST the VAT percents receipts may carry, whole numbers 0 to 99 separated by commas\n"
           "                   (default 0,12); a receipt with any other rate is refused\n"
           "The first line on standard output is \"listening on <scheme>://<host>:<port>/\"; after it comes one line\n"
           "\"demo operator: <name>, <role>, PIN <pin>\" for each operator below whose PIN opens the ledger.\n";
}

namespace {

// A whole number of `text` within [low, high]; nothing for anything else.
std::optional<int> wholeNumber(std::string_view text, int low, int high) {
    int number = 0;
    // from_chars takes an optional leading minus but no plus sign or spaces, and an empty text
    // gives an error code. Requiring `end` to reach the end of the text refuses trailing
    // characters, so "80x" fails.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec != std::errc() || end != text.data() + text.size() || number < low || number > high)
        return std::nullopt;
    return number;
}

// Stores the option's value; false with `error` set for a value it does not take.
using Apply = std::function<bool(Options& options, const std::string& value, std::string& error)>;

struct Flag {
    const char* name;
    bool takesValue;
    Apply apply;
};

bool fail(std::string& error, const char* message) {
    error = message;
    return false;
}

bool applyVatRates(Options& options, const std::string& text, std::string& error) {
    // Clearing first means --vat-rates replaces the defaults {0, 12} instead of adding to them,
    // and a repeated --vat-rates keeps only its last list.
    options.vatRates.clear();
    size_t start = 0;
    while (true) {
        // When no comma is left, find returns npos and min turns it into the text's size, so the
        // last piece runs to the end. For "0,12", the first piece is "0"; then start is 2, the
        // comma becomes 4, the piece is "12" and the function returns true. An empty piece, as in
        // "0,,12" or "5,", is not a number and fails; duplicates are kept.
        const size_t comma = std::min(text.find(',', start), text.size());
        const auto percent = wholeNumber(std::string_view(text).substr(start, comma - start), 0, 99);
        if (!percent)
            return fail(error, "--vat-rates takes whole percents from 0 to 99 separated by commas");
        options.vatRates.push_back(*percent);
        if (comma == text.size())
            return true;
        start = comma + 1;
    }
}

const std::vector<Flag>& flags() {
    // The table is built once, on the first call, and then shared by every later lookup.
    static const std::vector<Flag> table{
        {"--help", false, [](Options& o, const std::string&, std::string&) { return o.help = true; }},
        {"-h", false, [](Options& o, const std::string&, std::string&) { return o.help = true; }},
        {"--host", true,
         [](Options& o, const std::string& v, std::string&) {
             o.host = v;
             return true;
         }},
        {"--port", true,
         [](Options& o, const std::string& v, std::string& error) {
             const auto port = wholeNumber(v, 0, 65535);
             if (!port)
                 return fail(error, "--port takes a number from 0 to 65535");
             o.port = *port;
             return true;
         }},
        {"--db", true,
         [](Options& o, const std::string& v, std::string&) {
             o.db = v;
             return true;
         }},
        {"--token", true,
         [](Options& o, const std::string& v, std::string& error) {
             if (v.empty())
                 return fail(error, "--token must not be empty");
             o.token = v;
             return true;
         }},
        {"--tls-cert", true,
         [](Options& o, const std::string& v, std::string&) {
             o.tlsCert = v;
             return true;
         }},
        {"--tls-key", true,
         [](Options& o, const std::string& v, std::string&) {
             o.tlsKey = v;
             return true;
         }},
        {"--pin-lockout-ms", true,
         [](Options& o, const std::string& v, std::string& error) {
             // The upper bound of 300000 ms is PinGuard's five-minute longest lockout, and the
             // lower bound matches PinGuard's own clamp to at least 1 ms.
             const auto ms = wholeNumber(v, 1, 300000);
             if (!ms)
                 return fail(error, "--pin-lockout-ms takes a number from 1 to 300000");
             o.firstPinLockout = std::chrono::milliseconds(*ms);
             return true;
         }},
        {"--vat-rates", true, applyVatRates},
        {"--reset", false, [](Options& o, const std::string&, std::string&) { return o.reset = true; }},
        {"--seed", true,
         [](Options& o, const std::string& v, std::string& error) {
             if (v == "demo")
                 o.seed = SeedKind::Demo;
             else if (v == "empty")
                 o.seed = SeedKind::Empty;
             else
                 return fail(error, "--seed takes demo or empty");
             return true;
         }},
    };
    return table;
}

} // namespace

std::optional<Options> parseOptions(int argc, const char* const* argv, std::string& error) {
    Options options;
    // Set before the loop so that a --token argument overrides it.
    options.token = kDefaultBearerToken;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto& table = flags();
        const auto flag = std::find_if(table.begin(), table.end(), [&arg](const Flag& f) { return arg == f.name; });
        if (flag == table.end()) {
            error = "unknown option " + arg;
            return std::nullopt;
        }
        std::string value;
        if (flag->takesValue) {
            // A value-taking flag given as the last argument, such as a trailing "--port", ends
            // parsing with "--port needs a value".
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return std::nullopt;
            }
            // The next argument is taken as it stands even when it looks like a flag: "--host
            // --reset" sets the host to "--reset".
            value = argv[++i];
        }
        if (!flag->apply(options, value, error))
            return std::nullopt;
    }
    // Comparing the two emptinesses accepts both paths or neither; HTTPS is later chosen only from
    // a non-empty certificate.
    if (options.tlsCert.empty() != options.tlsKey.empty()) {
        error = "--tls-cert and --tls-key go together";
        return std::nullopt;
    }
    return options;
}

} // namespace vantorix::sim
