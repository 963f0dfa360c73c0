#include "base/service/curlloader.h"

// The header's argument checks are macros named like the functions defined at the end of this file.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <QLibrary>

#include <cstdarg>

namespace {

struct CurlFunctions {
    CURLcode (*globalInit)(long) = nullptr;
    CURL* (*easyInit)() = nullptr;
    void (*easyCleanup)(CURL*) = nullptr;
    CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
    CURLcode (*easyPerform)(CURL*) = nullptr;
    const char* (*easyStrerror)(CURLcode) = nullptr;
    curl_slist* (*slistAppend)(curl_slist*, const char*) = nullptr;
    void (*slistFreeAll)(curl_slist*) = nullptr;
    QString error;
    bool loaded = false;
};

template <class Function> bool resolve(QLibrary& library, const char* name, Function& function, QString& error) {
    function = reinterpret_cast<Function>(library.resolve(name));
    if (!function && error.isEmpty())
        error = QStringLiteral("В библиотеке %1 нет функции %2").arg(library.fileName(), QLatin1String(name));
    return function != nullptr;
}

CurlFunctions loadFunctions(QLibrary& library) {
    CurlFunctions functions;
    if (!library.load()) {
        functions.error =
            QStringLiteral("Не удалось загрузить библиотеку %1: %2").arg(library.fileName(), library.errorString());
        return functions;
    }
    QString& error = functions.error;
    bool ok = resolve(library, "curl_global_init", functions.globalInit, error);
    ok = resolve(library, "curl_easy_init", functions.easyInit, error) && ok;
    ok = resolve(library, "curl_easy_cleanup", functions.easyCleanup, error) && ok;
    ok = resolve(library, "curl_easy_setopt", functions.easySetopt, error) && ok;
    ok = resolve(library, "curl_easy_getinfo", functions.easyGetinfo, error) && ok;
    ok = resolve(library, "curl_easy_perform", functions.easyPerform, error) && ok;
    ok = resolve(library, "curl_easy_strerror", functions.easyStrerror, error) && ok;
    ok = resolve(library, "curl_slist_append", functions.slistAppend, error) && ok;
    ok = resolve(library, "curl_slist_free_all", functions.slistFreeAll, error) && ok;
    functions.loaded = ok;
    return functions;
}

const CurlFunctions& curl() {
    // Never unloaded: handles and the global state live until the process ends.
    static QLibrary library(QStringLiteral(VANTORIX_CURL_LIBRARY));
    static const CurlFunctions functions = loadFunctions(library); // thread-safe once
    return functions;
}

} // namespace

namespace vantorix {

bool canLoadCurlLibrary(const QString& file, QString* error) {
    QLibrary library(file);
    const CurlFunctions functions = loadFunctions(library);
    if (error)
        *error = functions.error;
    return functions.loaded;
}

bool loadCurlLibrary(QString* error) {
    const CurlFunctions& functions = curl();
    if (error)
        *error = functions.error;
    return functions.loaded;
}

} // namespace vantorix

// The libcurl functions the client calls, forwarding to the loaded library. They keep the declarations of
// <curl/curl.h> (and so its C linkage).

CURLcode curl_global_init(long flags) {
    return curl().loaded ? curl().globalInit(flags) : CURLE_FAILED_INIT;
}

CURL* curl_easy_init() {
    return curl().loaded ? curl().easyInit() : nullptr;
}

void curl_easy_cleanup(CURL* handle) {
    if (curl().loaded)
        curl().easyCleanup(handle);
}

// These two keep libcurl's own declarations, whose last named parameter is an enumeration. clang warns that such a
// parameter is promoted before va_start; both enumerations have int as their underlying type, so the promotion
// changes nothing on any ABI this builds for.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wvarargs"
#endif

// The one value after the option is a long, an object pointer, a function pointer or a curl_off_t; the option's
// number says which, as it does inside libcurl.
CURLcode curl_easy_setopt(CURL* handle, CURLoption option, ...) {
    if (!curl().loaded)
        return CURLE_FAILED_INIT;
    va_list arguments;
    va_start(arguments, option);
    CURLcode result = CURLE_UNKNOWN_OPTION;
    if (option < CURLOPTTYPE_OBJECTPOINT)
        result = curl().easySetopt(handle, option, va_arg(arguments, long));
    else if (option < CURLOPTTYPE_FUNCTIONPOINT)
        result = curl().easySetopt(handle, option, va_arg(arguments, void*));
    else if (option < CURLOPTTYPE_OFF_T)
        result = curl().easySetopt(handle, option, va_arg(arguments, void (*)()));
    else if (option < CURLOPTTYPE_BLOB)
        result = curl().easySetopt(handle, option, va_arg(arguments, curl_off_t));
    else
        result = curl().easySetopt(handle, option, va_arg(arguments, void*));
    va_end(arguments);
    return result;
}

// Every piece of information is returned through a pointer.
CURLcode curl_easy_getinfo(CURL* handle, CURLINFO info, ...) {
    if (!curl().loaded)
        return CURLE_FAILED_INIT;
    va_list arguments;
    va_start(arguments, info);
    const CURLcode result = curl().easyGetinfo(handle, info, va_arg(arguments, void*));
    va_end(arguments);
    return result;
}

#if defined(__clang__)
#pragma clang diagnostic pop
#endif

CURLcode curl_easy_perform(CURL* handle) {
    return curl().loaded ? curl().easyPerform(handle) : CURLE_FAILED_INIT;
}

const char* curl_easy_strerror(CURLcode code) {
    return curl().loaded ? curl().easyStrerror(code) : "libcurl is not loaded";
}

curl_slist* curl_slist_append(curl_slist* list, const char* text) {
    return curl().loaded ? curl().slistAppend(list, text) : nullptr;
}

void curl_slist_free_all(curl_slist* list) {
    if (curl().loaded)
        curl().slistFreeAll(list);
}
