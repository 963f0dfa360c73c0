/*
 * Plays a receipt printer for tests: it listens on a loopback TCP port or a pseudo-terminal, and a
 * background thread reads what arrives and passes it to an EscPosReader. The reader parses ESC/POS
 * commands into events and paints their dots into a one-bit paper image. It also gathers scripted
 * answers to status queries, which the thread writes back to the sender. The reader, the read
 * limit and the connection count are shared between the test thread and the serving thread, so
 * every access takes m_mutex. A byte written to the wake pipe stops the thread.
 */
#include "support/fakeprinter.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace vantorix::test {

namespace {

// Reads a little-endian 16-bit value; bytes 0x80,0x01 give 0x180 = 384. The caller must already
// have checked that at + 1 is within bytes.
int little16(const QByteArray& bytes, qsizetype at) {
    return quint8(bytes[at]) | quint8(bytes[at + 1]) << 8;
}

} // namespace

// The byte count includes bytes of an incomplete command that is still pending. That command stays
// in m_pending until a later feed completes it.
QByteArray EscPosReader::feed(const QByteArray& bytes) {
    m_bytesRead += bytes.size();
    m_pending += bytes;
    QByteArray answers;
    while (!m_pending.isEmpty() && parseOne(answers)) {
    }
    return answers;
}

// Returns false, leaving m_pending untouched, when the command at its head needs more bytes than
// have arrived. On success it records one event and removes that command's bytes.
bool EscPosReader::parseOne(QByteArray& answers) {
    const QByteArray& p = m_pending;
    auto need = [&](qsizetype n) { return p.size() >= n; };
    auto consume = [&](qsizetype n, PrinterEvent event) {
        m_events.push_back(event);
        m_pending.remove(0, n);
        return true;
    };
    using Kind = PrinterEvent::Kind;
    // The feed loop guarantees m_pending is not empty here.
    const quint8 first = quint8(p[0]);
    if (first == 0x0A) {
        m_y += m_lineSpacing;
        return consume(1, {Kind::LineFeed, m_lineSpacing});
    }
    // Any byte that does not start ESC, GS or DLE is taken alone as Other, so plain text leaves no
    // ink on the paper.
    if (first != 0x1B && first != 0x1D && first != 0x10)
        return consume(1, {Kind::Other, first});
    if (!need(2))
        return false;
    const char command = p[1];
    // DLE EOT n: for n from 1 to 4 with a script entry set, that entry's byte is answered. Any
    // other n still records the query but answers nothing.
    if (first == 0x10) {
        if (command != 0x04)
            return consume(2, {Kind::Other, first});
        if (!need(3))
            return false;
        const int n = quint8(p[2]);
        if (n >= 1 && n <= 4 && m_script[size_t(n - 1)])
            answers.append(char(*m_script[size_t(n - 1)]));
        return consume(3, {Kind::StatusQuery, n});
    }
    if (first == 0x1B) {
        switch (command) {
        // ESC @ and ESC 2 both reset line spacing to 30 dots.
        case '@':
            m_lineSpacing = 30;
            return consume(2, {Kind::Initialise});
        case '2':
            m_lineSpacing = 30;
            return consume(2, {Kind::LineSpacing, 30});
        case '3':
        case 'J':
        case 'a':
            if (!need(3))
                return false;
            if (command == '3') {
                m_lineSpacing = quint8(p[2]);
                return consume(3, {Kind::LineSpacing, m_lineSpacing});
            }
            if (command == 'J') {
                m_y += quint8(p[2]);
                return consume(3, {Kind::Feed, quint8(p[2])});
            }
            return consume(3, {Kind::Other, 'a'});
        case 'p':
            if (!need(5))
                return false;
            // ESC p takes five bytes; an odd first parameter reports pin 5, an even one pin 2.
            return consume(5, {Kind::Drawer, (quint8(p[2]) & 1) ? 5 : 2});
        // Modes from 32 up carry three bytes (24 dots) per column, the others one. For example,
        // mode 33 with 384 columns needs 5 + 1152 bytes before anything is consumed.
        case '*': {
            if (!need(5))
                return false;
            const int mode = quint8(p[2]);
            const int columns = little16(p, 3);
            const int perColumn = mode >= 32 ? 3 : 1;
            if (!need(5 + qsizetype(columns) * perColumn))
                return false;
            putColumns(p.constData() + 5, columns, perColumn);
            return consume(5 + qsizetype(columns) * perColumn, {Kind::Column, perColumn * 8, columns, mode});
        }
        default:
            return consume(2, {Kind::Other, command});
        }
    }
    // GS
    if (command == 'V') {
        // GS V 65/66 carries a feed byte that advances m_y and reports cut 0 or 1. Other modes map
        // through m % 48, so 0 and 48 give 0, 1 and 49 give 1.
        if (!need(3))
            return false;
        const int m = quint8(p[2]);
        if (m == 65 || m == 66) {
            if (!need(4))
                return false;
            m_y += quint8(p[3]);
            return consume(4, {Kind::Cut, m - 65});
        }
        return consume(3, {Kind::Cut, m % 48});
    }
    if (command == 'v') {
        // Eight-byte header: the mode is at 3, the row width in bytes at 4 and the row count at 6.
        // For example, 48 bytes by 100 rows consumes 4808 bytes.
        if (!need(8))
            return false;
        const int rowBytes = little16(p, 4);
        const int rows = little16(p, 6);
        if (!need(8 + qsizetype(rowBytes) * rows))
            return false;
        putRasterRows(p.constData() + 8, rowBytes, rows);
        return consume(8 + qsizetype(rowBytes) * rows, {Kind::Raster, rows, rowBytes * 8, quint8(p[3])});
    }
    return consume(2, {Kind::Other, command});
}

