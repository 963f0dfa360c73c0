// The rows of the journal page: a table model over the journal file, filled a page of rows at a time by a reader
// thread as the view scrolls, so that a journal of a hundred thousand documents opens as fast as one of ten.
#pragma once

#include "base/journal/journal.h"

#include <QAbstractTableModel>
#include <QThreadPool>

namespace vantorix::journal_page {

class JournalModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { KindColumn, TimeColumn, CashBoxColumn, NumberColumn, TotalColumn, ColumnCount };
    static constexpr int IdRole = Qt::UserRole;
    // Rows read per step.
    static constexpr int kPageSize = 200;

    explicit JournalModel(QObject* parent = nullptr);
    ~JournalModel() override;

    // Reads the first rows of `filter` from `path` again; loaded() follows.
    void reload(const QString& path, const journal::Filter& filter);
    const journal::Filter& filter() const { return m_filter; }
    QString path() const { return m_path; }
    const journal::Row& row(int index) const { return m_rows.at(index); }
    bool loading() const { return m_busy; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // Texts of a row as the list and the CSV file show them, in the language of the moment.
    static QString kindText(const journal::Row& row);
    static QString timeText(const journal::Row& row);
    static QString numberText(const journal::Row& row);
    static QString moneyText(qint64 hundredths);

    void languageChanged();

signals:
    // The first rows are in; `error` empty, or why the journal could not be read (and `failure` its kind).
    void loaded(const QString& error, journal::Failure failure);

private:
    struct Page {
        QList<journal::Row> rows;
        bool more = false;
        QString error;
        journal::Failure failure = journal::Failure::None;
    };
    void start(qint64 offset);

    QThreadPool m_reader;
    QString m_path;
    journal::Filter m_filter;
    QList<journal::Row> m_rows;
    bool m_more = false;
    bool m_busy = false;
    quint64 m_generation = 0;
};

// Reads every row of `filter` and writes them as CSV (UTF-8 with a byte order mark, ";" between fields, as the
// spreadsheet programs of this locale read it). Runs on any thread; returns an empty text or why it failed.
QString exportCsv(const QString& journalPath, const journal::Filter& filter, const QString& csvPath);

} // namespace vantorix::journal_page
