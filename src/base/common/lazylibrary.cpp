#include "base/common/lazylibrary.h"

namespace vantorix {

LibraryFunctions::LibraryFunctions(const QString& file, QLibrary::LoadHints hints) : m_library(file) {
    m_library.setLoadHints(hints);
    // Never unloaded: the functions handed out stay valid until the process ends.
    if (!m_library.load())
        m_error = QStringLiteral("Не удалось загрузить библиотеку %1: %2").arg(file, m_library.errorString());
}

QFunctionPointer LibraryFunctions::resolveAddress(const char* name) {
    if (!m_library.isLoaded())
        return nullptr;
    const QFunctionPointer address = m_library.resolve(name);
    if (!address && m_error.isEmpty())
        m_error = QStringLiteral("В библиотеке %1 нет функции %2").arg(m_library.fileName(), QLatin1String(name));
    return address;
}

QLibrary::LoadHints ownDependenciesFirst() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return {};
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
    return {};
#else
    return QLibrary::DeepBindHint;
#endif
#else
    return QLibrary::DeepBindHint;
#endif
}

} // namespace vantorix
