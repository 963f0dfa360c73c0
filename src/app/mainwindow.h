// The configurator's one window: navigation bar on the left (main list `lbxNavBar`, footer list `lbxNavBarFooter`,
// back band `NavBarHeader` with `btnNavBarBack`), pages in the stack `tcMain`, and the window's busy indicator.
//
// The shell globals must exist before the window is created (vantorix::initShell); the window's creation loads the
// settings. Pages reach the window's indicator and dialogs through vantorix::waitLayoutOf / ShowDialog.
#pragma once

#include <QWidget>

#include <array>

class QFrame;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;
class TAboutPage;
class TCashBoxPage;
class TConnectionPage;
class TMoneyPlacementPage;
class TOperatorsPage;
class TReportsPage;
class TTicketPage;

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
    void NavItemClick(QListWidgetItem* item);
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
    // The pages in the stack's order.
    enum PageSlot {
        ConnectionSlot,
        CashBoxSlot,
        OperatorsSlot,
        ReportsSlot,
        MoneyPlacementSlot,
        TicketSlot,
        LangSlot,
        AboutSlot,
        PageSlotCount
    };

    void FormCreate();
    void FormDestroy();
    void initialisePages();
    void updateNavBarHeader();
    void retranslateNavigation();
    QWidget* ensurePage(PageSlot slot);
    QWidget* createPage(PageSlot slot);
    void showPage(PageSlot slot);

    QListWidget* lbxNavBar;
    QListWidget* lbxNavBarFooter;
    QFrame* NavBarHeader;
    QFrame* NavBarFooter;
    QPushButton* btnNavBarBack;
    QStackedWidget* tcMain;

    // Null until first shown, except the connection page, which the window opens on.
    TConnectionPage* tiConnection = nullptr;
    TCashBoxPage* tiCashBox = nullptr;
    TOperatorsPage* tiOperators = nullptr;
    TReportsPage* tiReports = nullptr;
    TMoneyPlacementPage* tiMoneyPlacement = nullptr;
    TTicketPage* tiTicket = nullptr;
    QWidget* tiLang = nullptr;
    TAboutPage* tiAbout = nullptr;
    std::array<QWidget*, PageSlotCount> m_pages{};
};
