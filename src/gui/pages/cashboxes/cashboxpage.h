#pragma once

#include "gui/kit/pageentry.h"

// The cash box page of the main window: the list of the cash core's cash boxes with its search, the details of one
// cash box, its settings, deletion, and the commands that register new and existing cash boxes.
//
// The main window calls RefreshKKMList() whenever the page is chosen in the navigation bar; its back button steps
// back through the list/detail base (gui/kit/listdetailpage.h). Other pages fill their cash box pick lists with the
// free RefreshKKMList(list, kkmID) of gui/kit/cashboxpicker.h.

#include "gui/kit/listdetailpage.h"

namespace vantorix {
class Session;
}

class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QModelIndex;
class QPushButton;
class TKKMObject;

namespace vantorix::cashbox {
class CashBoxInfoTab;
class CashBoxListModel;
class CashBoxSettingsTab;
} // namespace vantorix::cashbox
namespace vantorix::kit {
class RowFilterModel;
} // namespace vantorix::kit

class TCashBoxPage : public vantorix::kit::ListDetailPage {
    Q_OBJECT
public:
    explicit TCashBoxPage(const vantorix::Session& session, QWidget* parent = nullptr);
    // The navigation entry of the page (gui/kit/pageentry.h).
    static vantorix::kit::PageEntry pageEntry();

    // Reloads the list from the cash core and returns to the list (or to the empty page when there is none).
    void RefreshKKMList();

protected:
    void tabChanged(Tab tab) override;

private:
    const vantorix::Session& m_session;
    QWidget* buildHeader();
    QWidget* buildBreadcrumb();
    QWidget* buildEmptyTab();
    QWidget* buildListTab();
    QComboBox* buildAddDropDown(const QString& name);

    void updateHeaderHeight();
    void applySearch();
    void updateNotFound();

    const TKKMObject* selectedCashBox() const;
    void lbxCashBoxListItemClick(const QModelIndex& index);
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
    vantorix::kit::Breadcrumb m_crumbs{};

    QWidget* m_emptyTab = nullptr;
    QWidget* m_listTab = nullptr;
    vantorix::cashbox::CashBoxInfoTab* m_infoTab = nullptr;
    vantorix::cashbox::CashBoxSettingsTab* m_settingsTab = nullptr;

    QLineEdit* m_search = nullptr;
    // lbxCashBoxList shows the rows of the model that the search leaves.
    QListView* m_list = nullptr;
    vantorix::cashbox::CashBoxListModel* m_model = nullptr;
    vantorix::kit::RowFilterModel* m_filter = nullptr;
    QLabel* m_notFound = nullptr;

    // Answers to an earlier details request must not name the operator of a cash box opened since.
    quint64 m_ofdNameRequest = 0;
};
