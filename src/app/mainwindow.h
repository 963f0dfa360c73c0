// The configurator's one window: navigation bar on the left (main list `lbxNavBar`, footer list `lbxNavBarFooter`,
// back band `NavBarHeader` with `btnNavBarBack`), pages in the stack `tcMain`, and the window's busy indicator.
//
// The shell globals must exist before the window is created (vantorix::initShell); the window's creation loads the
// settings. Pages reach the window's indicator and dialogs through vantorix::waitLayoutOf / ShowDialog.
#pragma once

#include <QHash>
#include <QWidget>

#include <functional>

class QFrame;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;
class TAboutPage;
class TConnectionPage;
class TWaitLayout;

class TfmMain : public QWidget {
    Q_OBJECT
public:
    // Roles of the navigation items' data: the entry's "ID" (the tag), its "Type" as decimal text (the detail
    // text) and the item's name "lbiNavBar<ID>".
    static constexpr int TagRole = Qt::UserRole;
    static constexpr int DetailTextRole = Qt::UserRole + 1;
    static constexpr int ItemNameRole = Qt::UserRole + 2;

    explicit TfmMain(QWidget* parent = nullptr);
    ~TfmMain() override;

    void BuildNavigation();
    void NavItemClick(QListWidgetItem* item);
    void btnNavBarBackClick();

    // Finds a navigation item by its name "lbiNavBar<ID>" in either list; null if the bar does not offer it.
    QListWidgetItem* navigationItem(int id) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormDestroy();
    void initialisePages();
    template <class Page> void attachBackNavigation(Page* page);
    void updateNavBarHeader();
    void showPage(QWidget* page);

    QListWidget* lbxNavBar;
    QListWidget* lbxNavBarFooter;
    QFrame* NavBarHeader;
    QFrame* NavBarFooter;
    QPushButton* btnNavBarBack;
    QStackedWidget* tcMain;

    TConnectionPage* tiConnection;
    QWidget* tiCashBox;
    QWidget* tiOperators;
    QWidget* tiReports;
    QWidget* tiMoneyPlacement;
    QWidget* tiTicket;
    QWidget* tiLang;
    TAboutPage* tiAbout;

    std::function<void()> m_refreshCashBoxes;
    std::function<void()> m_refreshOperators;
    QHash<QWidget*, std::function<bool()>> m_goBack;
    QHash<QWidget*, bool> m_backAvailable;

    TWaitLayout* WaitLayout = nullptr;
};
