/*
 * The operators page: a scrolling view with a header, a breadcrumb and a stack of four tabs for
 * the empty state, the operator list, one operator's details and its settings. RefreshOperatorList
 * loads operators from the service and stores each one as JSON text in its list row. The details,
 * settings and delete actions decode that text again rather than keeping the operator elsewhere.
 * Every tab switch ends in tsOperatorsChange, which sets the header text, the breadcrumb, the
 * visible buttons and the backAvailableChanged signal. Adding opens TfmAddUser; saving or deleting
 * calls the service and reloads the list.
 */
#include "pages/operators/operatorspage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "model/jsonmapper.h"
#include "model/kkmobject.h"
#include "model/kkmoperator.h"
#include "pages/operators/adduserform.h"
#include "pages/operators/operatorfields.h"
#include "pages/operators/operatorrows.h"
#include "pages/operators/operatorsettingstab.h"
#include "service/cashcorecalls.h"
#include "ui/dialoglayout.h"
#include "ui/kit/breadcrumb.h"
#include "ui/kit/pagestack.h"
#include "ui/servicecall.h"
#include "ui/stylebook.h"
#include "ui/translation.h"
#include "ui/widgethelpers.h"

using namespace vantorix::operators;
using vantorix::setStyleLookup;

namespace {

// This is a function, not a string, so the breadcrumb and the retranslate handler both get the
// title in the current language each time.
QString listTitle() {
    return TOperatorsPage::tr("Операторы ККМ");
}

// Rows hold text this page wrote itself; should one still not decode, say so instead of acting on half a record.
bool decodeRow(QWidget* owner, const QString& text, TKKMOperator& op) {
    // Any std::exception from decoding shows an error dialog and returns false. Every caller stops
    // there, so a partly filled op is never used.
    try {
        vantorix::json::read(text.toUtf8(), op);
        return true;
    } catch (const std::exception&) {
        ShowDialog(owner, vantorix::errorTitle(), TOperatorsPage::tr("Не удалось прочитать данные оператора ККМ"));
        return false;
    }
}

} // namespace

TOperatorsPage::TOperatorsPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tiOperators"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    // The whole page scrolls, so the settings tab can show every cash box row at once.
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // A resizable content widget tracks the viewport width, and its height follows the stack,
    // which decides whether the page scrolls.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(m_scroll);
    auto* content = new QWidget(m_scroll);
    content->setObjectName(QStringLiteral("OperatorsScrollContent"));
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_scroll->setWidget(content);

    // buildHeader runs before the stack exists, which is why its retranslate handler tests
    // tsOperators before using it.
    buildHeader();
    layout->addWidget(layOperatorTabHeader);
    layout->addWidget(BreadcrumbOperator);

    tsOperators = new vantorix::kit::PageStack(content);
    tsOperators->setObjectName(QStringLiteral("tsOperators"));
    // The order of these four additions fixes each tab's index, and that index must equal the Tab
    // value that setTab and tsOperatorsChange compare with.
    buildEmptyTab();
    buildListTab();
    buildInfoTab();
    m_settings = new OperatorSettingsTab(tsOperators);
    tsOperators->addWidget(m_settings);
    connect(m_settings, &OperatorSettingsTab::saveRequested, this, &TOperatorsPage::btnSaveOperatorClick);
    layout->addWidget(tsOperators, 1);
    layout->addStretch(0);
    // The first page added is already current, so setting EmptyTab below emits no currentChanged.
    // The handler is therefore called once by hand.
    connect(tsOperators, &QStackedWidget::currentChanged, this, &TOperatorsPage::tsOperatorsChange);

    tsOperators->setCurrentIndex(EmptyTab);
    tsOperatorsChange();
}

