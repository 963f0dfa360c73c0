#include "app/mainwindow.h"

#include "app/aboutpage.h"
#include "app/connectionpage.h"
#include "app/languagepage.h"
#include "app/navigationmenu.h"
#include "app/shellglobals.h"
#include "base/model/kkmoperator.h"
#include "base/settings/settings.h"
#include "gui/kit/listdetailpage.h"
#include "gui/pages/cashboxes/cashboxpage.h"
#include "gui/pages/cashops/moneyplacementpage.h"
#include "gui/pages/cashops/reportspage.h"
#include "gui/pages/operators/operatorspage.h"
#include "gui/pages/receipts/ticketpage.h"
#include "gui/toolkit/stylebook.h"
#include "gui/toolkit/translation.h"
#include "gui/toolkit/waitlayout.h"
#include "gui/toolkit/widgethelpers.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

using namespace Qt::StringLiterals;

namespace {

constexpr int kNavBarWidth = 320;
constexpr int kBandHeight = 48;
constexpr int kNavItemHeight = 44;
constexpr int kFooterPadding = 12;
constexpr QSize kMinimumClientSize(800, 600);

QListWidget* navigationList(const QString& objectName, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(objectName);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setIconSize(QSize(24, 24));
    list->setFrameShape(QFrame::NoFrame);
    vantorix::setStyleLookup(list, u"NavBarItemStyle"_s);
    return list;
}

} // namespace

