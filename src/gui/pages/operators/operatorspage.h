#pragma once

#include "gui/kit/pageentry.h"

// The operator page of the main window: list with search, details with deletion, settings with the cash box
// bindings, and the entry to the add-operator window.
//
//     auto* page = new TOperatorsPage(stack);      // objectName "tiOperators"
//     page->RefreshOperatorList();                 // when the navigation entry is chosen
//     backButton -> page->goBack();                // settings -> details -> list (gui/kit/listdetailpage.h)
//
// Operators live on the page only as their JSON text in the rows of `lbxOperatorList` (model data
// vantorix::operators::TagStringRole); every opening of the details or the settings decodes the selected row anew.

#include "gui/kit/listdetailpage.h"

#include <vector>

struct TKKMOperator;

namespace vantorix {
class Session;
}

class QLabel;
class QLineEdit;
class QListView;
class QModelIndex;
class QPushButton;
class QScrollArea;
class TWaitLayout;

namespace vantorix::operators {
class OperatorListModel;
class OperatorSettingsTab;
} // namespace vantorix::operators
namespace vantorix::kit {
class RowFilterModel;
} // namespace vantorix::kit

class TOperatorsPage : public vantorix::kit::ListDetailPage {
    Q_OBJECT
public:
    explicit TOperatorsPage(const vantorix::Session& session, QWidget* parent = nullptr);
    // The navigation entry of the page (gui/kit/pageentry.h).
    static vantorix::kit::PageEntry pageEntry();

    void RefreshOperatorList();

protected:
    void tabChanged(Tab tab) override;
    void updateTitle(Tab tab);

private:
    const vantorix::Session& m_session;
    void buildHeader();
    QWidget* buildEmptyTab(QWidget* parent);
    QWidget* buildListTab(QWidget* parent);
    QWidget* buildInfoTab(QWidget* parent);

    void fillOperatorList(const std::vector<TKKMOperator>& operators);
    void updateNotFound();

    void lbxOperatorListItemClick(const QModelIndex& index);
    void btnOperatorSettingsClick();
    void btnSaveOperatorClick();
    void btnDeleteOperatorClick();
    void actAddNewOperatorExecute();

    QString selectedOperatorJson() const;

    QScrollArea* m_scroll = nullptr;
    QWidget* layOperatorTabHeader = nullptr;
    QLabel* lbOperatorTabHeader = nullptr;
    QPushButton* cbOperatorAddPageHeader = nullptr;
    QPushButton* btnOperatorSettings = nullptr;
    vantorix::kit::Breadcrumb
        m_crumbs{}; // BreadcrumbOperator: btnOperatorList, btnOperatorInfo, OperatorSettingsLayout
    // lbxOperatorList shows the rows of the model that the search leaves.
    QListView* lbxOperatorList = nullptr;
    vantorix::operators::OperatorListModel* m_model = nullptr;
    vantorix::kit::RowFilterModel* m_filter = nullptr;
    QLineEdit* sbOperatorList = nullptr;
    QLabel* m_notFound = nullptr;
    QString m_shownOperator; // the name on the details, for the crumb's spoken text
    QLabel* lbOperatorRole = nullptr;
    QLabel* lbOperatorCode = nullptr;
    QPushButton* btnDeleteOperator = nullptr;
    vantorix::operators::OperatorSettingsTab* m_settings = nullptr;
};