void TOperatorsPage::buildHeader() {
    layOperatorTabHeader = new QWidget(this);
    layOperatorTabHeader->setObjectName(QStringLiteral("layOperatorTabHeader"));
    auto* header = new QHBoxLayout(layOperatorTabHeader);
    header->setContentsMargins(24, 16, 24, 8);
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

    const auto crumbs = vantorix::kit::buildBreadcrumb(
        this, {QStringLiteral("BreadcrumbOperator"), QStringLiteral("btnOperatorList"), listTitle,
               QStringLiteral("btnOperatorInfo"), QStringLiteral("OperatorSettingsLayout")});
    BreadcrumbOperator = crumbs.bar;
    BreadcrumbOperator->layout()->setContentsMargins(24, 0, 24, 8);
    btnOperatorList = crumbs.list;
    btnOperatorInfo = crumbs.item;
    OperatorSettingsLayout = crumbs.settings;
    vantorix::retranslate(layOperatorTabHeader, [this] {
        cbOperatorAddPageHeader->setText(tr("Добавить"));
        cbOperatorAddPageHeader->setAccessibleName(tr("Добавить оператора ККМ"));
        btnOperatorSettings->setText(tr("Настройки"));
        btnOperatorSettings->setAccessibleName(tr("Настройки оператора ККМ"));
        btnOperatorList->setAccessibleName(tr("К списку операторов ККМ"));
        // After an operator has been opened, the crumb's spoken name carries that operator's name
        // in the new language.
        btnOperatorInfo->setAccessibleName(m_shownOperator.isEmpty() ? tr("Сведения об операторе ККМ")
                                                                     : tr("Оператор %1").arg(m_shownOperator));
        // The header names the list or the settings in words of the interface; an operator's name stays.
        if (tsOperators && tsOperators->currentIndex() == SettingsTab)
            lbOperatorTabHeader->setText(tr("Настройки"));
        else if (!tsOperators || tsOperators->currentIndex() != InfoTab)
            lbOperatorTabHeader->setText(listTitle());
    });
    // The breadcrumb buttons go through setTab, so header and crumb state are refreshed even when
    // the tab does not change.
    connect(btnOperatorList, &QPushButton::clicked, this, [this] { setTab(ListTab); });
    connect(btnOperatorInfo, &QPushButton::clicked, this, [this] { setTab(InfoTab); });
}

void TOperatorsPage::buildEmptyTab() {
    auto* tab = new QWidget(tsOperators);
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
    // The empty-state text contains line breaks inside the translated string, so each translation
    // controls its own wrapping.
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
    tsOperators->addWidget(tab);
}

void TOperatorsPage::buildListTab() {
    auto* tab = new QWidget(tsOperators);
    tab->setObjectName(QStringLiteral("tiOperatorList"));
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(24, 8, 24, 24);
    sbOperatorList = searchBox(
        QStringLiteral("sbOperatorList"), QStringLiteral("btnOperatorListClear"),
        [] { return tr("Поиск по ФИО, коду или роли"); }, tab);
    layout->addWidget(sbOperatorList);
    lbxOperatorList = new QListWidget(tab);
    lbxOperatorList->setObjectName(QStringLiteral("lbxOperatorList"));
    lbxOperatorList->setItemDelegate(new vantorix::kit::TwoLineRowDelegate(
        {.contentHeight = 52, .marginTop = 2, .marginBottom = 2}, lbxOperatorList));
    setStyleLookup(lbxOperatorList, QStringLiteral("OperatorListBoxItemStyle"));
    layout->addWidget(lbxOperatorList, 1);
    m_notFound = new QLabel(tab);
    vantorix::retranslate(tab, [this] {
        lbxOperatorList->setAccessibleName(tr("Список операторов ККМ"));
        m_notFound->setText(tr("Ничего не найдено"));
        // Row details contain translated words, so each row is described again on a language
        // switch.
        for (int i = 0; i < lbxOperatorList->count(); ++i)
            describeRow(lbxOperatorList->item(i));
    });
    m_notFound->setObjectName(QStringLiteral("NotFoundLayout"));
    m_notFound->setAlignment(Qt::AlignCenter);
    setStyleLookup(m_notFound, QStringLiteral("NotFoundStyle"));
    m_notFound->setVisible(false);
    layout->addWidget(m_notFound);
    // Each change of the search text re-filters the rows and shows "not found" when none is left.
    connect(sbOperatorList, &QLineEdit::textChanged, this, &TOperatorsPage::updateNotFound);
    connect(lbxOperatorList, &QListWidget::itemClicked, this, &TOperatorsPage::lbxOperatorListItemClick);
    // itemActivated adds the keyboard and double-click route to the same handler as a single
    // click.
    connect(lbxOperatorList, &QListWidget::itemActivated, this, &TOperatorsPage::lbxOperatorListItemClick);
    tsOperators->addWidget(tab);
}

