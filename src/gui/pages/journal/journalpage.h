// "Журнал документов": every document kept by the issuing pages (gui/kit/keepdocument.h), newest first, found by
// fiscal number, amount, goods or operator, narrowed by cash box, kind and dates, opened again in the viewer and
// exported to CSV. A cashier sees the documents issued under their own operator only.
#pragma once

#include "base/journal/journal.h"
#include "base/journal/returns.h"
#include "gui/kit/pageentry.h"

#include <QPointer>
#include <QWidget>

#include <optional>

namespace vantorix {
class Session;
}

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QListView;
class TfmDocumentImage;

namespace vantorix::journal_page {
class JournalModel;
}

class TJournalPage : public QWidget {
    Q_OBJECT
public:
    explicit TJournalPage(const vantorix::Session& session, QWidget* parent = nullptr);

    static vantorix::kit::PageEntry pageEntry();

    // Reads the journal again with the page's filters (the navigation's choice of the page does this).
    void RefreshJournal();
    // Opens the document of the list's row in the viewer.
    void openRow(int row);
    // Hands the receipt of the list's row to the receipt page for a return (a sale or a purchase only).
    void returnRow(int row);
    // Writes what is listed to `path`; exported() follows.
    void exportTo(const QString& path);

    vantorix::journal_page::JournalModel* model() const { return m_model; }
    TfmDocumentImage* documentViewer() const;

signals:
    void refreshed();
    void documentShown();
    void exported(const QString& error);
    // The line of what has been returned against the chosen receipt is up to date.
    void returnedShown();

private:
    const vantorix::Session& m_session;
    void buildFilters(QWidget* content);
    void applyFilters();
    void loaded(const QString& error, int failure);
    void btnJournalExportClick();
    void updateButtons();
    void showReturned();
    void showSummary(qint64 id, const std::optional<vantorix::journal::ReturnSummary>& summary);
    std::optional<qint32> ownDocuments() const;
    bool narrowed() const;
    // What the empty list says: why it is empty and what to do.
    static QString emptyText(bool narrowed);
    static QString failureText(vantorix::journal::Failure failure, const QString& error, const QString& file);

    QLineEdit* edJournalSearch = nullptr;
    QComboBox* cbJournalCashBox = nullptr;
    QComboBox* cbJournalKind = nullptr;
    QCheckBox* cbJournalPeriod = nullptr;
    QDateEdit* edJournalFrom = nullptr;
    QDateEdit* edJournalTo = nullptr;
    QListView* lbxJournal = nullptr;
    QLabel* lbJournalState = nullptr;
    QPushButton* btnJournalOpen = nullptr;
    QPushButton* btnJournalReturn = nullptr;
    QLabel* lbJournalReturned = nullptr;
    QPushButton* btnJournalExport = nullptr;
    QTimer* m_searchDelay = nullptr;
    vantorix::journal_page::JournalModel* m_model = nullptr;
    QPointer<TfmDocumentImage> m_viewer;
};
