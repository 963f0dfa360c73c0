// The rows of the journal page: one item per document, read a page of rows at a time from the session's journal
// service as the view scrolls, so that a journal of a hundred thousand documents opens as fast as one of ten.
#pragma once

#include "base/journal/journal.h"

#include <QAbstractListModel>

namespace vantorix::journal {
class JournalService;
}

namespace vantorix::journal_page {

// One item per document: its kind over a detail line (kit::DetailRole), and the whole row as its accessible name
// and tooltip. One column only, so that a screen reader hears each document once.
class JournalModel : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int IdRole = Qt::UserRole;
    // Rows read per step.
    static constexpr int kPageSize = 200;

    // `journal` may be null (no data folder): every reload then fails with why.
    explicit JournalModel(journal::JournalService* journal, QObject* parent = nullptr);

    // Reads the first rows of `filter` again; loaded() follows.
    void reload(const journal::Filter& filter);
    const journal::Filter& filter() const { return m_filter; }
    const journal::Row& row(int index) const { return m_rows.at(index); }
    bool loading() const { return m_busy; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // Texts of a row as the list and the CSV file show them, in the language of the moment.
    static QString kindText(const journal::Row& row);
    static QString timeText(const journal::Row& row);
    static QString numberText(const journal::Row& row);
    static QString cashBoxText(const journal::Row& row);
    static QString moneyText(qint64 hundredths);
    // The amount as the list shows it: a report's is the shift's revenue and says so.
    static QString amountText(const journal::Row& row);
    // The detail line: the number a cashier reads off the customer's receipt first, so that a narrow list never cuts
    // it, then amount and time, and last (the part that gives way first) the cash box.
    static QString detailText(const journal::Row& row);
    // The CSV file's header and a row's fields.
    static QStringList csvHeader();
    static QStringList csvFields(const journal::Row& row);

    void languageChanged();

signals:
    // The first rows are in; `error` empty, or why the journal could not be read (and `failure` its kind).
    void loaded(const QString& error, journal::Failure failure);

private:
    void start(qint64 offset);

    journal::JournalService* m_journal = nullptr;
    journal::Filter m_filter;
    QList<journal::Row> m_rows;
    bool m_more = false;
    bool m_busy = false;
    quint64 m_generation = 0;
};

} // namespace vantorix::journal_page
