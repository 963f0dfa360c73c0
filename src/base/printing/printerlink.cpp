/*
 * Provides PrinterLink in two ways: DescriptorLink drives a non-blocking socket or device file
 * with poll, and QueueLink pipes the stream into an lp process. PrinterLink::open chooses by
 * address kind. It resolves and connects for the network, opens the path for a device, or starts
 * lp for a queue, and returns either a link or the failure to report. Every wait checks the stop
 * token once per slice, and write deadlines restart whenever data moves, so only a stall reaches
 * the limit. Each link owns its descriptor or process and releases it when destroyed.
 */
#include "base/printing/printerlink.h"

#include "base/printing/escpos.h"

#include <QProcess>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

namespace vantorix::printing {

namespace {

// Waits are cut into slices so that a stop request (the program closing) is seen within one of them.
constexpr milliseconds kSlice{50};

// The strerror text is decoded from the local 8-bit encoding.
QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

PrinterStatus failed(PrinterState state, const QString& detail) {
    return {state, detail};
}

enum class Wait { Ready, TimedOut, Stopped, Failed };

// Polls one descriptor for `events` until `deadline`, in slices.
Wait waitFor(int fd, short events, Clock::time_point deadline, const std::stop_token& stop) {
    for (;;) {
        if (stop.stop_requested())
            return Wait::Stopped;
        // Time left, truncated to whole milliseconds; less than one millisecond left already
        // counts as timed out.
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return Wait::TimedOut;
        pollfd entry{fd, events, 0};
        // Each poll waits one slice at most, e.g. with 120 ms left it waits 50, 50, then 20.
        const int ready = ::poll(&entry, 1, int(std::min(left, kSlice).count()));
        // An interrupted poll just goes round again.
        if (ready < 0 && errno != EINTR)
            return Wait::Failed;
        if (ready > 0)
            return (entry.revents & (POLLERR | POLLNVAL)) && !(entry.revents & events) ? Wait::Failed : Wait::Ready;
    }
}

// A socket or a device file: both are a descriptor that is written to and read from.
class DescriptorLink : public PrinterLink {
public:
    // Takes ownership of fd, which the destructor closes.
    DescriptorLink(int fd, bool isSocket, QString where, const PrinterLimits& limits, std::stop_token stop)
        : PrinterLink(limits, std::move(stop)), m_fd(fd), m_socket(isSocket), m_where(std::move(where)) {}
    // Copying is deleted so the descriptor is closed exactly once.
    ~DescriptorLink() override { ::close(m_fd); }
    DescriptorLink(const DescriptorLink&) = delete;
    DescriptorLink& operator=(const DescriptorLink&) = delete;

    // Sockets and device files can both carry status answers back.
    bool answers() const override { return true; }

    std::optional<PrinterStatus> write(const QByteArray& data, qint64& written) override {
        qsizetype offset = 0;
        auto deadline = Clock::now() + m_limits.write;
        while (offset < data.size()) {
            const Wait wait = waitFor(m_fd, POLLOUT, deadline, m_stop);
            if (wait == Wait::Stopped)
                return failed(PrinterState::Cancelled, m_where);
            if (wait == Wait::TimedOut)
                return failed(PrinterState::NotResponding,
                              u"%1: the printer took no data for %2 ms"_s.arg(m_where).arg(m_limits.write.count()));
            const size_t size = size_t(data.size() - offset);
            // MSG_NOSIGNAL makes a closed connection fail with EPIPE instead of raising SIGPIPE;
            // device files use a plain write.
            const ssize_t sent = m_socket ? ::send(m_fd, data.constData() + offset, size, MSG_NOSIGNAL)
                                          : ::write(m_fd, data.constData() + offset, size);
            // A full buffer or an interrupted call goes back to waiting, under the same deadline.
            if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
                continue;
            // A zero-byte result has no errno of its own, so EPIPE is reported instead.
            if (sent <= 0 || wait == Wait::Failed)
                return failed(PrinterState::NotResponding, m_where + u": "_s + systemError(sent < 0 ? errno : EPIPE));
            offset += sent;
            written += sent;
            // Progress restarts the deadline, so a long document only fails if the printer stops
            // taking data for the whole limit.
            deadline = Clock::now() + m_limits.write;
        }
        return std::nullopt;
    }