void TOperatorsPage::buildInfoTab() {
    auto* tab = new QWidget(tsOperators);
    tab->setObjectName(QStringLiteral("tiOperatorInfo"));
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(24, 8, 24, 24);
    layout->setSpacing(4);
    // Each value label takes its spoken name from its caption on every retranslation, so both
    // change language together.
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
    tsOperators->addWidget(tab);
}

void TOperatorsPage::RefreshOperatorList() {
    vantorix::callService(this, vantorix::calls::operatorList(), [this](const vantorix::ServiceReply& reply) {
        fillOperatorList(vantorix::calls::decodeOperatorList(reply));
    });
}

void TOperatorsPage::fillOperatorList(const std::vector<TKKMOperator>& operators) {
    // clear() deletes the old rows, and with them the JSON each one held.
    lbxOperatorList->clear();
    for (const TKKMOperator& op : operators) {
        auto* item = new QListWidgetItem(op.name);
        // The operator is kept only as JSON text under TagStringRole, written with the
        // universalTime option. Every later action reads the operator back from this text.
        item->setData(TagStringRole, QString::fromUtf8(vantorix::json::write(op, {.universalTime = true})));
        describeRow(item);
        lbxOperatorList->addItem(item);
    }
    // The current search text is applied to the new rows before the tab is chosen.
    updateNotFound();
    // An empty reply shows the empty-state tab; any operator shows the list.
    setTab(lbxOperatorList->count() > 0 ? ListTab : EmptyTab);
}

// The row's second line and spoken text, in the interface language.
void TOperatorsPage::describeRow(QListWidgetItem* item) {
    TKKMOperator op;
    try {
        vantorix::json::read(item->data(TagStringRole).toString().toUtf8(), op);
    } catch (const std::exception&) {
        return; // a row this page did not write keeps what it shows
    }
    // An operator with id 7 and role 2 gets "Код:7·" followed by the name of role 2.
    const QString detail = tr("Код:%1·%2").arg(op.id).arg(roleName(op.role));
    item->setData(DetailRole, detail);
    item->setData(Qt::AccessibleTextRole, QStringLiteral("%1, %2").arg(item->text(), detail));
}

void TOperatorsPage::setTab(Tab tab) {
    // Setting the current index to the same value emits no currentChanged, so the handler is
    // called directly. Without this, the header could keep a stale title.
    if (tsOperators->currentIndex() == tab)
        tsOperatorsChange();
    else
        tsOperators->setCurrentIndex(tab); // the tab-change handling runs from currentChanged
}

// It returns true when it stepped back from settings to details or from details to list. On the
// list or empty tab it returns false, leaving the back action to the caller.
bool TOperatorsPage::goBack() {
    switch (tsOperators->currentIndex()) {
    case SettingsTab:
        setTab(InfoTab);
        return true;
    case InfoTab:
        setTab(ListTab);
        return true;
    default:
        return false;
    }
}

void TOperatorsPage::tsOperatorsChange() {
    const int tab = tsOperators->currentIndex();
    const bool detail = tab == InfoTab || tab == SettingsTab;
    // The breadcrumb is shown only on the details and settings tabs.
    BreadcrumbOperator->setVisible(detail);
    switch (tab) {
    case InfoTab:
        // On the details tab, its own crumb is the current place and cannot be clicked; it becomes
        // clickable again from the settings tab.
        btnOperatorInfo->setEnabled(false);
        OperatorSettingsLayout->setVisible(false);
        // Coming back from the settings, the title names the operator again rather than "Настройки".
        lbOperatorTabHeader->setText(btnOperatorInfo->text());
        break;
    case SettingsTab:
        lbOperatorTabHeader->setText(tr("Настройки"));
        OperatorSettingsLayout->setVisible(true);
        btnOperatorInfo->setEnabled(true);
        break;
    default:
        lbOperatorTabHeader->setText(listTitle());
        break;
    }
    // Adding is offered only from the list, and the settings button only from the details tab.
    cbOperatorAddPageHeader->setVisible(tab == ListTab);
    btnOperatorSettings->setVisible(tab == InfoTab);

    // The stack is as tall as the tab it shows (the settings with every cash box row), so the page scrolls as a
    // whole on the settings and not at all on a short list.
    m_scroll->verticalScrollBar()->setValue(0);
    emit backAvailableChanged(detail);
}