// Pads every row, old ones too, because the width may have grown since they were made. Widths
// round up to whole bytes: 385 dots need 49 bytes.
void EscPosReader::ensureRows(int rows) {
    const int bytes = (m_widthDots + 7) / 8;
    if (int(m_rows.size()) < rows)
        m_rows.resize(size_t(rows));
    for (QByteArray& row : m_rows)
        if (row.size() < bytes)
            row.append(QByteArray(bytes - row.size(), '\0'));
}

// Rows are ORed in at m_y, so prints that overlap add ink rather than replace it.
void EscPosReader::putRasterRows(const char* data, int rowBytes, int rows) {
    m_widthDots = std::max(m_widthDots, rowBytes * 8);
    ensureRows(m_y + rows);
    for (int r = 0; r < rows; ++r) {
        QByteArray& row = m_rows[size_t(m_y + r)];
        for (int b = 0; b < rowBytes; ++b)
            row[b] = char(row[b] | data[qsizetype(r) * rowBytes + b]);
    }
    // A raster image moves the paper on by its own height.
    m_y += rows;
    m_inkBottom = std::max(m_inkBottom, m_y);
}

// Each column's bytes stack downward, and the top bit is the topmost dot. Byte k covers rows m_y +
// 8k to m_y + 8k + 7.
void EscPosReader::putColumns(const char* data, int columns, int bytesPerColumn) {
    m_widthDots = std::max(m_widthDots, columns);
    ensureRows(m_y + bytesPerColumn * 8);
    for (int x = 0; x < columns; ++x)
        for (int k = 0; k < bytesPerColumn; ++k)
            for (int bit = 0; bit < 8; ++bit)
                if (quint8(data[x * bytesPerColumn + k]) & (0x80 >> bit))
                    setDot(x, m_y + k * 8 + bit);
    // The line feed after it moves the paper; the image itself does not.
    m_inkBottom = std::max(m_inkBottom, m_y + bytesPerColumn * 8);
}

// The caller must have grown m_rows and the row width to cover (x, y) through ensureRows.
void EscPosReader::setDot(int x, int y) {
    QByteArray& row = m_rows[size_t(y)];
    row[x >> 3] = char(row[x >> 3] | (0x80 >> (x & 7)));
}

