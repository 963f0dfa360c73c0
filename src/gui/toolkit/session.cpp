/*
 * Answers each question a page asks by calling the matching function from Sources. When that
 * function was not set, it falls back to an absent value: null, empty text, a default operator or
 * false. Nothing is cached, so each call sees the source's current answer.
 */
#include "gui/toolkit/session.h"

#include "base/model/kkmoperator.h"

#include <QDir>

namespace vantorix {

namespace {

QString textOf(const std::function<QString()>& source) {
    return source ? source() : QString();
}

} // namespace

TSettings* Session::settings() const {
    return m_sources.settings ? m_sources.settings() : nullptr;
}

QString Session::scratchFolder() const {
    return textOf(m_sources.scratchFolder);
}

QString Session::callLogFolder() const {
    return textOf(m_sources.callLogFolder);
}

QString Session::dataFolder() const {
    return textOf(m_sources.dataFolder);
}

QString Session::answerFolder() const {
    const QString folder = textOf(m_sources.answerFolder);
    // Empty text, from either an unset source or an empty answer, falls back to the process's
    // current folder.
    return folder.isEmpty() ? QDir::currentPath() : folder;
}

TKKMOperator Session::currentOperator() const {
    return m_sources.currentOperator ? m_sources.currentOperator() : TKKMOperator{};
}

journal::JournalService* Session::journal() const {
    return m_sources.journal ? m_sources.journal() : nullptr;
}

bool Session::openPage(PageId page, const QVariant& payload) const {
    return m_sources.openPage && m_sources.openPage(page, payload);
}

} // namespace vantorix
