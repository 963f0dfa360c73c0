#pragma once

#include <QString>

// libcurl is loaded when the first request is made instead of when the program starts: with its TLS, Kerberos, LDAP
// and SSH libraries it is some thirty shared objects, and loading and setting them up took longer than building
// and painting the whole first window. This file defines the few libcurl functions the HTTP client calls, each of
// which loads the library once and forwards to it, so the client is written against the ordinary libcurl interface
// (with the header's own argument checks) and never links to it.

namespace vantorix {

// Loads libcurl if it is not loaded yet. Returns false, and a reason in `error` if given, when it cannot be loaded
// or lacks one of the functions the client needs; every forwarded function then fails the way libcurl reports
// failure (no handle, CURLE_FAILED_INIT).
bool loadCurlLibrary(QString* error = nullptr);

// Whether `file` loads as libcurl with every function the client calls, and if not why, the way loadCurlLibrary
// reports it; the library the client uses is not changed.
bool canLoadCurlLibrary(const QString& file, QString* error = nullptr);

} // namespace vantorix
