#pragma once

#include "simulator/seed.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace vantorix::sim {

struct Options {
    std::string host = "127.0.0.1";
    int port = 8080;
    std::string db = "vantorix-core.db";
    std::string token;
    std::string tlsCert;
    std::string tlsKey;
    bool reset = false;
    SeedKind seed = SeedKind::Demo;
    std::chrono::milliseconds firstPinLockout{1000};
    std::vector<int> vatRates{0, 12}; // the VAT percents a receipt may carry
    bool help = false;
};

// Parses the command line; on a mistake returns nothing and puts the reason into `error`.
std::optional<Options> parseOptions(int argc, const char* const* argv, std::string& error);
const char* usageText();

} // namespace vantorix::sim
