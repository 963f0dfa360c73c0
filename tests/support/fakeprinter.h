#pragma once
// A receipt printer for the tests: reads an ESC/POS stream back into the paper it would print (a one-bit image)
// and the events around it (initialise, feed, cut, drawer kick, status questions), and answers DLE EOT from a
// script. FakePrinter serves it on 127.0.0.1 (as a network printer on port 9100 would be) or on a pseudo-terminal
// that stands for the USB device file, on a thread of its own so the code under test may block.

#include <QByteArray>
#include <QImage>
#include <QString>

#include <array>
#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace vantorix::test {

// Answers to DLE EOT 1 to 4; an empty one is never given.
using StatusScript = std::array<std::optional<quint8>, 4>;

namespace printerScripts {
inline constexpr StatusScript ready{0x12, 0x12, 0x12, 0x12};
inline constexpr StatusScript paperOut{0x1A, 0x32, 0x12, 0x72};
inline constexpr StatusScript coverOpen{0x1A, 0x16, 0x12, 0x12};
inline constexpr StatusScript cutterJam{0x1A, 0x52, 0x08, 0x12};
inline constexpr StatusScript silent{};
} // namespace printerScripts

struct PrinterEvent {
    enum class Kind { Initialise, Raster, Column, Feed, LineSpacing, LineFeed, Cut, Drawer, StatusQuery, Other };
    Kind kind = Kind::Other;
    int value = 0; // Raster/Column: rows; Feed/LineSpacing: dots; Cut: 0 full, 1 partial; Drawer: pin; query: n
    int width = 0; // Raster/Column: dots across
    int mode = 0;  // Raster: m of GS v 0; Column: m of ESC *
    bool operator==(const PrinterEvent&) const = default;
};

class EscPosReader {
public:
    // Takes the next bytes of the stream (a command may be split anywhere) and returns the answers to send back.
    QByteArray feed(const QByteArray& bytes);
    // A connection ended: a command it left half-sent is dropped.
    void dropPartial() { m_pending.clear(); }

    void setScript(const StatusScript& script) { m_script = script; }
    // What was printed: white paper, black dots (Format_Mono, index 1 black), as wide as the widest image, from the
    // top of the paper to the last row that carried an image.
    QImage paper() const;
    const std::vector<PrinterEvent>& events() const { return m_events; }
    // Events other than status questions, for comparing what a print did.
    std::vector<PrinterEvent> printEvents() const;
    qint64 bytesRead() const { return m_bytesRead; }

private:
    // Parses one command at the front of the pending bytes; false when it is not complete yet.
    bool parseOne(QByteArray& answers);
    void putRasterRows(const char* data, int rowBytes, int rows);
    void putColumns(const char* data, int columns, int bytesPerColumn);
    void setDot(int x, int y);
    void ensureRows(int rows);

    QByteArray m_pending;
    StatusScript m_script = printerScripts::ready;
    std::vector<QByteArray> m_rows;
    int m_widthDots = 0;
    int m_inkBottom = 0;
    int m_y = 0;
    int m_lineSpacing = 30;
    std::vector<PrinterEvent> m_events;
    qint64 m_bytesRead = 0;
};

class FakePrinter {
public:
    enum class Transport { Network, Device };
    explicit FakePrinter(Transport transport = Transport::Network);
    ~FakePrinter();
    FakePrinter(const FakePrinter&) = delete;
    FakePrinter& operator=(const FakePrinter&) = delete;

    bool isValid() const { return m_fd >= 0; }
    // "tcp://127.0.0.1:PORT" or the device file's path, as a profile or the command line names it.
    QString address() const { return m_address; }

    void setScript(const StatusScript& script);
    // After this many bytes the printer takes nothing more (a jammed or hung printer); -1 reads on for ever.
    void stopReadingAfter(qint64 bytes);

    QImage paper() const;
    std::vector<PrinterEvent> events() const;
    std::vector<PrinterEvent> printEvents() const;
    qint64 bytesRead() const;
    int connections() const;

private:
    void serve();
    bool readFrom(int fd);

    Transport m_transport;
    int m_fd = -1;        // listening socket, or the pseudo-terminal's master side
    int m_keepSlave = -1; // the device side held open, so the master never sees it hang up between two users
    int m_wake[2] = {-1, -1};
    QString m_address;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    EscPosReader m_reader;
    qint64 m_readLimit = -1;
    int m_connections = 0;
};

} // namespace vantorix::test
