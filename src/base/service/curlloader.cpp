#include "base/service/curlloader.h"

// The header's argument checks are macros named like the functions defined at the end of this file.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include "base/common/lazylibrary.h"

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

CurlFunctions loadFunctions(const QString& file) {
    vantorix::LibraryFunctions library(file, vantorix::ownDependenciesFirst());
    CurlFunctions functions;
    library.resolve("curl_global_init", functions.globalInit);
    library.resolve("curl_easy_init", functions.easyInit);
    library.resolve("curl_easy_cleanup", functions.easyCleanup);
    library.resolve("curl_easy_setopt", functions.easySetopt);
    library.resolve("curl_easy_getinfo", functions.easyGetinfo);
    library.resolve("curl_easy_perform", functions.easyPerform);
    library.resolve("curl_easy_strerror", functions.easyStrerror);
    library.resolve("curl_slist_append", functions.slistAppend);
    library.resolve("curl_slist_free_all", functions.slistFreeAll);
    functions.error = library.error();
    functions.loaded = library.complete();
    return functions;
}

const CurlFunctions& curl() {
    // Never unloaded: handles and the global state live until the process ends.
    static const CurlFunctions functions = loadFunctions(QStringLiteral(VANTORIX_CURL_LIBRARY)); // thread-safe once
    return functions;
}

} // namespace

namespace vantorix {

bool canLoadCurlLibrary(const QString& file, QString* error) {
    const CurlFunctions functions = loadFunctions(file);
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
