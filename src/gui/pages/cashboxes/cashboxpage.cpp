/*
 * Lists cash boxes and opens one for details or settings, on a page that scrolls as a whole and
 * switches among four tabs: empty, list, info and settings. RefreshKKMList loads the list from the
 * cash core through callService, applies the search again and shows the list tab or the empty tab.
 * The view shows a filter model over the list model, so each index from the view is mapped to the
 * source before a cash box is read. selectedCashBox gives the cash box under the view's current
 * index, and the settings, save and delete commands each act on it and do nothing without one.
 * Deleting, saving, and adding a cash box in a window that is accepted all end with a fresh
 * RefreshKKMList.
 */
#include "gui/pages/cashboxes/cashboxpage.h"

#include "base/model/kkmobject.h"
#include "base/service/cashcorecalls.h"
#include "gui/kit/breadcrumb.h"
#include "gui/kit/pagestack.h"
#include "gui/kit/rowfilter.h"
#include "gui/pages/cashboxes/addcashboxform.h"
#include "gui/pages/cashboxes/cashboxinfotab.h"
#include "gui/pages/cashboxes/cashboxrows.h"
#include "gui/pages/cashboxes/cashboxsettingstab.h"
#include "gui/pages/cashboxes/ofdlist.h"
#include "gui/pages/cashboxes/selectofdform.h"
#include "gui/toolkit/dialoglayout.h"
#include "gui/toolkit/servicecall.h"
#include "gui/toolkit/session.h"
#include "gui/toolkit/stylebook.h"
#include "gui/toolkit/translation.h"
#include "gui/toolkit/widgethelpers.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace vantorix::cashbox;

namespace {

QString cashBoxesTitle() {
    return TCashBoxPage::tr("Кассы");
}

QString settingsTitle() {
    return TCashBoxPage::tr("Настройки");
}

// The text function is kept in the retranslate callback, which sets both the label and the spoken
// name from it.
QPushButton* makeButton(vantorix::TextFn text, const QString& name, const QString& style, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    vantorix::retranslate(button, [button, text = std::move(text)] {
        button->setText(text());
        button->setAccessibleName(button->text());
    });
    vantorix::setStyleLookup(button, style);
    return button;
}

} // namespace

TCashBoxPage::TCashBoxPage(const vantorix::Session& session, QWidget* parent)
    : ListDetailPage(parent), m_session(session) {
    setObjectName(QStringLiteral("tiCashBox"));

    // The page scrolls as a whole: the details and settings are taller than the smallest window.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("CashBoxScrollBox"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus); // its controls take the focus and are scrolled into view
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll);

    auto* content = new QWidget(scroll);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(24, 16, 24, 24);
    // buildHeader and buildBreadcrumb must run before setUpTabs below, which reads
    // m_addPageHeader, m_settingsButton and m_crumbs.
    layout->addWidget(buildHeader());
    layout->addWidget(buildBreadcrumb());

    auto* tabs = new vantorix::kit::PageStack(content);
    tabs->setObjectName(QStringLiteral("tcCashBox"));
    m_emptyTab = buildEmptyTab();
    m_listTab = buildListTab();
    m_infoTab = new CashBoxInfoTab(tabs);
    m_settingsTab = new CashBoxSettingsTab(tabs);
    layout->addWidget(tabs, 1);
    scroll->setWidget(content);

    // The tabs only expose their buttons; the page handles the clicks because it knows the
    // selected cash box.
    connect(m_infoTab->deleteButton(), &QPushButton::clicked, this, &TCashBoxPage::btnDeleteCashBoxClick);
    connect(m_settingsTab->saveButton(), &QPushButton::clicked, this, &TCashBoxPage::btnSaveCashBoxSettingsClick);

    setUpTabs(tabs, {m_emptyTab, m_listTab, m_infoTab, m_settingsTab},
              {.addCommand = m_addPageHeader, .settingsCommand = m_settingsButton, .crumbs = m_crumbs});
    // The header names the tab shown, in the interface language.
    vantorix::retranslate(this, [this] { tabChanged(currentTab()); });
}

QWidget* TCashBoxPage::buildHeader() {
    m_header = new QWidget(this);
    m_header->setObjectName(QStringLiteral("layCashBoxTabHeader"));
    auto* row = new QHBoxLayout(m_header);
    row->setContentsMargins(0, 0, 0, 0);
    m_headerTitle = new QLabel(cashBoxesTitle(), m_header);
    m_headerTitle->setObjectName(QStringLiteral("lbCashBoxTabHeader"));
    m_headerTitle->setWordWrap(true);
    vantorix::setStyleLookup(m_headerTitle, QStringLiteral("PageTitleStyle"));
    row->addWidget(m_headerTitle, 1);
    m_addPageHeader = buildAddDropDown(QStringLiteral("cbCashBoxAddPageHeader"));
    row->addWidget(m_addPageHeader);
    m_settingsButton =
        makeButton(settingsTitle, QStringLiteral("btnCashBoxSettings"), QStringLiteral("ButtonstyleSecondary"), this);
    connect(m_settingsButton, &QPushButton::clicked, this, &TCashBoxPage::btnCashBoxSettingsClick);
    row->addWidget(m_settingsButton);
    return m_header;
}

