#include "app/mainwindow.h"

#include "app/connectionpage.h"
#include "app/pageregistry.h"
#include "app/shellglobals.h"
#include "base/settings/settings.h"
#include "gui/kit/listdetailpage.h"
#include "gui/toolkit/stylebook.h"
#include "gui/toolkit/translation.h"
#include "gui/toolkit/waitlayout.h"
#include "gui/toolkit/widgethelpers.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;
using vantorix::kit::NavPlace;
using vantorix::kit::PageEntry;
using vantorix::kit::PageId;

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

// The bar at the window's left: the back button's header, the page entries and the footer entries.
QFrame* TfmMain::buildNavigationBar() {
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

    return navBar;
}

void TfmMain::keepFocusInView() {
    // The keyboard's place stays in sight: a control that takes the focus from outside its scrolling area (Tab from
    // the navigation bar, Shift+Tab round the end of a form) is scrolled into view, as Tab within the area does.
    // The whole control, not only an edit's text cursor, which is all that QScrollArea brings into view of an edit.
    connect(qApp, &QApplication::focusChanged, this, [](QWidget*, QWidget* now) {
        for (QWidget* w = now ? now->parentWidget() : nullptr; w; w = w->parentWidget()) {
            auto* area = qobject_cast<QScrollArea*>(w);
            if (!area || !area->widget() || !area->widget()->isAncestorOf(now))
                continue;
            const QPoint centre = now->mapTo(area->widget(), now->rect().center());
            area->ensureVisible(centre.x(), centre.y(), 0,
                                std::min(now->height() / 2 + 8, area->viewport()->height() / 2));
        }
    });
}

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

    QFrame* navBar = buildNavigationBar();

    // ---- pages ----
    // Only the connection page is needed for the first paint; the others are built when first shown, which keeps
    // start-up from polishing and measuring every form of every page.
    tcMain = new QStackedWidget(this);
    tcMain->setObjectName(u"tcMain"_s);
    m_pages.resize(vantorix::pageRegistry().size());
    auto* connection = static_cast<TConnectionPage*>(ensurePage(*vantorix::registeredPage(PageId::Connection)));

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

    for (QListWidget* list : {lbxNavBar, lbxNavBarFooter})
        connect(list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { NavItemClick(item); });
    lbxNavBar->installEventFilter(this);
    lbxNavBarFooter->installEventFilter(this);
    connect(btnNavBarBack, &QPushButton::clicked, this, &TfmMain::btnNavBarBackClick);
    connect(connection, &TConnectionPage::connectionEstablished, this, &TfmMain::BuildNavigation);
    connect(connection, &TConnectionPage::connectionEstablished, this, &TfmMain::pagesConnected);
    connect(tcMain, &QStackedWidget::currentChanged, this, &TfmMain::updateNavBarHeader);
    // A page that sends the user on to another (the journal's return to the receipt page) goes as a click would.
    vantorix::setShellPageOpener([this](PageId id, const QVariant& payload) {
        QListWidgetItem* item = navigationItem(int(id));
        if (!item)
            return false;
        item->listWidget()->setCurrentItem(item);
        NavItemClick(item, payload);
        return true;
    });

    keepFocusInView();

    FormCreate();

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TfmMain::~TfmMain() {
    vantorix::setShellPageOpener({});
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
    auto* connection = static_cast<TConnectionPage*>(ensurePage(*vantorix::registeredPage(PageId::Connection)));
    tcMain->setCurrentWidget(connection);
    connection->loadFromSettings();
}

// Pages are made as children of the stack: a page made without a parent and put in afterwards has every widget in
// it restyled and its fonts resolved a second time.
QWidget* TfmMain::ensurePage(const PageEntry& entry) {
    const auto& registry = vantorix::pageRegistry();
    const auto position = static_cast<size_t>(&entry - registry.data());
    if (position >= registry.size() || !entry.create)
        return nullptr;
    if (QWidget* existing = m_pages[position])
        return existing;
    QWidget* created = entry.create(vantorix::shellSession(), tcMain);
    // Keep the stack in the registry's order whichever page is built first.
    const auto index = std::count_if(m_pages.begin(), m_pages.begin() + static_cast<std::ptrdiff_t>(position),
                                     [](const QWidget* page) { return page != nullptr; });
    tcMain->insertWidget(static_cast<int>(index), created);
    m_pages[position] = created;
    // A list/detail page shows the back button while it has a step to go back.
    if (auto* listDetail = qobject_cast<vantorix::kit::ListDetailPage*>(created))
        connect(listDetail, &vantorix::kit::ListDetailPage::backAvailableChanged, this, &TfmMain::updateNavBarHeader);
    return created;
}

void TfmMain::pagesConnected() {
    const auto& registry = vantorix::pageRegistry();
    for (size_t position = 0; position < registry.size(); ++position)
        if (m_pages[position] && registry[position].connected)
            registry[position].connected(m_pages[position]);
}

QWidget* TfmMain::page(const QString& objectName) {
    for (const PageEntry& entry : vantorix::pageRegistry())
        if (entry.create && objectName == QLatin1String(entry.objectName))
            return ensurePage(entry);
    return nullptr;
}

void TfmMain::BuildNavigation() {
    lbxNavBar->clear();
    lbxNavBarFooter->clear();
    // The bar lists the entries by number, whatever their order in the page stack.
    std::vector<const PageEntry*> entries;
    for (const PageEntry& entry : vantorix::pageRegistry())
        entries.push_back(&entry);
    std::sort(entries.begin(), entries.end(), [](const PageEntry* a, const PageEntry* b) { return a->id < b->id; });
    for (const PageEntry* entry : entries) {
        if (!entry->offeredTo(CurrentOperator, Settings->ShowOperationsPages()))
            continue;
        const int id = static_cast<int>(entry->id);
        const QString caption = entry->caption();
        auto* item = new QListWidgetItem(
            vantorix::pathIcon(QString::fromLatin1(entry->icon.path), QString::fromLatin1(entry->icon.fill)), caption);
        item->setData(TagRole, id);
        item->setData(DetailTextRole, QString::number(entry->place == NavPlace::Main ? 0 : 1));
        item->setData(ItemNameRole, u"lbiNavBar%1"_s.arg(id));
        item->setData(NameRole, QString::fromUtf8(entry->name));
        item->setData(Qt::AccessibleTextRole, caption);
        item->setSizeHint(QSize(0, kNavItemHeight));
        Qt::ItemFlags flags = Qt::ItemIsEnabled;
        if (entry->selectable)
            flags |= Qt::ItemIsSelectable;
        item->setFlags(flags);
        (entry->place == NavPlace::Main ? lbxNavBar : lbxNavBarFooter)->addItem(item);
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
            const PageEntry* entry = vantorix::registeredPage(static_cast<PageId>(item->data(TagRole).toInt()));
            const QString caption = entry ? entry->caption() : item->text();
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

void TfmMain::NavItemClick(QListWidgetItem* item, const QVariant& payload) {
    if (!item)
        return;
    if (item->data(DetailTextRole).toString() == u"0"_s)
        lbxNavBarFooter->clearSelection();
    else
        lbxNavBar->clearSelection();

    const PageEntry* entry = vantorix::registeredPage(static_cast<PageId>(item->data(TagRole).toInt()));
    QWidget* page = entry ? ensurePage(*entry) : nullptr;
    if (!page)
        return;
    if (entry->chosen)
        entry->chosen(page, tcMain->currentWidget() == page, payload);
    tcMain->setCurrentWidget(page);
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
