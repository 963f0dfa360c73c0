#include "gui/toolkit/shellcontext.h"

namespace vantorix {

namespace {

ShellContext& context() {
    static ShellContext value;
    return value;
}

} // namespace

void setShellContext(ShellContext value) {
    context() = std::move(value);
}

TSettings* shellSettings() {
    const auto& provider = context().settings;
    return provider ? provider() : nullptr;
}

QString scratchFolder() {
    const auto& provider = context().scratchFolder;
    return provider ? provider() : QString();
}

QString callLogFolder() {
    const auto& provider = context().callLogFolder;
    return provider ? provider() : QString();
}

} // namespace vantorix