QWidget* TCashBoxPage::buildBreadcrumb() {
    m_crumbs = vantorix::kit::buildBreadcrumb(
        this, {QStringLiteral("BreadcrumbCashBox"), QStringLiteral("btnCashBoxList"), cashBoxesTitle,
               QStringLiteral("btnCashBoxInfo"), QStringLiteral("CashBoxSettingsLayout")});
    vantorix::retranslate(m_crumbs.bar, [this] {
        m_crumbs.list->setAccessibleName(tr("К списку касс"));
        // Named by the cash box it shows, as a screen reader should say which one is open.
        m_crumbs.item->setAccessibleName(m_crumbs.item->text().isEmpty() ? tr("Сведения о кассе")
                                                                         : m_crumbs.item->text());
    });
    return m_crumbs.bar;
}

QComboBox* TCashBoxPage::buildAddDropDown(const QString& name) {
    auto* dropDown = new QComboBox(this);
    dropDown->setObjectName(name);
    // Two empty items are added first so that setItemText in the callback has rows 0 and 1 to
    // name.
    dropDown->addItems(QStringList(2));
    vantorix::retranslate(dropDown, [dropDown] {
        dropDown->setAccessibleName(tr("Добавить кассу"));
        dropDown->setItemText(0, tr("Создать новую кассу"));
        dropDown->setItemText(1, tr("Добавить существующую кассу"));
        dropDown->setPlaceholderText(tr("Добавить"));
    });
    dropDown->setCurrentIndex(-1);
    vantorix::ignoreWheel(dropDown);
    // activated fires on every user choice, even when the same item is picked again, and not on
    // setCurrentIndex. That is why resetting to -1 in the handler does not trigger it again.
    connect(dropDown, &QComboBox::activated, this,
            [this, dropDown](int index) { addDropDownActivated(dropDown, index); });
    return dropDown;
}

QWidget* TCashBoxPage::buildEmptyTab() {
    auto* tab = new QWidget(this);
    tab->setObjectName(QStringLiteral("tiCashBoxEmpty"));
    auto* layout = new QVBoxLayout(tab);
    layout->addStretch(1);
    auto* invitation = new QLabel(tab);
    vantorix::retranslate(invitation, [invitation] {
        invitation->setText(tr("Здесь вы увидите список касс.\nЧтобы добавить кассу, нажмите\nна кнопку «Добавить»"));
    });
    invitation->setObjectName(QStringLiteral("lbAddCashbox"));
    invitation->setAlignment(Qt::AlignCenter);
    vantorix::setStyleLookup(invitation, QStringLiteral("EmptyStateStyle"));
    layout->addWidget(invitation);
    // The empty tab has its own add drop-down, built the same way as the header's but under a
    // different object name.
    layout->addWidget(buildAddDropDown(QStringLiteral("cbCashBoxAdd")), 0, Qt::AlignHCenter);
    layout->addStretch(1);
    return tab;
}

QWidget* TCashBoxPage::buildListTab() {
    auto* tab = new QWidget(this);
    tab->setObjectName(QStringLiteral("tiCashBoxList"));
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);

    m_search = new QLineEdit(tab);
    m_search->setObjectName(QStringLiteral("sbCashBoxList"));
    vantorix::addClearAction(m_search, QStringLiteral("btnCashBoxListClear"), [] { return tr("Очистить поиск"); });
    layout->addWidget(m_search);

    m_model = new CashBoxListModel(this);
    m_filter = new vantorix::kit::RowFilterModel(this);
    // The view's indexes belong to this filter and must go through mapToSource before a row of
    // m_model is used.
    m_filter->setSourceModel(m_model);
    m_list = new QListView(tab);
    m_list->setObjectName(QStringLiteral("lbxCashBoxList"));
    m_list->setModel(m_filter);
    m_list->setItemDelegate(newRowDelegate(m_list));
    vantorix::setStyleLookup(m_list, QStringLiteral("CashBoxListBoxItemStyle"));
    layout->addWidget(m_list, 1);

    m_notFound = new QLabel(tab);
    vantorix::retranslate(tab, [this] {
        m_search->setAccessibleName(tr("Поиск кассы"));
        m_search->setPlaceholderText(tr("Поиск"));
        m_list->setAccessibleName(tr("Список касс"));
        m_notFound->setText(tr("Ничего не найдено"));
        // The rows' second lines and spoken texts are read from the model, in the language of the moment.
        m_model->languageChanged();
    });
    m_notFound->setObjectName(QStringLiteral("NotFoundLayout"));
    m_notFound->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_notFound);
    // Sets the not-found label's visibility once, before any search text is typed.
    updateNotFound();

    connect(m_search, &QLineEdit::textChanged, this, &TCashBoxPage::applySearch);
    connect(m_list, &QListView::clicked, this, &TCashBoxPage::lbxCashBoxListItemClick);
    // activated also covers keyboard activation, so a click and a key press open the same details.
    connect(m_list, &QListView::activated, this, &TCashBoxPage::lbxCashBoxListItemClick);
    return tab;
}

