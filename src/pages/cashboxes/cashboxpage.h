#pragma once

// The cash box page of the main window: the list of the cash core's cash boxes with its search, the details of one
// cash box, its settings, deletion, and the commands that register new and existing cash boxes.
//
// The main window calls RefreshKKMList() whenever the page is chosen in the navigation bar, steps back with
// goBack() and shows its back button while backAvailableChanged(true) holds. Other pages fill their cash box pick
// lists with the free RefreshKKMList(list, kkmID) of kkmpicker.h.

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;
class TKKMObject;

namespace vantorix::cashbox {
class CashBoxInfoTab;
class CashBoxSettingsTab;
} // namespace vantorix::cashbox

class TCashBoxPage : public QWidget {
    Q_OBJECT
public:
    explicit TCashBoxPage(QWidget* parent = nullptr);

    // Reloads the list from the cash core and returns to the list (or to the empty page when there is none).
    void RefreshKKMList();
    // One step back: settings -> details -> list. False when the page is already on the list.
    bool goBack();

signals:
    void backAvailableChanged(bool visible);

private:
    QWidget* buildHeader();
    QWidget* buildBreadcrumb();
    QWidget* buildEmptyTab();
    QWidget* buildListTab();
    QComboBox* buildAddDropDown(const QString& name);

    void showTab(QWidget* tab);
    void tcCashBoxChange();
    void updateHeaderHeight();
    void applySearch();
    void updateNotFound();

    TKKMObject* selectedCashBox() const;
    void lbxCashBoxListItemClick(QListWidgetItem* item);
    void requestOfdName(const QString& ofdUid);
    void btnDeleteCashBoxClick();
    void btnCashBoxSettingsClick();
    void btnSaveCashBoxSettingsClick();
    void addDropDownActivated(QComboBox* dropDown, int index);
    void actAddNewCashBoxExecute();
    void actAddExistingCashBoxExecute();

    QWidget* m_header = nullptr;
    QLabel* m_headerTitle = nullptr;
    QComboBox* m_addPageHeader = nullptr;
    QPushButton* m_settingsButton = nullptr;
    QWidget* m_breadcrumb = nullptr;
    QPushButton* m_crumbList = nullptr;
    QPushButton* m_crumbInfo = nullptr;
    QWidget* m_crumbSettings = nullptr;

    QStackedWidget* m_tabs = nullptr;
    QWidget* m_emptyTab = nullptr;
    QWidget* m_listTab = nullptr;
    vantorix::cashbox::CashBoxInfoTab* m_infoTab = nullptr;
    vantorix::cashbox::CashBoxSettingsTab* m_settingsTab = nullptr;

    QLineEdit* m_search = nullptr;
    QListWidget* m_list = nullptr;
    QLabel* m_notFound = nullptr;

    // Answers to an earlier details request must not name the operator of a cash box opened since.
    quint64 m_ofdNameRequest = 0;
    bool m_backAvailable = false;
};