// Colour index 0 is white and 1 black, so set bits print black. The height is the lowest inked row
// (at least 1), so a trailing feed with no ink adds nothing.
QImage EscPosReader::paper() const {
    QImage image(std::max(1, m_widthDots), std::max(1, m_inkBottom), QImage::Format_Mono);
    image.setColor(0, qRgb(255, 255, 255));
    image.setColor(1, qRgb(0, 0, 0));
    image.fill(0);
    for (int y = 0; y < m_inkBottom && y < int(m_rows.size()); ++y)
        std::memcpy(image.scanLine(y), m_rows[size_t(y)].constData(),
                    size_t(std::min<qsizetype>(m_rows[size_t(y)].size(), image.bytesPerLine())));
    return image;
}

// Drops status queries so a test can compare what was printed whether or not the sender polled.
std::vector<PrinterEvent> EscPosReader::printEvents() const {
    std::vector<PrinterEvent> out;
    std::copy_if(m_events.begin(), m_events.end(), std::back_inserter(out),
                 [](const PrinterEvent& e) { return e.kind != PrinterEvent::Kind::StatusQuery; });
    return out;
}

// On any setup failure it returns without starting the thread, and the destructor then only closes
// descriptors.
FakePrinter::FakePrinter(Transport transport) : m_transport(transport) {
    if (::pipe2(m_wake, O_CLOEXEC) != 0)
        return;
    if (transport == Transport::Network) {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // A small receive buffer, as a printer has: a printer that stops reading is noticed after kilobytes, not
        // after the megabytes the loopback would otherwise swallow.
        const int buffer = 4096;
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The port is zero, so the system picks a free one, and getsockname reads it back for
        // m_address.
        if (::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(m_fd, 4) != 0 ||
            ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ::close(m_fd);
            m_fd = -1;
            return;
        }
        m_address = u"tcp://127.0.0.1:%1"_s.arg(ntohs(address.sin_port));
    } else {
        // A pseudo-terminal is a character device opened by its path and read and written both ways, like the USB
        // printer class device; its line discipline is switched to raw so every byte passes unchanged.
        m_fd = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (m_fd < 0 || ::grantpt(m_fd) != 0 || ::unlockpt(m_fd) != 0) {
            m_fd = -1;
            return;
        }
        m_address = QString::fromLocal8Bit(::ptsname(m_fd));
        // Keeping a slave descriptor open means the master does not see a hang-up whenever the
        // program under test closes its own.
        m_keepSlave = ::open(::ptsname(m_fd), O_RDWR | O_NOCTTY | O_CLOEXEC);
        termios raw{};
        ::tcgetattr(m_keepSlave, &raw);
        ::cfmakeraw(&raw);
        ::tcsetattr(m_keepSlave, TCSANOW, &raw);
        ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) | O_NONBLOCK);
    }
    // The thread starts last, after m_fd and m_address are set.
    m_thread = std::thread([this] { serve(); });
}

// The wake byte makes serve's poll report watched[0] and leave its loop. The join comes before the
// descriptors are closed, so the thread never uses a closed one.
FakePrinter::~FakePrinter() {
    if (m_thread.joinable()) {
        const char stop = 'x';
        [[maybe_unused]] const ssize_t written = ::write(m_wake[1], &stop, 1);
        m_thread.join();
    }
    for (int fd : {m_fd, m_keepSlave, m_wake[0], m_wake[1]})
        if (fd >= 0)
            ::close(fd);
}

void FakePrinter::setScript(const StatusScript& script) {
    std::lock_guard lock(m_mutex);
    m_reader.setScript(script);
}

// A negative limit means no limit. Once the reader has counted this many bytes, serve stops
// polling for input and the sender's buffers fill up.
void FakePrinter::stopReadingAfter(qint64 bytes) {
    std::lock_guard lock(m_mutex);
    m_readLimit = bytes;
}