void TCashBoxPage::RefreshKKMList() {
    vantorix::callService(m_session, this, vantorix::calls::kkmList(), [this](const vantorix::ServiceReply& reply) {
        // Decode everything first: an answer that cannot be read leaves the list and the tab as they were.
        m_model->setCashBoxes(vantorix::calls::decodeKKMList(reply));
        // The search is applied again so that the filter and the not-found label follow the new
        // rows.
        applySearch();
        // The choice uses the unfiltered count. If cash boxes exist but the search matches none,
        // the list tab stays, with "Ничего не найдено" visible.
        showTab(m_model->rowCount() > 0 ? ListTab : EmptyTab);
    });
}

void TCashBoxPage::tabChanged(Tab tab) {
    // The details keep the page's own title; only the settings name themselves.
    m_headerTitle->setText(tab == SettingsTab ? settingsTitle() : cashBoxesTitle());
    updateHeaderHeight();
}

void TCashBoxPage::updateHeaderHeight() {
    // Before the label is laid out its width is 0, so the size hint's width stands in; the header
    // is then kept tall enough for the wrapped title.
    const int width = m_headerTitle->width() > 0 ? m_headerTitle->width() : m_headerTitle->sizeHint().width();
    m_header->setMinimumHeight(GetTextHeight(m_headerTitle, width));
}

void TCashBoxPage::applySearch() {
    m_filter->setNeedle(m_search->text());
    updateNotFound();
}

void TCashBoxPage::updateNotFound() {
    m_notFound->setVisible(m_filter->rowCount() == 0);
}

const TKKMObject* TCashBoxPage::selectedCashBox() const {
    // The view's current index is a filter index. With no current row the mapped index is invalid,
    // and nullptr is returned.
    const QModelIndex current = m_filter->mapToSource(m_list->currentIndex());
    return current.isValid() ? m_model->cashBox(current.row()) : nullptr;
}

void TCashBoxPage::lbxCashBoxListItemClick(const QModelIndex& index) {
    const QModelIndex row = m_filter->mapToSource(index);
    const TKKMObject* chosen = row.isValid() ? m_model->cashBox(row.row()) : nullptr;
    // An index that maps to no cash box changes nothing, not even the current row.
    if (!chosen)
        return;
    // The current index is set so that selectedCashBox, used by the settings and delete commands,
    // returns this cash box.
    m_list->setCurrentIndex(index);
    const TKKMObject& kkm = *chosen;
    m_infoTab->fillState(kkm);
    if (!kkm.reg_info) {
        m_infoTab->clearRegistration();
        return;
    }
    m_infoTab->fillRegistration(kkm);
    requestOfdName(kkm.ofd_uid);
    // The breadcrumb item takes the row's display text as the list shows it, and the spoken name
    // follows.
    m_crumbs.item->setText(index.data().toString());
    m_crumbs.item->setAccessibleName(m_crumbs.item->text());
    showTab(InfoTab);
}

void TCashBoxPage::requestOfdName(const QString& ofdUid) {
    // Each call takes a new number, and a reply is applied only if no later request has started.
    // Example: clicking A takes 1 and clicking B takes 2. A's late reply, carrying 1, is then
    // dropped, so B's details never show A's operator.
    const quint64 requestNumber = ++m_ofdNameRequest;
    vantorix::callService(m_session, this, vantorix::calls::ofdOfCashBox(ofdUid),
                          [this, requestNumber](const vantorix::ServiceReply& reply) {
                              const auto operators = vantorix::calls::decodeOfdList(reply);
                              if (requestNumber != m_ofdNameRequest)
                                  return;
                              // An empty answer has no name to show; the label keeps "Нет данных".
                              if (!operators.empty())
                                  m_infoTab->setOfdName(operators.front().name);
                          });
}