void TOperatorsPage::updateNotFound() {
    const int visible = applyRowFilter(lbxOperatorList, sbOperatorList->text());
    // The "not found" label shows whenever the filter leaves no row, including for a list with no
    // operators.
    m_notFound->setVisible(visible == 0);
}

QString TOperatorsPage::selectedOperatorJson() const {
    const QList<QListWidgetItem*> selected = lbxOperatorList->selectedItems();
    // An empty string means nothing is selected, and every caller treats that as nothing to do.
    // Only the first selected row counts.
    return selected.isEmpty() ? QString() : selected.first()->data(TagStringRole).toString();
}

void TOperatorsPage::lbxOperatorListItemClick(QListWidgetItem* item) {
    if (!item)
        return;
    const QString text = item->data(TagStringRole).toString();
    if (text.isEmpty())
        return;
    TKKMOperator op;
    if (!decodeRow(this, text, op))
        return;
    // The code, header and crumb are filled before the switch, so tsOperatorsChange copies the
    // crumb text, the operator's name, into the header.
    lbOperatorCode->setText(QString::number(op.id));
    lbOperatorTabHeader->setText(op.name);
    btnOperatorInfo->setText(op.name);
    m_shownOperator = op.name;
    btnOperatorInfo->setAccessibleName(tr("Оператор %1").arg(op.name));
    setTab(InfoTab);
    // The role is copied out of op, so the text function keeps only an int and not the local
    // operator.
    const int role = op.role;
    vantorix::showText(lbOperatorRole, [role] { return roleName(role); });
}

void TOperatorsPage::btnOperatorSettingsClick() {
    // The settings use the selected row, which is the one last clicked to open these details.
    const QString text = selectedOperatorJson();
    if (text.isEmpty())
        return;
    TKKMOperator op;
    if (!decodeRow(this, text, op))
        return;
    // The fields are filled at once, but the tab only switches from the cash box reply, so the
    // settings never appear with an empty cash box list.
    m_settings->load(op);
    // The bindings are copied into a QVector by value for the reply callback, after op has gone
    // out of scope.
    const QVector<qint64> bindings(op.bindings.begin(), op.bindings.end());

    vantorix::callService(this, vantorix::calls::kkmList(), [this, bindings](const vantorix::ServiceReply& reply) {
        m_settings->fillCashBoxes(vantorix::calls::decodeKKMList(reply), bindings);
        setTab(SettingsTab);
    });
}

void TOperatorsPage::btnSaveOperatorClick() {
    vantorix::callService(
        this, vantorix::calls::saveOperator(m_settings->readOperator()), [this](const vantorix::ServiceReply&) {
            // The list is reloaded once the confirmation dialog closes, whatever button closed it.
            // The QPointer skips the reload if the page was destroyed while the dialog was open.
            ShowDialog(this, tr("Сохранено"), tr("Настройки успешно сохранены"), 0, [page = QPointer(this)](int) {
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
    ShowDialog(this, tr("Удалить оператора ККМ"), tr("Вы действительно хотите удалить данного оператора ККМ?"), 3,
               [page = QPointer(this), request = vantorix::calls::deleteOperator(op)](int result) mutable {
                   if (result != 1 || !page)
                       return;
                   vantorix::callService(page, std::move(request),
                                         [page](const vantorix::ServiceReply&) { page->RefreshOperatorList(); });
               });
}

void TOperatorsPage::actAddNewOperatorExecute() {
    // The form belongs to the top-level window. open() does not block, so the result arrives
    // through finished.
    auto* form = new TfmAddUser(window());
    connect(form, &QDialog::finished, this, [this, form](int result) {
        // deleteLater is used because finished is emitted from inside the form. An Accepted result
        // means the save reply arrived, so the list is reloaded.
        form->deleteLater();
        if (result == QDialog::Accepted)
            RefreshOperatorList();
    });
    form->open();
}
