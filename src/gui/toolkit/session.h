// What pages and forms need of the application around them, in one object the shell owns and hands to every page
// it creates: the settings store (connection values of calls, defaults of the receipt page, the remembered
// printer), the current operator, the folders for scratch bitmaps, the call log, the journal and the receipt
// answer copy, and the way to send the user on to another page (the journal's return to the receipt page). A page keeps
// the reference and hands it on to the forms and calls it starts.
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

#include <functional>

class TSettings;
struct TKKMOperator;

namespace vantorix {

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
        // Shows the page of a navigation entry (gui/kit/pageentry.h's PageId) as a click on it would; false when
        // the entry is not offered now.
        std::function<bool(int pageId)> openPage;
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
    // Folder of the files kept for the user (the journal), with a trailing separator; empty: nothing is kept.
    QString dataFolder() const;
    // Folder the copy of the last receipt answer is written to; the process's current folder when none was given.
    QString answerFolder() const;
    // The operator of the last successful connection check; id 0 while none is known.
    TKKMOperator currentOperator() const;
    // Shows the page of navigation entry `pageId`; false when there is no such page to show now.
    bool openPage(int pageId) const;

private:
    Sources m_sources;
};

} // namespace vantorix
