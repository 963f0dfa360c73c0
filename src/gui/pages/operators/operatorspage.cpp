/*
 * Shows the cash register operators and drives viewing, editing, adding and deleting them through
 * service calls. The page holds four tabs in a page stack (empty, list, info and settings),
 * switched by showTab, with tabChanged resetting the title and scroll position.
 * RefreshOperatorList asks the service for operators, fills the model and picks the empty or list
 * tab; it runs when the page is chosen in navigation and after each save, delete or accepted add.
 * Each row carries its operator only as JSON, which the info, settings and delete actions decode
 * again from the row. The whole page sits in a scroll area so the settings tab can show every cash
 * box.
 */
#include "gui/pages/operators/operatorspage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "base/model/jsonmapper.h"
#include "base/model/kkmobject.h"
#include "base/model/kkmoperator.h"
#include "base/service/cashcorecalls.h"
#include "gui/kit/breadcrumb.h"
#include "gui/kit/pagestack.h"
#include "gui/kit/rowfilter.h"
#include "gui/pages/operators/adduserform.h"
#include "gui/pages/operators/operatorfields.h"
#include "gui/pages/operators/operatorrows.h"
#include "gui/pages/operators/operatorsettingstab.h"
#include "gui/toolkit/dialoglayout.h"
#include "gui/toolkit/servicecall.h"
#include "gui/toolkit/session.h"
#include "gui/toolkit/stylebook.h"
#include "gui/toolkit/translation.h"
#include "gui/toolkit/widgethelpers.h"

using namespace vantorix::operators;
using vantorix::setStyleLookup;

namespace {

QString listTitle() {
    // A function rather than a string, so the breadcrumb, which takes it uncalled, can fetch it
    // again in the current language.
    return TOperatorsPage::tr("Операторы ККМ");
}

// Rows hold text this page wrote itself; should one still not decode, say so instead of acting on half a record.
bool decodeRow(QWidget* owner, const QString& text, TKKMOperator& op) {
    // json::read reports bad text by throwing; op may then be partly filled, which is why callers
    // stop on false instead of using it.
    try {
        vantorix::json::read(text.toUtf8(), op);
        return true;
    } catch (const std::exception&) {
        ShowDialog(owner, vantorix::errorTitle(), TOperatorsPage::tr("Не удалось прочитать данные оператора ККМ"));
        return false;
    }
}

} // namespace