    std::optional<quint8> readAnswer(milliseconds timeout) override {
        const auto deadline = Clock::now() + timeout;
        for (;;) {
            // Timeout, stop and poll failure all end the same way, with no answer.
            if (waitFor(m_fd, POLLIN, deadline, m_stop) != Wait::Ready)
                return std::nullopt;
            quint8 byte = 0;
            const ssize_t got = ::read(m_fd, &byte, 1);
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
                continue;
            if (got <= 0)
                return std::nullopt; // closed by the printer, or the device cannot be read
            // Bytes that cannot be a status answer are skipped, and the wait continues toward the
            // same deadline.
            if (isStatusAnswer(byte))
                return byte;
        }
    }

    void discardInput() override {
        char buffer[256];
        // Reads in 256-byte chunks for as long as data is ready within 1 ms, and stops at the
        // first quiet poll, read error or end of file.
        while (waitFor(m_fd, POLLIN, Clock::now() + milliseconds(1), m_stop) == Wait::Ready &&
               ::read(m_fd, buffer, sizeof buffer) > 0) {
        }
    }

    // Everything was written straight to the descriptor, so nothing remains to confirm.
    std::optional<PrinterStatus> finish() override { return std::nullopt; }

private:
    int m_fd;
    bool m_socket;
    QString m_where;
};

PrinterLink::Opened openNetwork(const PrinterAddress& address, const PrinterLimits& limits, std::stop_token stop) {
    const QString where = address.text();
    addrinfo hints{};
    // AF_UNSPEC lets the name resolve to IPv4 and IPv6 addresses alike.
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const QByteArray host = address.host.toUtf8();
    const QByteArray port = QByteArray::number(address.port);
    if (const int error = ::getaddrinfo(host.constData(), port.constData(), &hints, &found); error != 0)
        return {nullptr,
                failed(PrinterState::Unreachable, where + u": "_s + QString::fromLocal8Bit(gai_strerror(error)))};
    // freeaddrinfo runs on every return from here on.
    std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> addresses(found, &::freeaddrinfo);

    // One time limit for every address the name resolves to.
    const auto deadline = Clock::now() + limits.connect;
    QString why = u"no address"_s;
    for (const addrinfo* candidate = found; candidate; candidate = candidate->ai_next) {
        // Non-blocking, so connect returns at once and the wait can be cut short by the deadline
        // or the stop token; CLOEXEC keeps the socket out of programs this process starts.
        const int fd = ::socket(candidate->ai_family, candidate->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                                candidate->ai_protocol);
        if (fd < 0) {
            why = systemError(errno);
            continue;
        }
        // An immediate connection gives 0; an error other than EINPROGRESS skips the wait.
        int error = ::connect(fd, candidate->ai_addr, candidate->ai_addrlen) == 0 ? 0 : errno;
        if (error == EINPROGRESS) {
            const Wait wait = waitFor(fd, POLLOUT, deadline, stop);
            socklen_t length = sizeof error;
            if (wait == Wait::Stopped) {
                ::close(fd);
                return {nullptr, failed(PrinterState::Cancelled, where)};
            }
            if (wait == Wait::TimedOut)
                error = ETIMEDOUT;
            else if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
                error = errno;
        }
        if (error == 0) {
            // Status questions are three bytes each: they must not wait for more to fill a segment.
            const int on = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            return {std::make_unique<DescriptorLink>(fd, true, where, limits, std::move(stop)), {}};
        }
        ::close(fd);
        why = error == ETIMEDOUT ? u"no connection within %1 ms"_s.arg(limits.connect.count()) : systemError(error);
        // A timeout ends the search: the shared deadline has passed, so later addresses would get
        // no time.
        if (error == ETIMEDOUT)
            break;
    }
    // why carries the failure of the last address tried, or "no address" when the list is empty.
    return {nullptr, failed(PrinterState::Unreachable, where + u": "_s + why)};
}

PrinterLink::Opened openDevice(const PrinterAddress& address, const PrinterLimits& limits, std::stop_token stop) {
    const QByteArray path = address.path.toLocal8Bit();
    // O_NONBLOCK lets waitFor bound every read and write; O_NOCTTY keeps a serial device from
    // becoming the controlling terminal.
    const int fd = ::open(path.constData(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        // Permission errors get their own state so they can be told apart from a missing device.
        if (error == EACCES || error == EPERM)
            return {nullptr, failed(PrinterState::AccessDenied, address.path)};
        return {nullptr, failed(PrinterState::Unreachable, address.path + u": "_s + systemError(error))};
    }
    return {std::make_unique<DescriptorLink>(fd, false, address.path, limits, std::move(stop)), {}};
}

// A raw job for a CUPS queue: `lp -d QUEUE -o raw`, started with an argument list (never through a shell), the
// stream on its standard input. The queue does not tell the printer's state; it accepts the job or refuses it.
class QueueLink : public PrinterLink {
public:
    QueueLink(const QString& queue, const PrinterLimits& limits, std::stop_token stop)
        : PrinterLink(limits, std::move(stop)), m_queue(queue) {}
    // A process still running is killed and given up to a second to exit.
    ~QueueLink() override {
        if (m_lp.state() != QProcess::NotRunning) {
            m_lp.kill();
            m_lp.waitForFinished(1000);
        }
    }
    QueueLink(const QueueLink&) = delete;
    QueueLink& operator=(const QueueLink&) = delete;

    // Must succeed before the link is used; open hands out a queue link only after this succeeds.
    std::optional<PrinterStatus> start() {
        m_lp.start(u"lp"_s, {u"-d"_s, m_queue, u"-o"_s, u"raw"_s});
        // The connect limit bounds how long lp may take to start.
        if (!m_lp.waitForStarted(int(m_limits.connect.count())))
            return failed(PrinterState::Unreachable, u"lp: "_s + m_lp.errorString());
        return std::nullopt;
    }

    bool answers() const override { return false; }

    std::optional<PrinterStatus> write(const QByteArray& data, qint64& written) override {
        // QProcess buffers all of the data at once; the loop then waits for that buffer to drain
        // and counts what lp took.
        m_lp.write(data);
        qint64 pending = m_lp.bytesToWrite();
        auto deadline = Clock::now() + m_limits.write;
        while (pending > 0) {
            if (m_stop.stop_requested())
                return failed(PrinterState::Cancelled, m_queue);
            if (Clock::now() > deadline)
                return failed(PrinterState::NotResponding, u"lp -d %1: no data taken"_s.arg(m_queue));
            // lp exiting before it took everything means it refused the job.
            if (m_lp.state() == QProcess::NotRunning)
                return refused();
            m_lp.waitForBytesWritten(int(kSlice.count()));
            // Any drop in the buffered amount counts as progress and restarts the deadline.
            if (m_lp.bytesToWrite() < pending) {
                written += pending - m_lp.bytesToWrite();
                pending = m_lp.bytesToWrite();
                deadline = Clock::now() + m_limits.write;
            }
        }
        return std::nullopt;
    }

    std::optional<quint8> readAnswer(milliseconds) override { return std::nullopt; }
    void discardInput() override {}

    std::optional<PrinterStatus> finish() override {
        // Closing standard input tells lp the job is complete; the deadline for its exit is not
        // extended.
        m_lp.closeWriteChannel();
        const auto deadline = Clock::now() + m_limits.write;
        while (!m_lp.waitForFinished(int(kSlice.count()))) {
            if (m_stop.stop_requested())
                return failed(PrinterState::Cancelled, m_queue);
            if (Clock::now() > deadline)
                return failed(PrinterState::NotResponding, u"lp -d %1: no answer"_s.arg(m_queue));
        }
        // A crash or a non-zero exit code counts as a refusal.
        if (m_lp.exitStatus() != QProcess::NormalExit || m_lp.exitCode() != 0)
            return refused();
        return std::nullopt;
    }

private:
    PrinterStatus refused() {
        // Waits for lp to exit so its error output is complete; empty output falls back to the
        // exit code.
        m_lp.waitForFinished(1000);
        QString why = QString::fromLocal8Bit(m_lp.readAllStandardError()).trimmed();
        if (why.isEmpty())
            why = u"lp -d %1: exit code %2"_s.arg(m_queue).arg(m_lp.exitCode());
        return failed(PrinterState::QueueRefused, why);
    }

    QString m_queue;
    QProcess m_lp;
};

} // namespace

PrinterLink::Opened PrinterLink::open(const PrinterAddress& address, const PrinterLimits& limits,
                                      std::stop_token stop) {
    // A stop already requested returns before anything is resolved, opened or started.
    if (stop.stop_requested())
        return {nullptr, failed(PrinterState::Cancelled, address.text())};
    switch (address.kind) {
    case PrinterAddress::Kind::Network:
        return openNetwork(address, limits, std::move(stop));
    case PrinterAddress::Kind::Device:
        return openDevice(address, limits, std::move(stop));
    case PrinterAddress::Kind::Queue: {
        auto link = std::make_unique<QueueLink>(address.path, limits, std::move(stop));
        if (auto failure = link->start())
            return {nullptr, *failure};
        return {std::move(link), {}};
    }
    }
    // Reached only for a kind value outside the three handled cases.
    return {nullptr, failed(PrinterState::Unreachable, address.text())};
}

} // namespace vantorix::printing
