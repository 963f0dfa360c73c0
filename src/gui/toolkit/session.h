// What pages and forms need of the application around them, in one object the shell owns and hands to every page
// it creates: the settings store (connection values of calls, defaults of the receipt page, the remembered
// printer), the current operator, the folders for scratch bitmaps, the call log and the receipt answer copy, the
// journal of issued documents, and the way to send the user on to another page with what it is to show (the
// journal's return to the receipt page). A page keeps the reference and hands it on to the forms and calls it starts.
//
//     .create = [](const vantorix::Session& session, QWidget* stack) -> QWidget* { return new TReportsPage(session,
//     stack); }
//     ...
//     if (TSettings* settings = m_session.settings()) ...
//
// The shell's session reads its globals each time (app/shellglobals.h), so it follows a settings object that is
// replaced; a test builds a session of its own over a temporary folder.
#pragma once

#include <QString>
#include <QVariant>

#include <functional>

class TSettings;
struct TKKMOperator;

namespace vantorix::journal {
class JournalService;
}

namespace vantorix {

// The navigation entry numbers; the bar's items are named "lbiNavBar<number>" after them and shown in their order.
enum class PageId : int {
    Connection = 1,
    CashBoxes = 2,
    Operators = 3,
    Reports = 4,
    MoneyPlacement = 5,
    Receipt = 6,
    OperatorBadge = 7,
    About = 8,
    Manual = 9,
    Language = 10,
    Journal = 11,
};

class Session {
public:
    // Each source may be left empty: the value is then absent (null settings, empty folder, operator id 0).
    struct Sources {
        std::function<TSettings*()> settings;
        std::function<QString()> scratchFolder;
        std::function<QString()> callLogFolder;
        std::function<QString()> dataFolder;
        std::function<QString()> answerFolder;
        std::function<TKKMOperator()> currentOperator;
        std::function<journal::JournalService*()> journal;
        // Shows the page of a navigation entry as a click on it would, handing the page's choice `payload`; false
        // when the entry is not offered now.
        std::function<bool(PageId page, const QVariant& payload)> openPage;
    };

    Session() = default;
    explicit Session(Sources sources) : m_sources(std::move(sources)) {}
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Null while there is no settings store (yet).
    TSettings* settings() const;
    // Folder for document bitmaps, with a trailing separator; empty while none was given.
    QString scratchFolder() const;
    // Folder of the call log; empty: calls are not logged.
    QString callLogFolder() const;
    // Folder of the files kept for the user, with a trailing separator; empty: nothing is kept.
    QString dataFolder() const;
    // Folder the copy of the last receipt answer is written to; the process's current folder when none was given.
    QString answerFolder() const;
    // The operator of the last successful connection check; id 0 while none is known.
    TKKMOperator currentOperator() const;
    // The journal of issued documents, owned by the shell; null when nothing is kept (no data folder).
    journal::JournalService* journal() const;
    // Shows the page of navigation entry `page`, whose choice gets `payload` (a return for the receipt page, say);
    // false when there is no such page to show now.
    bool openPage(PageId page, const QVariant& payload = {}) const;

private:
    Sources m_sources;
};

} // namespace vantorix