TfmMain::TfmMain(QWidget* parent) : QWidget(parent) {
    setObjectName(u"TfmMain"_s);
    // The settings are read before the first widget is made, so that every text comes up in the language they name.
    Settings->LoadSettings();
    vantorix::setInterfaceLanguage(Settings->Language());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // The toolkit keeps the client area at its minimum by itself; nothing needs correcting after a resize.
    setMinimumSize(kMinimumClientSize);
    resize(kMinimumClientSize);

    // ---- navigation bar ----
    auto* navBar = new QFrame(this);
    navBar->setObjectName(u"NavBar"_s);
    navBar->setFixedWidth(kNavBarWidth);
    vantorix::setStyleLookup(navBar, u"NavBarStyle"_s);

    NavBarHeader = new QFrame(navBar);
    NavBarHeader->setObjectName(u"NavBarHeader"_s);
    NavBarHeader->setFixedHeight(kBandHeight);
    vantorix::setStyleLookup(NavBarHeader, u"NavBarHeaderStyle"_s);
    btnNavBarBack = new QPushButton(NavBarHeader);
    btnNavBarBack->setObjectName(u"btnNavBarBack"_s);
    vantorix::setStyleLookup(btnNavBarBack, u"NavBarBackButtonStyle"_s);
    auto* headerLayout = new QHBoxLayout(NavBarHeader);
    headerLayout->setContentsMargins(8, 0, 8, 0);
    headerLayout->addWidget(btnNavBarBack);
    headerLayout->addStretch();

    lbxNavBar = navigationList(u"lbxNavBar"_s, navBar);

    NavBarFooter = new QFrame(navBar);
    NavBarFooter->setObjectName(u"NavBarFooter"_s);
    vantorix::setStyleLookup(NavBarFooter, u"NavBarFooterStyle"_s);
    lbxNavBarFooter = navigationList(u"lbxNavBarFooter"_s, NavBarFooter);
    lbxNavBarFooter->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* footerLayout = new QVBoxLayout(NavBarFooter);
    footerLayout->setContentsMargins(0, 0, 0, 0);
    footerLayout->addWidget(lbxNavBarFooter);

    auto* navLayout = new QVBoxLayout(navBar);
    navLayout->setContentsMargins(0, 0, 0, 0);
    navLayout->setSpacing(0);
    navLayout->addWidget(NavBarHeader);
    navLayout->addWidget(lbxNavBar, 1);
    navLayout->addWidget(NavBarFooter);

    // ---- pages ----
    // Only the connection page is needed for the first paint; the others are built when first shown, which keeps
    // start-up from polishing and measuring every form of every page.
    tcMain = new QStackedWidget(this);
    tcMain->setObjectName(u"tcMain"_s);
    tiConnection = static_cast<TConnectionPage*>(ensurePage(ConnectionSlot));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(navBar);
    layout->addWidget(tcMain, 1);

    vantorix::retranslate(this, [this] {
        setWindowTitle(tr("Vantorix - Конфигуратор"));
        btnNavBarBack->setText(tr("←  Назад"));
        btnNavBarBack->setAccessibleName(tr("Назад"));
        lbxNavBar->setAccessibleName(tr("Разделы"));
        lbxNavBarFooter->setAccessibleName(tr("Прочее"));
        retranslateNavigation();
    });

    connect(lbxNavBar, &QListWidget::itemClicked, this, &TfmMain::NavItemClick);
    connect(lbxNavBarFooter, &QListWidget::itemClicked, this, &TfmMain::NavItemClick);
    lbxNavBar->installEventFilter(this);
    lbxNavBarFooter->installEventFilter(this);
    connect(btnNavBarBack, &QPushButton::clicked, this, &TfmMain::btnNavBarBackClick);
    connect(tiConnection, &TConnectionPage::connectionEstablished, this, &TfmMain::BuildNavigation);
    connect(tiConnection, &TConnectionPage::connectionEstablished, this, [this] {
        if (tiTicket)
            tiTicket->clearCashBoxList();
    });
    connect(tcMain, &QStackedWidget::currentChanged, this, &TfmMain::updateNavBarHeader);

    FormCreate();

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TfmMain::~TfmMain() {
    FormDestroy();
}

void TfmMain::FormCreate() {
    // The settings have been read already, as the constructor's first step. The busy indicator (WaitLayout) is made by
    // vantorix::waitLayoutOf when the first call shows it: nothing on the first screen needs it.
    BuildNavigation();
    initialisePages();
}

void TfmMain::FormDestroy() {
    delete findChild<TWaitLayout*>(u"WaitLayout"_s, Qt::FindDirectChildrenOnly);
}

void TfmMain::initialisePages() {
    NavBarHeader->hide();
    tcMain->setCurrentWidget(tiConnection);
    tiConnection->loadFromSettings();
}

// Pages are made as children of the stack: a page made without a parent and put in afterwards has every widget in
// it restyled and its fonts resolved a second time.
QWidget* TfmMain::createPage(PageSlot slot) {
    switch (slot) {
    case ConnectionSlot:
        return tiConnection = new TConnectionPage(tcMain);
    case CashBoxSlot:
        return tiCashBox = new TCashBoxPage(tcMain);
    case OperatorsSlot:
        return tiOperators = new TOperatorsPage(tcMain);
    case ReportsSlot:
        return tiReports = new TReportsPage(tcMain);
    case MoneyPlacementSlot:
        return tiMoneyPlacement = new TMoneyPlacementPage(tcMain);
    case TicketSlot:
        return tiTicket = new TTicketPage(tcMain);
    case LangSlot:
        return tiLang = new TLanguagePage(tcMain);
    case AboutSlot:
        return tiAbout = new TAboutPage(tcMain);
    case PageSlotCount:
        break;
    }
    return nullptr;
}

QWidget* TfmMain::ensurePage(PageSlot slot) {
    if (QWidget* existing = m_pages[slot])
        return existing;
    QWidget* created = createPage(slot);
    // Keep the stack in its fixed page order (connection, cash boxes, operators, ...) whichever page is built first.
    int index = 0;
    for (int earlier = 0; earlier < slot; ++earlier)
        if (m_pages[earlier])
            ++index;
    tcMain->insertWidget(index, created);
    m_pages[slot] = created;
    // A list/detail page shows the back button while it has a step to go back.
    if (auto* listDetail = qobject_cast<vantorix::kit::ListDetailPage*>(created))
        connect(listDetail, &vantorix::kit::ListDetailPage::backAvailableChanged, this, &TfmMain::updateNavBarHeader);
    return created;
}

QWidget* TfmMain::page(const QString& objectName) {
    static constexpr std::array<const char*, PageSlotCount> kNames = {
        "tiConnection", "tiCashBox", "tiOperators", "tiReports", "tiMoneyPlacement", "tiTicket", "tiLang", "tiAbout"};
    for (int slot = 0; slot < PageSlotCount; ++slot)
        if (objectName == QLatin1String(kNames[slot]))
            return ensurePage(static_cast<PageSlot>(slot));
    return nullptr;
}

void TfmMain::BuildNavigation() {
    lbxNavBar->clear();
    lbxNavBarFooter->clear();
    try {
        const auto menu = nlohmann::ordered_json::parse(vantorix::navigationMenuJson().toStdString());
        for (const auto& entry : menu) {
            const int id = entry.at("ID").get<int>();
            if (!vantorix::navigationEntryShown(id, CurrentOperator, Settings->ShowOperationsPages()))
                continue;
            const int type = entry.at("Type").get<int>();
            const QString name = QString::fromStdString(entry.at("Name").get<std::string>());
            const QString caption = vantorix::navigationEntryCaption(name);
            auto* item =
                new QListWidgetItem(vantorix::pathIcon(QString::fromStdString(entry.value("Path", std::string())),
                                                       QString::fromStdString(entry.value("PathFill", std::string()))),
                                    caption);
            item->setData(TagRole, id);
            item->setData(DetailTextRole, QString::number(type));
            item->setData(ItemNameRole, u"lbiNavBar%1"_s.arg(id));
            item->setData(NameRole, name);
            item->setData(Qt::AccessibleTextRole, caption);
            item->setSizeHint(QSize(0, kNavItemHeight));
            Qt::ItemFlags flags = Qt::ItemIsEnabled;
            if (entry.value("Selectable", false))
                flags |= Qt::ItemIsSelectable;
            item->setFlags(flags);
            (type == 0 ? lbxNavBar : lbxNavBarFooter)->addItem(item);
        }
    } catch (const nlohmann::json::exception&) {
        // A broken menu leaves the bar with what was built so far.
    }
    // Tall enough for every footer entry (the About and language entries), each a row of the item height.
    NavBarFooter->setFixedHeight(kFooterPadding + kNavItemHeight * qMax(1, lbxNavBarFooter->count()));
    if (lbxNavBar->count() > 0)
        lbxNavBar->setCurrentRow(0);
}

// The entries keep their place and selection; only their captions follow the language.
void TfmMain::retranslateNavigation() {
    for (const QListWidget* list : {lbxNavBar, lbxNavBarFooter})
        for (int row = 0; row < list->count(); ++row) {
            QListWidgetItem* item = list->item(row);
            const QString caption = vantorix::navigationEntryCaption(item->data(NameRole).toString());
            item->setText(caption);
            item->setData(Qt::AccessibleTextRole, caption);
        }
}

QListWidgetItem* TfmMain::navigationItem(int id) const {
    const QString name = u"lbiNavBar%1"_s.arg(id);
    for (const QListWidget* list : {lbxNavBar, lbxNavBarFooter})
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->data(ItemNameRole).toString() == name)
                return list->item(row);
    return nullptr;
}

