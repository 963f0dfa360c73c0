/*
 * Keeps one process-wide ShellContext in a function-local static. setShellContext replaces all its
 * providers at once. Each getter calls its provider on every use and returns null, empty text or a
 * default operator when that provider was never set.
 */
#include "gui/toolkit/shellcontext.h"

#include "base/model/kkmoperator.h"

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

QString dataFolder() {
    const auto& provider = context().dataFolder;
    return provider ? provider() : QString();
}

TKKMOperator currentOperator() {
    const auto& provider = context().currentOperator;
    return provider ? provider() : TKKMOperator{};
}

} // namespace vantorix
