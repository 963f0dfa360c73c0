// How every step of the tool says how it went: an exit code and, when it failed, the line that says why, which the
// command prints (report() in output.h) and maps to its exit code. Nothing in the tool throws; the decoders of the
// library do, and `decode` below turns that into a Status at its door.
//
// Exit codes: 0 success, 2 usage (or input that names nothing or cannot be read: an unknown or ambiguous box, a sum
// that is no number, a missing or malformed file), 3 no connection or TLS refused, 4 the cash core refused, 5 an
// answer not in the expected form. A command over several boxes exits with the worst code of them.
#pragma once

#include <QString>

#include <algorithm>
#include <exception>
#include <utility>

namespace vantorix::cli {

enum Exit : int { kOk = 0, kUsage = 2, kNoConnection = 3, kRefused = 4, kBadAnswer = 5 };

inline int worse(int a, int b) {
    return std::max(a, b);
}

struct Status {
    int exit = kOk;
    QString error; // one line for stderr, without the program's prefix; empty on success

    bool ok() const { return exit == kOk; }
    static Status usage(QString why) { return {kUsage, std::move(why)}; }
    static Status failed(int exit, QString why) { return {exit, std::move(why)}; }
};

// A value, or the Status that says why there is none.
template <class T> struct Result {
    T value{};
    Status status;

    bool ok() const { return status.ok(); }
    static Result failed(Status why) {
        Result result;
        result.status = std::move(why);
        return result;
    }
};

// The door at which an exception of the library's decoders (the mapper's, the answers', the journal's) becomes a
// Status: `failure` says what could not be read ("the cash box list is not in the expected form"), the exception's
// text follows it. An answer not in the expected form exits 5; a file of the user's, 2.
template <class Input, class Decoder>
auto decode(const Input& input, Decoder&& decoder, const QString& failure, int exit = kBadAnswer)
    -> Result<decltype(decoder(input))> {
    using Decoded = Result<decltype(decoder(input))>;
    try {
        return Decoded{decoder(input), {}};
    } catch (const std::exception& error) {
        return Decoded::failed(Status::failed(exit, failure + QStringLiteral(": ") + QString::fromUtf8(error.what())));
    }
}

} // namespace vantorix::cli
