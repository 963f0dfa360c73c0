#pragma once

#include "simulator/service.h"

#include <string>

namespace vantorix::sim {

enum class SeedKind { Demo, Empty };

// Fills a fresh database; the data set is described at the top of seed.cpp.
void seed(Service& service, Database& db, SeedKind kind);

} // namespace vantorix::sim