void TCashBoxPage::btnDeleteCashBoxClick() {
    const TKKMObject* kkm = selectedCashBox();
    if (!kkm)
        return;
    // The request is built now: the cash box confirmed is the one deleted, even if the list is reloaded meanwhile.
    vantorix::ServiceRequest request = vantorix::calls::deleteKKM(*kkm);
    // The confirmation answers after this method has returned, so the page is held in a QPointer
    // and checked before use.
    QPointer<TCashBoxPage> page(this);
    ShowDialog(this, tr("Удалить кассу"), tr("Вы действительно хотите удалить данную кассу из списка касс?"), 3,
               [page, request](int result) mutable {
                   // Only result 1 goes on to delete; any other answer, or a page that is already
                   // destroyed, ends here.
                   if (result != 1 || !page)
                       return;
                   vantorix::callService(page->m_session, page, std::move(request),
                                         [page](const vantorix::ServiceReply&) { page->RefreshKKMList(); });
               });
}

void TCashBoxPage::btnCashBoxSettingsClick() {
    // Without a selected cash box the button does nothing, and the settings tab keeps whatever it
    // showed before.
    const TKKMObject* kkm = selectedCashBox();
    if (!kkm)
        return;
    m_settingsTab->fill(*kkm);
    showTab(SettingsTab);
}

void TCashBoxPage::btnSaveCashBoxSettingsClick() {
    const TKKMObject* row = selectedCashBox();
    if (!row)
        return;
    vantorix::ServiceRequest request;
    try {
        // The copy goes through the wire text, so what is sent back is exactly what was received plus the edits.
        TKKMObject copy;
        vantorix::json::read(vantorix::json::write(*row), copy);
        // applyTo writes the tab's fields into the copy only. The row in the model stays unchanged
        // until the list is reloaded.
        m_settingsTab->applyTo(copy);
        request = vantorix::calls::saveKKM(copy);
    } catch (const std::exception& error) {
        ShowDialog(this, vantorix::errorTitle(), QString::fromUtf8(error.what()));
        return;
    }
    vantorix::callService(m_session, this, std::move(request), [this](const vantorix::ServiceReply&) {
        // The dialog may close after the page is gone, so its callback checks a QPointer before
        // reloading.
        QPointer<TCashBoxPage> page(this);
        ShowDialog(this, tr("Сохранено"), tr("Настройки кассы успешно сохранены"), 0, [page](int) {
            if (page)
                page->RefreshKKMList();
        });
    });
}

void TCashBoxPage::addDropDownActivated(QComboBox* dropDown, int index) {
    // The drop-down is a menu of commands, not a choice: it shows "Добавить" again at once.
    dropDown->setCurrentIndex(-1);
    // Index 0 creates a new cash box and 1 adds an existing one; any other value does nothing.
    if (index == 0)
        actAddNewCashBoxExecute();
    else if (index == 1)
        actAddExistingCashBoxExecute();
}

void TCashBoxPage::actAddNewCashBoxExecute() {
    // The window is opened without waiting and deletes itself when closed. No finished handler is
    // attached, so this page does not reload the list when it closes.
    auto* form = new TfmSelectOFD(m_session, window());
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->open();
}

void TCashBoxPage::actAddExistingCashBoxExecute() {
    auto* form = new TfmAddCashBox(m_session, window());
    form->setAttribute(Qt::WA_DeleteOnClose);
    // Only an accepted window reloads the list; a cancelled one leaves it as it was.
    connect(form, &QDialog::finished, this, [this](int result) {
        if (result == QDialog::Accepted)
            RefreshKKMList();
    });
    form->open();
}

// Describes the page to the navigation: create builds the page under the given stack widget, and
// chosen reloads the cash box list each time the page is chosen, ignoring its bool argument.
vantorix::kit::PageEntry TCashBoxPage::pageEntry() {
    return {.id = vantorix::kit::PageId::CashBoxes,
            .name = QT_TRANSLATE_NOOP("NavigationMenu", "Кассы"),
            .objectName = "tiCashBox",
            .icon = {"M6 3h9v6H6zM3 9h18v12H3zM7 13h2M11 13h2M15 13h2M7 17h10", "M3 9h18v12H3z"},
            .place = vantorix::kit::NavPlace::Main,
            .offer = {.seniorCashiers = false, .cashiers = false},
            .create = [](const vantorix::Session& session, QWidget* stack) -> QWidget* {
                return new TCashBoxPage(session, stack);
            },
            .chosen = [](QWidget* page, bool) { static_cast<TCashBoxPage*>(page)->RefreshKKMList(); }};
}
