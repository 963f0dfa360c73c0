// GoogleTest areas whose code lays out documents need fonts and text shaping, and so a GUI application object; one
// lives for the whole test run. An area adds it once, in a file of its own:
//
//     [[maybe_unused]] const auto* const kEnvironment =
//         ::testing::AddGlobalTestEnvironment(new vantorix::test::GuiApplicationEnvironment("test_documents"));
#pragma once

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vantorix::test {

class GuiApplicationEnvironment : public ::testing::Environment {
public:
    explicit GuiApplicationEnvironment(const char* programName) : m_name(programName) {}
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        m_argv[0] = m_name.data();
        m_app = std::make_unique<QGuiApplication>(m_argc, m_argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    std::string m_name;
    int m_argc = 1;
    char* m_argv[2] = {nullptr, nullptr};
    std::unique_ptr<QGuiApplication> m_app;
};

} // namespace vantorix::test
