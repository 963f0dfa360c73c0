#pragma once

namespace vantorix {

// The configurator's own version, shown on the About page.
inline constexpr const char* kAppVersion = "1.0.1";

} // namespace vantorix
