// Documents need fonts and text shaping, which need a GUI application object; one lives for the whole test run.
#include "support/guiapplication.h"

namespace {

[[maybe_unused]] const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new vantorix::test::GuiApplicationEnvironment("test_documents"));

} // namespace