// Locked because the serving thread feeds the same reader; the image is returned by value.
QImage FakePrinter::paper() const {
    std::lock_guard lock(m_mutex);
    return m_reader.paper();
}

std::vector<PrinterEvent> FakePrinter::events() const {
    std::lock_guard lock(m_mutex);
    return m_reader.events();
}

std::vector<PrinterEvent> FakePrinter::printEvents() const {
    std::lock_guard lock(m_mutex);
    return m_reader.printEvents();
}

qint64 FakePrinter::bytesRead() const {
    std::lock_guard lock(m_mutex);
    return m_reader.bytesRead();
}

int FakePrinter::connections() const {
    std::lock_guard lock(m_mutex);
    return m_connections;
}

// Reads what is there from one side; false when that side is closed.
bool FakePrinter::readFrom(int fd) {
    char buffer[4096];
    size_t wanted = sizeof buffer;
    {
        std::lock_guard lock(m_mutex);
        // Reads no more than the limit allows: with a limit of 5000 and 4500 already read, at most
        // 500 bytes are asked for.
        if (m_readLimit >= 0)
            wanted = size_t(std::clamp<qint64>(m_readLimit - m_reader.bytesRead(), 0, qint64(sizeof buffer)));
    }
    if (wanted == 0)
        return true;
    const ssize_t got = ::read(fd, buffer, wanted);
    // EAGAIN and EINTR mean nothing to read yet, and the side stays open. Any other error is
    // treated as closed.
    if (got < 0)
        return errno == EAGAIN || errno == EINTR;
    if (got == 0)
        return false;
    QByteArray answers;
    {
        std::lock_guard lock(m_mutex);
        answers = m_reader.feed(QByteArray(buffer, got));
    }
    if (!answers.isEmpty()) {
        // Answers go back on the same descriptor the query came from.
        [[maybe_unused]] const ssize_t written = ::write(fd, answers.constData(), size_t(answers.size()));
    }
    return true;
}

// The poll set is rebuilt each pass: the wake pipe first, the listening socket second on TCP, and
// the data descriptor last. The 100 ms timeout lets a changed read limit take effect.
void FakePrinter::serve() {
    int client = -1;
    for (;;) {
        bool reading = true;
        {
            std::lock_guard lock(m_mutex);
            reading = m_readLimit < 0 || m_reader.bytesRead() < m_readLimit;
        }
        std::vector<pollfd> watched{{m_wake[0], POLLIN, 0}};
        const int data = m_transport == Transport::Network ? client : m_fd;
        if (m_transport == Transport::Network)
            watched.push_back({m_fd, POLLIN, 0});
        if (data >= 0)
            watched.push_back({data, short(reading ? POLLIN : 0), 0});
        if (::poll(watched.data(), nfds_t(watched.size()), 100) < 0 && errno != EINTR)
            break;
        if (watched[0].revents)
            break;
        // Index 1 is the listening socket only on TCP.
        if (m_transport == Transport::Network && (watched[1].revents & POLLIN)) {
            // One connection at a time, as a printer's port 9100 serves them: a new one ends the old one.
            if (client >= 0)
                ::close(client);
            client = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
            std::lock_guard lock(m_mutex);
            m_reader.dropPartial();
            ++m_connections;
        }
        const pollfd& last = watched.back();
        // The fd comparison matters because, with no client yet, the last entry is the listening
        // socket.
        const bool woken = data >= 0 && last.fd == data && (last.revents & (POLLIN | POLLHUP | POLLERR));
        // A printer that stopped reading still notices the other side hang up.
        const bool closed = woken && (reading ? !readFrom(data) : (last.revents & (POLLHUP | POLLERR)) != 0);
        // On a pseudo-terminal m_fd is never closed here, and the loop keeps polling it.
        if (closed && m_transport == Transport::Network) {
            ::close(client);
            client = -1;
            std::lock_guard lock(m_mutex);
            m_reader.dropPartial();
        }
    }
    if (client >= 0)
        ::close(client);
}

} // namespace vantorix::test
