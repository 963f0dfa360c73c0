#pragma once
// Libraries the program needs only for some of its work (libcurl for requests, SQLite for the document journal,
// libqrencode for the QR code of a receipt) are opened at their first use instead of being linked: every linked
// library is loaded, relocated and searched for symbols by every process before main(), and the configurator's
// first window and a script's `vantorix-cli boxes` use none of these three. The forwarding files
// (service/curlloader.cpp, journal/sqliteloader.cpp, documents/qrencodeloader.cpp) define the library's functions
// the code calls, each of which opens the library once and forwards to it, so that the callers are written against
// the library's own header and never link to it.

#include <QString>

namespace vantorix {

// Opens one library and resolves its functions, collecting the first reason for a failure.
class LibraryFunctions {
public:
    enum class LoadHints { None, OwnDependenciesFirst };

    // `file` as the dynamic loader takes it: a soname ("libcurl.so.4") is looked for along the library path.
    explicit LibraryFunctions(const QString& file, LoadHints hints = LoadHints::None);

    // Sets `function` to the library's `name`; a missing one (or an unopened library) leaves it null and fails.
    template <class Function> void resolve(const char* name, Function& function) {
        function = reinterpret_cast<Function>(resolveAddress(name));
    }

    // True when the library opened and every function asked for was found.
    bool complete() const { return m_error.isEmpty(); }
    // Why not, naming the library and the missing function; empty when complete().
    QString error() const { return m_error; }

private:
    void* resolveAddress(const char* name);

    QString m_file;
    void* m_handle = nullptr;
    QString m_error;
};

// The load hints for a library with many dependencies of its own (libcurl brings some thirty): its symbols are
// looked up among its own dependencies before the program's, which spares each lookup a walk through every library
// the program already has (Qt and ICU among them). Sanitizer runtimes refuse such libraries, so there it is none.
LibraryFunctions::LoadHints ownDependenciesFirst();

} // namespace vantorix