void TfmMain::NavItemClick(QListWidgetItem* item) {
    if (!item)
        return;
    if (item->data(DetailTextRole).toString() == u"0"_s)
        lbxNavBarFooter->clearSelection();
    else
        lbxNavBar->clearSelection();

    switch (item->data(TagRole).toInt()) {
    case 1:
        showPage(ConnectionSlot);
        break;
    case 2:
        showPage(CashBoxSlot);
        tiCashBox->RefreshKKMList();
        break;
    case 3:
        showPage(OperatorsSlot);
        tiOperators->RefreshOperatorList();
        break;
    case 4:
        ensurePage(ReportsSlot);
        tiReports->RefreshKKMList();
        showPage(ReportsSlot);
        break;
    case 5:
        ensurePage(MoneyPlacementSlot);
        tiMoneyPlacement->RefreshKKMList();
        showPage(MoneyPlacementSlot);
        break;
    case 6:
        if (tcMain->currentWidget() != tiTicket) {
            ensurePage(TicketSlot);
            tiTicket->RefreshKKMList();
            tiTicket->ClearTicket();
            showPage(TicketSlot);
        }
        break;
    case 8:
        ensurePage(AboutSlot);
        tiAbout->showConfiguratorVersion();
        tiAbout->GetVantorixVersionInfo();
        showPage(AboutSlot);
        break;
    case 10:
        showPage(LangSlot);
        break;
    default:
        break;
    }
}

void TfmMain::showPage(PageSlot slot) {
    tcMain->setCurrentWidget(ensurePage(slot));
}

void TfmMain::btnNavBarBackClick() {
    if (auto* listDetail = qobject_cast<vantorix::kit::ListDetailPage*>(tcMain->currentWidget()))
        listDetail->goBack();
}

void TfmMain::updateNavBarHeader() {
    const auto* listDetail = qobject_cast<const vantorix::kit::ListDetailPage*>(tcMain->currentWidget());
    NavBarHeader->setVisible(listDetail && listDetail->backAvailable());
}

// Keyboard users open the entry under the cursor with Enter or Space, as a click would.
bool TfmMain::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == lbxNavBar || watched == lbxNavBarFooter) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space) {
            auto* list = static_cast<QListWidget*>(watched);
            if (QListWidgetItem* item = list->currentItem()) {
                list->setCurrentItem(item);
                NavItemClick(item);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
