// Printing lays documents out, which needs fonts and text shaping, and so a GUI application object for the run.
#include "support/guiapplication.h"

namespace {

[[maybe_unused]] const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new vantorix::test::GuiApplicationEnvironment("test_printing"));

} // namespace
