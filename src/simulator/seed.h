#pragma once

#include "simulator/service.h"

#include <span>
#include <string>

namespace vantorix::sim {

enum class SeedKind { Demo, Empty };

// The operators a fresh ledger of `kind` starts with, in the order of their ids, as the seed inserts them (with
// their PINs). The empty seed's are the first of the demo's.
std::span<const Operator> seededOperators(SeedKind kind);

// Fills a fresh database; the data set is described at the top of seed.cpp.
void seed(Service& service, Database& db, SeedKind kind);

} // namespace vantorix::sim
