// The configurator's one window: navigation bar on the left (main list `lbxNavBar`, footer list `lbxNavBarFooter`,
// back band `NavBarHeader` with `btnNavBarBack`), pages in the stack `tcMain`, and the window's busy indicator.
//
// The shell globals must exist before the window is created (vantorix::initShell); the window's creation loads the
// settings. Pages reach the window's indicator and dialogs through vantorix::waitLayoutOf / ShowDialog.
#pragma once

#include <QWidget>

#include <vector>

class QFrame;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;

namespace vantorix::kit {
struct PageEntry;
}

class TfmMain : public QWidget {
    Q_OBJECT
public:
    // Roles of the navigation items' data: the entry's "ID" (the tag), its "Type" as decimal text (the detail
    // text) and the item's name "lbiNavBar<ID>".
    static constexpr int TagRole = Qt::UserRole;
    static constexpr int DetailTextRole = Qt::UserRole + 1;
    static constexpr int ItemNameRole = Qt::UserRole + 2;
    // The entry's "Name" as the menu has it; the item shows it in the interface language.
    static constexpr int NameRole = Qt::UserRole + 3;

    explicit TfmMain(QWidget* parent = nullptr);
    ~TfmMain() override;

    void BuildNavigation();
    // `payload`: what a page hands to the page it sends the user on to (Session::openPage).
    void NavItemClick(QListWidgetItem* item, const QVariant& payload = {});
    void btnNavBarBackClick();

    // Finds a navigation item by its name "lbiNavBar<ID>" in either list; null if the bar does not offer it.
    QListWidgetItem* navigationItem(int id) const;

    // The page of tcMain with this objectName ("tiConnection", "tiCashBox", ...), built now if it has not been shown
    // yet; null for a name that is no page. Pages other than the connection page are built on first navigation, so
    // code that wants one earlier asks here instead of searching the children.
    QWidget* page(const QString& objectName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    QFrame* buildNavigationBar();
    void keepFocusInView();
    void FormDestroy();
    void initialisePages();
    void updateNavBarHeader();
    void retranslateNavigation();
    // The page of a registry entry (app/pageregistry.h), built now if it has not been shown yet; null for an entry
    // without a page.
    QWidget* ensurePage(const vantorix::kit::PageEntry& entry);
    void pagesConnected();

    QListWidget* lbxNavBar;
    QListWidget* lbxNavBarFooter;
    QFrame* NavBarHeader;
    QFrame* NavBarFooter;
    QPushButton* btnNavBarBack;
    QStackedWidget* tcMain;

    // By registry position; null until first shown, except the connection page, which the window opens on.
    std::vector<QWidget*> m_pages;
};