// The header is built before the tabs because setUpTabs is handed the add and settings buttons and
// the breadcrumb that buildHeader creates.
TOperatorsPage::TOperatorsPage(const vantorix::Session& session, QWidget* parent)
    : ListDetailPage(parent), m_session(session) {
    setObjectName(QStringLiteral("tiOperators"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    // The whole page scrolls, so the settings tab can show every cash box row at once.
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setFocusPolicy(Qt::NoFocus); // its controls take the focus and are scrolled into view
    // The content widget follows the viewport width, so with the horizontal bar off only vertical
    // scrolling remains.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(m_scroll);
    auto* content = new QWidget(m_scroll);
    content->setObjectName(QStringLiteral("OperatorsScrollContent"));
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_scroll->setWidget(content);

    buildHeader();
    layout->addWidget(layOperatorTabHeader);
    layout->addWidget(m_crumbs.bar);

    auto* tsOperators = new vantorix::kit::PageStack(content);
    tsOperators->setObjectName(QStringLiteral("tsOperators"));
    QWidget* emptyTab = buildEmptyTab(tsOperators);
    QWidget* listTab = buildListTab(tsOperators);
    QWidget* infoTab = buildInfoTab(tsOperators);
    // The settings tab only emits saveRequested; saving happens in btnSaveOperatorClick.
    m_settings = new OperatorSettingsTab(tsOperators);
    connect(m_settings, &OperatorSettingsTab::saveRequested, this, &TOperatorsPage::btnSaveOperatorClick);
    layout->addWidget(tsOperators, 1);
    layout->addStretch(0);

    // Hands the base class the four tabs together with the header's add and settings buttons and
    // the breadcrumb it uses for the tabs.
    setUpTabs(tsOperators, {emptyTab, listTab, infoTab, m_settings},
              {.addCommand = cbOperatorAddPageHeader, .settingsCommand = btnOperatorSettings, .crumbs = m_crumbs});
    // The title names the list or the settings in the interface language (an operator's name stays as it is).
    vantorix::retranslate(this, [this] { updateTitle(currentTab()); });
}

void TOperatorsPage::buildHeader() {
    layOperatorTabHeader = new QWidget(this);
    layOperatorTabHeader->setObjectName(QStringLiteral("layOperatorTabHeader"));
    auto* header = new QHBoxLayout(layOperatorTabHeader);
    header->setContentsMargins(24, 16, 24, 8);
    // Starts with the list title; updateTitle replaces it as tabs change.
    lbOperatorTabHeader = new QLabel(listTitle(), layOperatorTabHeader);
    lbOperatorTabHeader->setObjectName(QStringLiteral("lbOperatorTabHeader"));
    lbOperatorTabHeader->setWordWrap(true);
    setStyleLookup(lbOperatorTabHeader, QStringLiteral("PageTitleStyle"));
    header->addWidget(lbOperatorTabHeader, 1, Qt::AlignTop);

    cbOperatorAddPageHeader = new QPushButton(layOperatorTabHeader);
    cbOperatorAddPageHeader->setObjectName(QStringLiteral("cbOperatorAddPageHeader"));
    setStyleLookup(cbOperatorAddPageHeader, QStringLiteral("ButtonstylePrimary"));
    header->addWidget(cbOperatorAddPageHeader, 0, Qt::AlignTop);
    connect(cbOperatorAddPageHeader, &QPushButton::clicked, this, &TOperatorsPage::actAddNewOperatorExecute);

    btnOperatorSettings = new QPushButton(layOperatorTabHeader);
    btnOperatorSettings->setObjectName(QStringLiteral("btnOperatorSettings"));
    setStyleLookup(btnOperatorSettings, QStringLiteral("ButtonstyleSecondary"));
    header->addWidget(btnOperatorSettings, 0, Qt::AlignTop);
    connect(btnOperatorSettings, &QPushButton::clicked, this, &TOperatorsPage::btnOperatorSettingsClick);

    m_crumbs = vantorix::kit::buildBreadcrumb(
        this, {QStringLiteral("BreadcrumbOperator"), QStringLiteral("btnOperatorList"), listTitle,
               QStringLiteral("btnOperatorInfo"), QStringLiteral("OperatorSettingsLayout")});
    // Indented like the header so the breadcrumb lines up with the title.
    m_crumbs.bar->layout()->setContentsMargins(24, 0, 24, 8);
    // The crumb's spoken name depends on m_shownOperator, which stays empty until an operator has
    // been opened.
    vantorix::retranslate(layOperatorTabHeader, [this] {
        cbOperatorAddPageHeader->setText(tr("Добавить"));
        cbOperatorAddPageHeader->setAccessibleName(tr("Добавить оператора ККМ"));
        btnOperatorSettings->setText(tr("Настройки"));
        btnOperatorSettings->setAccessibleName(tr("Настройки оператора ККМ"));
        m_crumbs.list->setAccessibleName(tr("К списку операторов ККМ"));
        m_crumbs.item->setAccessibleName(m_shownOperator.isEmpty() ? tr("Сведения об операторе ККМ")
                                                                   : tr("Оператор %1").arg(m_shownOperator));
    });
}

// Shown instead of the list when the service returns no operators; its button opens the same add
// window as the header button.
QWidget* TOperatorsPage::buildEmptyTab(QWidget* parent) {
    auto* tab = new QWidget(parent);
    tab->setObjectName(QStringLiteral("tiOperatorsEmpty"));
    auto* layout = new QVBoxLayout(tab);
    layout->addStretch(1);
    auto* text = new QLabel(tab);
    text->setObjectName(QStringLiteral("lbAddOperator"));
    text->setAlignment(Qt::AlignCenter);
    setStyleLookup(text, QStringLiteral("EmptyStateTextStyle"));
    layout->addWidget(text);
    auto* add = new QPushButton(tab);
    add->setObjectName(QStringLiteral("btnAddOperator"));
    vantorix::retranslate(tab, [text, add] {
        text->setText(tr("Здесь вы увидите список операторов ККМ.\nЧтобы добавить оператора ККМ, нажмите\n"
                         "на кнопку «Добавить»"));
        add->setText(tr("Добавить"));
        add->setAccessibleName(tr("Добавить оператора ККМ"));
    });
    setStyleLookup(add, QStringLiteral("ButtonstylePrimary"));
    layout->addWidget(add, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    connect(add, &QPushButton::clicked, this, &TOperatorsPage::actAddNewOperatorExecute);
    return tab;
}

QWidget* TOperatorsPage::buildListTab(QWidget* parent) {
    auto* tab = new QWidget(parent);
    tab->setObjectName(QStringLiteral("tiOperatorList"));
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(24, 8, 24, 24);
    sbOperatorList = searchBox(
        QStringLiteral("sbOperatorList"), QStringLiteral("btnOperatorListClear"),
        [] { return tr("Поиск по ФИО, коду или роли"); }, tab);
    layout->addWidget(sbOperatorList);
    m_model = new OperatorListModel(this);
    // The view sees the filter proxy, not the model, so its indexes are proxy indexes and row data
    // is read through index.data().
    m_filter = new vantorix::kit::RowFilterModel(this);
    m_filter->setSourceModel(m_model);
    lbxOperatorList = new QListView(tab);
    lbxOperatorList->setObjectName(QStringLiteral("lbxOperatorList"));
    lbxOperatorList->setModel(m_filter);
    // Each row is 52 high with 2 above and 2 below, 56 in all.
    lbxOperatorList->setItemDelegate(new vantorix::kit::TwoLineRowDelegate(
        {.contentHeight = 52, .marginTop = 2, .marginBottom = 2}, lbxOperatorList));
    setStyleLookup(lbxOperatorList, QStringLiteral("OperatorListBoxItemStyle"));
    layout->addWidget(lbxOperatorList, 1);
    m_notFound = new QLabel(tab);
    vantorix::retranslate(tab, [this] {
        lbxOperatorList->setAccessibleName(tr("Список операторов ККМ"));
        m_notFound->setText(tr("Ничего не найдено"));
        // Makes the views read the detail lines again, since the model builds them in the language
        // current when asked.
        m_model->languageChanged();
    });
    m_notFound->setObjectName(QStringLiteral("NotFoundLayout"));
    m_notFound->setAlignment(Qt::AlignCenter);
    setStyleLookup(m_notFound, QStringLiteral("NotFoundStyle"));
    m_notFound->setVisible(false);
    layout->addWidget(m_notFound);
    // Each keystroke updates the filter and the "not found" label.
    connect(sbOperatorList, &QLineEdit::textChanged, this, &TOperatorsPage::updateNotFound);
    connect(lbxOperatorList, &QListView::clicked, this, &TOperatorsPage::lbxOperatorListItemClick);
    // activated also opens the operator, so keyboard activation works like a click.
    connect(lbxOperatorList, &QListView::activated, this, &TOperatorsPage::lbxOperatorListItemClick);
    return tab;
}

QWidget* TOperatorsPage::buildInfoTab(QWidget* parent) {
    auto* tab = new QWidget(parent);
    tab->setObjectName(QStringLiteral("tiOperatorInfo"));
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(24, 8, 24, 24);
    layout->setSpacing(4);
    // Each call adds a caption and a value label; the caption function is kept so both the caption
    // and the value's spoken name follow the language.
    auto addValue = [&](vantorix::TextFn caption, const QString& name) {
        auto* title = new QLabel(tab);
        setStyleLookup(title, QStringLiteral("FieldCaptionStyle"));
        layout->addWidget(title);
        auto* value = new QLabel(tab);
        value->setObjectName(name);
        vantorix::retranslate(title, [title, value, caption = std::move(caption)] {
            title->setText(caption());
            value->setAccessibleName(title->text());
        });
        // The value can be selected with the mouse, for example to copy the operator code.
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        setStyleLookup(value, QStringLiteral("FieldValueStyle"));
        layout->addWidget(value);
        layout->addSpacing(12);
        return value;
    };
    lbOperatorRole = addValue([] { return tr("Роль оператора"); }, QStringLiteral("lbOperatorRole"));
    lbOperatorCode = addValue([] { return tr("Код оператора"); }, QStringLiteral("lbOperatorCode"));
    btnDeleteOperator = new QPushButton(tab);
    btnDeleteOperator->setObjectName(QStringLiteral("btnDeleteOperator"));
    vantorix::retranslate(btnDeleteOperator, [this] {
        btnDeleteOperator->setText(tr("Удалить оператора ККМ"));
        btnDeleteOperator->setAccessibleName(btnDeleteOperator->text());
    });
    setStyleLookup(btnDeleteOperator, QStringLiteral("ButtonstyleDestructive"));
    layout->addWidget(btnDeleteOperator, 0, Qt::AlignLeft);
    layout->addStretch(1);
    connect(btnDeleteOperator, &QPushButton::clicked, this, &TOperatorsPage::btnDeleteOperatorClick);
    return tab;
}

// The reply arrives later; the decoded list then replaces the rows.
void TOperatorsPage::RefreshOperatorList() {
    vantorix::callService(
        m_session, this, vantorix::calls::operatorList(),
        [this](const vantorix::ServiceReply& reply) { fillOperatorList(vantorix::calls::decodeOperatorList(reply)); });
}

void TOperatorsPage::fillOperatorList(const std::vector<TKKMOperator>& operators) {
    // The reset drops the proxy's rows, so updateNotFound reapplies the search text next.
    m_model->setOperators(operators);
    updateNotFound();
    // The tab is chosen by the unfiltered count: an empty answer shows the empty tab, while a
    // search with no matches keeps the list with its "not found" label.
    showTab(m_model->rowCount() > 0 ? ListTab : EmptyTab);
}

void TOperatorsPage::tabChanged(Tab tab) {
    updateTitle(tab);
    // The stack is as tall as the tab it shows (the settings with every cash box row), so the page scrolls as a
    // whole on the settings and not at all on a short list.
    m_scroll->verticalScrollBar()->setValue(0);
}

void TOperatorsPage::updateTitle(Tab tab) {
    switch (tab) {
    case InfoTab:
        // Coming back from the settings, the title names the operator again rather than "Настройки".
        lbOperatorTabHeader->setText(m_crumbs.item->text());
        break;
    case SettingsTab:
        lbOperatorTabHeader->setText(tr("Настройки"));
        break;
    case EmptyTab:
    case ListTab:
        lbOperatorTabHeader->setText(listTitle());
        break;
    }
}

void TOperatorsPage::updateNotFound() {
    // setNeedle filters the rows; the label shows whenever no row passes, for example 5 operators
    // with a search matching none.
    m_filter->setNeedle(sbOperatorList->text());
    m_notFound->setVisible(m_filter->rowCount() == 0);
}

QString TOperatorsPage::selectedOperatorJson() const {
    // The first selected index of the view; with no selection the result is empty and callers do
    // nothing.
    const QModelIndexList selected = lbxOperatorList->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? QString() : selected.first().data(TagStringRole).toString();
}

void TOperatorsPage::lbxOperatorListItemClick(const QModelIndex& index) {
    const QString text = index.data(TagStringRole).toString();
    // A row without JSON text opens nothing.
    if (text.isEmpty())
        return;
    TKKMOperator op;
    if (!decodeRow(this, text, op))
        return;
    lbOperatorCode->setText(QString::number(op.id));
    lbOperatorTabHeader->setText(op.name);
    m_crumbs.item->setText(op.name);
    // Kept so the crumb's spoken name can be rebuilt with this name after a language change.
    m_shownOperator = op.name;
    m_crumbs.item->setAccessibleName(tr("Оператор %1").arg(op.name));
    showTab(InfoTab);
    const int role = op.role;
    // The role is shown through a text function, so its name follows later language changes.
    vantorix::showText(lbOperatorRole, [role] { return roleName(role); });
}

void TOperatorsPage::btnOperatorSettingsClick() {
    // Works on the selected row, which a click on the list also selects.
    const QString text = selectedOperatorJson();
    if (text.isEmpty())
        return;
    TKKMOperator op;
    if (!decodeRow(this, text, op))
        return;
    // The fields are filled at once, but the tab is only shown when the cash box list arrives.
    m_settings->load(op);
    // The operator's bindings become the ids that will be ticked; they are captured by copy
    // because op goes away before the reply.
    const QVector<qint64> bindings(op.bindings.begin(), op.bindings.end());

    vantorix::callService(m_session, this, vantorix::calls::kkmList(),
                          [this, bindings](const vantorix::ServiceReply& reply) {
                              m_settings->fillCashBoxes(vantorix::calls::decodeKKMList(reply), bindings);
                              showTab(SettingsTab);
                          });
}

void TOperatorsPage::btnSaveOperatorClick() {
    // The record is read from the controls when the button is pressed, not when the reply arrives.
    vantorix::callService(m_session, this, vantorix::calls::saveOperator(m_settings->readOperator()),
                          [this](const vantorix::ServiceReply&) {
                              ShowDialog(this, tr("Сохранено"), tr("Настройки успешно сохранены"), 0,
                                         [page = QPointer(this)](int) {
                                             if (page)
                                                 page->RefreshOperatorList();
                                         });
                          });
}

void TOperatorsPage::btnDeleteOperatorClick() {
    // Taken now, so that what is deleted is the operator the user confirmed, whatever arrives meanwhile.
    const QString text = selectedOperatorJson();
    if (text.isEmpty())
        return;
    TKKMOperator op;
    if (!decodeRow(this, text, op))
        return;
    // The delete request is built from the decoded operator before the dialog opens, and only a
    // result of 1 goes ahead.
    ShowDialog(this, tr("Удалить оператора ККМ"), tr("Вы действительно хотите удалить данного оператора ККМ?"), 3,
               [page = QPointer(this), request = vantorix::calls::deleteOperator(op)](int result) mutable {
                   if (result != 1 || !page)
                       return;
                   vantorix::callService(page->m_session, page, std::move(request),
                                         [page](const vantorix::ServiceReply&) { page->RefreshOperatorList(); });
               });
}

void TOperatorsPage::actAddNewOperatorExecute() {
    // Parented to the top window and deleted on finish; the list is refreshed only when the form
    // was accepted.
    auto* form = new TfmAddUser(m_session, window());
    connect(form, &QDialog::finished, this, [this, form](int result) {
        form->deleteLater();
        if (result == QDialog::Accepted)
            RefreshOperatorList();
    });
    // open() returns at once, so the result comes only through the finished signal.
    form->open();
}

vantorix::kit::PageEntry TOperatorsPage::pageEntry() {
    // QT_TRANSLATE_NOOP only marks the menu name for translation under the NavigationMenu context;
    // the page is not offered to senior cashiers or cashiers, and choosing it always reloads the
    // operator list.
    return {.id = vantorix::kit::PageId::Operators,
            .name = QT_TRANSLATE_NOOP("NavigationMenu", "Операторы ККМ"),
            .objectName = "tiOperators",
            .icon = {"M12 12a4 4 0 1 0 0-8a4 4 0 0 0 0 8zM4 21a8 8 0 0 1 16 0",
                     "M12 12a4 4 0 1 0 0-8a4 4 0 0 0 0 8zM4 21a8 8 0 0 1 16 0z"},
            .place = vantorix::kit::NavPlace::Main,
            .offer = {.seniorCashiers = false, .cashiers = false},
            .create = [](const vantorix::Session& session, QWidget* stack) -> QWidget* {
                return new TOperatorsPage(session, stack);
            },
            .chosen = [](QWidget* page, bool) { static_cast<TOperatorsPage*>(page)->RefreshOperatorList(); }};
}
