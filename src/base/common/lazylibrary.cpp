#include "base/common/lazylibrary.h"

#include <dlfcn.h>

namespace vantorix {

namespace {

QString loaderError() {
    const char* text = dlerror();
    return text ? QString::fromLocal8Bit(text) : QString();
}

} // namespace

// dlopen() itself rather than QLibrary: given "libcurl.so.4", QLibrary first tries names it derives from it
// ("libcurl.so.4.so" and the like) through every folder of the library path, some eighty failed look-ups before
// the one that is found.
LibraryFunctions::LibraryFunctions(const QString& file, LoadHints hints) : m_file(file) {
    // Never closed: the functions handed out stay valid until the process ends. Bound lazily, as a program linked
    // to the library would be: of libcurl's thirty-odd libraries, those not built to bind at once (Kerberos, zlib,
    // brotli, nghttp2...) would otherwise have every function they import looked up now, most never called.
    m_handle = dlopen(file.toLocal8Bit().constData(),
                      RTLD_LAZY | RTLD_LOCAL | (hints == LoadHints::OwnDependenciesFirst ? RTLD_DEEPBIND : 0));
    if (!m_handle)
        m_error = QStringLiteral("Не удалось загрузить библиотеку %1: %2").arg(file, loaderError());
}

void* LibraryFunctions::resolveAddress(const char* name) {
    if (!m_handle)
        return nullptr;
    void* address = dlsym(m_handle, name);
    if (!address && m_error.isEmpty())
        m_error = QStringLiteral("В библиотеке %1 нет функции %2").arg(m_file, QLatin1String(name));
    return address;
}

LibraryFunctions::LoadHints ownDependenciesFirst() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return LibraryFunctions::LoadHints::None;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
    return LibraryFunctions::LoadHints::None;
#else
    return LibraryFunctions::LoadHints::OwnDependenciesFirst;
#endif
#else
    return LibraryFunctions::LoadHints::OwnDependenciesFirst;
#endif
}

} // namespace vantorix
