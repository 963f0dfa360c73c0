#pragma once

// The operator page of the main window: list with search, details with deletion, settings with the cash box
// bindings, and the entry to the add-operator window.
//
//     auto* page = new TOperatorsPage(stack);      // objectName "tiOperators"
//     page->RefreshOperatorList();                 // when the navigation entry is chosen
//     connect(page, &TOperatorsPage::backAvailableChanged, header, &QWidget::setVisible);
//     backButton -> page->goBack();                // settings -> details -> list
//
// Operators live on the page only as their JSON text in the rows of `lbxOperatorList` (item data
// vantorix::operators::TagStringRole); every opening of the details or the settings decodes the selected row anew.

#include <QWidget>

#include <vector>

struct TKKMOperator;

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class TWaitLayout;

namespace vantorix::operators {
class OperatorSettingsTab;
}

class TOperatorsPage : public QWidget {
    Q_OBJECT
public:
    enum Tab { EmptyTab = 0, ListTab = 1, InfoTab = 2, SettingsTab = 3 };

    explicit TOperatorsPage(QWidget* parent = nullptr);

    void RefreshOperatorList();
    // One step back: settings -> details -> list. False when there is nothing to step back to.
    bool goBack();

signals:
    void backAvailableChanged(bool visible);

private:
    void buildHeader();
    void buildEmptyTab();
    void buildListTab();
    void buildInfoTab();

    void fillOperatorList(const std::vector<TKKMOperator>& operators);
    void setTab(Tab tab);
    void tsOperatorsChange();
    void updateHeaderHeight();
    void describeRow(QListWidgetItem* item);
    void updateNotFound();

    void lbxOperatorListItemClick(QListWidgetItem* item);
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
    QWidget* BreadcrumbOperator = nullptr;
    QPushButton* btnOperatorList = nullptr;
    QPushButton* btnOperatorInfo = nullptr;
    QWidget* OperatorSettingsLayout = nullptr;
    QStackedWidget* tsOperators = nullptr;
    QListWidget* lbxOperatorList = nullptr;
    QLineEdit* sbOperatorList = nullptr;
    QLabel* m_notFound = nullptr;
    QString m_shownOperator; // the name on the details, for the crumb's spoken text
    QLabel* lbOperatorRole = nullptr;
    QLabel* lbOperatorCode = nullptr;
    QPushButton* btnDeleteOperator = nullptr;
    vantorix::operators::OperatorSettingsTab* m_settings = nullptr;
};
