// Two connections opening a journal file that does not exist yet, at the same moment: the writer that creates and
// sets it up, and the page's reader. Neither may ever be told that the database is locked.
#include "base/journal/journal.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <latch>
#include <string>
#include <thread>

using namespace Qt::StringLiterals;
using vantorix::journal::Journal;
using vantorix::journal::Kind;
using vantorix::journal::Record;

namespace {

Record zReport() {
    Record record;
    record.row.kind = Kind::ZReport;
    record.row.issuedAt = QDateTime(QDate(2026, 12, 1), QTime(23, 0));
    record.answer = "{}";
    return record;
}

struct Outcome {
    QString writer, reader;
    qint64 seen = -1; // documents the reader found: 0 or 1, depending on who came first
};

// Both threads start together on a fresh file; the writer keeps one document, the reader lists.
Outcome race(const QString& path, bool readOnlyReader) {
    Outcome outcome;
    std::latch start(2);
    std::thread writer([&] {
        Journal journal;
        start.arrive_and_wait();
        outcome.writer = journal.open(path);
        Record record = zReport();
        if (outcome.writer.isEmpty() && !journal.append(record))
            outcome.writer = journal.lastError();
    });
    std::thread reader([&] {
        Journal journal;
        start.arrive_and_wait();
        outcome.reader = journal.open(path, readOnlyReader);
        if (outcome.reader.isEmpty()) {
            outcome.seen = journal.list({}, 0, 10).size();
            if (!journal.lastError().isEmpty())
                outcome.reader = journal.lastError();
        }
    });
    writer.join();
    reader.join();
    return outcome;
}

} // namespace

TEST(JournalOpen, WriterAndReaderOnAFreshFileNeverFindItLocked) {
    for (const bool readOnlyReader : {false, true}) {
        for (int run = 0; run < 60; ++run) {
            QTemporaryDir dir;
            const QString path = dir.filePath(u"data/journal.db"_s);
            const Outcome outcome = race(path, readOnlyReader);
            const std::string when = "run " + std::to_string(run) + (readOnlyReader ? ", read-only reader" : "");
            ASSERT_TRUE(outcome.writer.isEmpty()) << when << ": " << outcome.writer.toStdString();
            ASSERT_TRUE(outcome.reader.isEmpty()) << when << ": " << outcome.reader.toStdString();
            EXPECT_TRUE(outcome.seen == 0 || outcome.seen == 1) << outcome.seen;
            // Whoever came first, the file ends up whole and at this version.
            Journal after;
            ASSERT_TRUE(after.open(path).isEmpty());
            EXPECT_EQ(after.count({}), 1);
        }
    }
}

// A reader that opens before the writer has made the file reads an empty journal, and the writer's documents once
// they are there.
TEST(JournalOpen, AReadOnlyReaderWaitsForTheFileToBeMade) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"journal.db"_s);
    Journal reader;
    ASSERT_TRUE(reader.open(path, true).isEmpty());
    EXPECT_TRUE(reader.isOpen());
    EXPECT_TRUE(reader.list({}, 0, 10).isEmpty());
    EXPECT_EQ(reader.count({}), 0);
    EXPECT_TRUE(reader.lastError().isEmpty()) << reader.lastError().toStdString();

    Journal writer;
    ASSERT_TRUE(writer.open(path).isEmpty());
    Record record = zReport();
    ASSERT_TRUE(writer.append(record));
    EXPECT_EQ(reader.count({}), 1);
    ASSERT_TRUE(reader.record(record.row.id).has_value());
}
