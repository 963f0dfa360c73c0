/*
 * Builds the About page as a heading over a form of caption and value rows, all value labels
 * selectable. Captions, the manufacturer text and accessible names are set in one retranslation
 * callback, which ends by refreshing the two version placeholders. The navigation entry's chosen
 * hook calls showConfiguratorVersion and GetVantorixVersionInfo on each visit. Each sets a flag
 * once real text is in a label, so a later language change keeps the version instead of restoring
 * the placeholder. The settings folder row and the log button open folders through openDesktopUrl.
 */
#include "app/aboutpage.h"

#include "app/applicationsetup.h"
#include "app/shellglobals.h"
#include "base/common/version.h"
#include "base/model/kkmoperator.h"
#include "base/service/cashcorecalls.h"
#include "gui/toolkit/servicecall.h"
#include "gui/toolkit/session.h"
#include "gui/toolkit/stylebook.h"
#include "gui/toolkit/translation.h"
#include "gui/toolkit/widgethelpers.h"

#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Shown verbatim in a selectable value label and never passed through tr().
const QString kManufacturerBin = u"240940015273"_s;

// Every value label gets an object name, so it can be found by name, and can be selected by mouse
// or keyboard for copying.
QLabel* value(const QString& objectName, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    vantorix::setStyleLookup(label, u"DetailValueStyle"_s);
    return label;
}

// Starts empty: caption text is set only in the retranslation callback, so it follows the
// language.
QLabel* caption(QWidget* parent) {
    auto* label = new QLabel(parent);
    vantorix::setStyleLookup(label, u"DetailCaptionStyle"_s);
    return label;
}

} // namespace

TAboutPage::TAboutPage(QWidget* parent) : QWidget(parent) {
    setObjectName(u"tiAbout"_s);

    // The version labels are made with the page as parent; addRow below moves them into the
    // details form.
    lbVantorixConfigVer = value(u"lbVantorixConfigVer"_s, {}, this);
    lbVantorixVer = value(u"lbVantorixVer"_s, {}, this);

    auto* details = new QWidget(this);
    auto* form = new QFormLayout(details);
    form->setContentsMargins(24, 24, 24, 24);
    form->setHorizontalSpacing(24);
    form->setVerticalSpacing(12);
    auto* configVerCaption = caption(details);
    auto* coreVerCaption = caption(details);
    auto* manufacturerCaption = caption(details);
    auto* manufacturer = value(u"lbManufacturer"_s, {}, details);
    auto* binCaption = caption(details);
    auto* bin = value(u"lbManufacturerBin"_s, kManufacturerBin, details);
    auto* folderCaption = caption(details);
    form->addRow(configVerCaption, lbVantorixConfigVer);
    form->addRow(coreVerCaption, lbVantorixVer);
    form->addRow(manufacturerCaption, manufacturer);
    form->addRow(binCaption, bin);
    // settingsFolderRow runs before the retranslation callback is registered, because the callback
    // uses lbSettingsFolder and m_openFolder, which that call assigns.
    form->addRow(folderCaption, settingsFolderRow(details));
    auto* logCaption = caption(details);
    auto* logButton = logFolderButton(details);
    form->addRow(logCaption, logButton);
    // Each accessible name is copied from its caption right after that caption's text is set, so
    // the two always carry the same language.
    vantorix::retranslate(this, [=, this] {
        configVerCaption->setText(tr("Версия конфигуратора"));
        lbVantorixConfigVer->setAccessibleName(configVerCaption->text());
        coreVerCaption->setText(tr("Версия кассового ядра"));
        lbVantorixVer->setAccessibleName(coreVerCaption->text());
        manufacturerCaption->setText(tr("Производитель"));
        manufacturer->setText(tr("ТОО «Вантарикс Системс», Алматы"));
        manufacturer->setAccessibleName(manufacturerCaption->text());
        binCaption->setText(tr("БИН"));
        bin->setAccessibleName(binCaption->text());
        folderCaption->setText(tr("Папка настроек"));
        lbSettingsFolder->setAccessibleName(folderCaption->text());
        m_openFolder->setText(tr("Открыть"));
        m_openFolder->setAccessibleName(tr("Открыть папку настроек"));
        logCaption->setText(tr("Журнал обращений"));
        logButton->setText(tr("Открыть папку журналов"));
        logButton->setAccessibleName(logButton->text());
        updatePlaceholders();
    });

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    // The heading takes a function rather than fixed text, so the title can be produced again in
    // the current language.
    page->addWidget(vantorix::createPageHeading([] { return tr("О приложении"); }, this));
    page->addWidget(details);
    page->addStretch();
}

QWidget* TAboutPage::settingsFolderRow(QWidget* parent) {
    // The folder is chosen once at start: beside the program when it may write there, else the user's own.
    const QString folder = QDir::toNativeSeparators(vantorix::shellFolders().settings);
    auto* row = new QWidget(parent);
    // A path has no blanks to wrap at; a zero-width space after each separator lets a long one wrap there instead
    // of widening the page. The plain path stays in the tool tip.
    QString shown = folder;
    // For example, with '/' as the separator, "/home/u/.config" gets a zero-width space after each
    // '/', so it can break after any slash. The path was converted to native separators first, so
    // QDir::separator() matches every separator in it.
    shown.replace(QDir::separator(), QString(QDir::separator()) + QChar(0x200B));
    lbSettingsFolder = value(u"lbSettingsFolder"_s, shown, row);
    lbSettingsFolder->setWordWrap(true);
    lbSettingsFolder->setToolTip(folder);
    // m_openFolder and openButton are the same button; the member is kept for the retranslation
    // callback.
    auto* openButton = m_openFolder = new QPushButton(row);
    openButton->setObjectName(u"btnOpenSettingsFolder"_s);
    vantorix::setStyleLookup(openButton, u"ButtonstyleSecondary"_s);
    // The folder is read again on each click rather than captured, and is passed without native
    // separators, since QUrl::fromLocalFile takes the plain path.
    connect(openButton, &QPushButton::clicked, this,
            [] { vantorix::openDesktopUrl(QUrl::fromLocalFile(vantorix::shellFolders().settings)); });
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(lbSettingsFolder, 1);
    layout->addWidget(openButton, 0, Qt::AlignTop);
    return row;
}

// Support asks for the call log; the folder is made here if no call has been logged yet, so the button always opens
// something.
QPushButton* TAboutPage::logFolderButton(QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(u"btnOpenLogFolder"_s);
    // The tool tip is set once, when the button is made, with the folder path as it is at that
    // moment.
    button->setToolTip(QDir::toNativeSeparators(vantorix::shellLogFolder()));
    vantorix::setStyleLookup(button, u"ButtonstyleSecondary"_s);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(button, &QPushButton::clicked, this, [] {
        const QString folder = vantorix::shellLogFolder();
        // With no log folder known, the click does nothing, instead of opening an empty URL.
        if (folder.isEmpty())
            return;
        // mkpath also makes any missing parent folders; if it fails, the folder is still handed to
        // the desktop.
        QDir().mkpath(folder);
        vantorix::openDesktopUrl(QUrl::fromLocalFile(folder));
    });
    return button;
}

void TAboutPage::showConfiguratorVersion() {
    // The flag is set before the text, so that from here on updatePlaceholders leaves this label
    // alone.
    m_configVerShown = true;
    lbVantorixConfigVer->setText(QString::fromLatin1(vantorix::kAppVersion));
}

// The placeholders stand until a version arrives; a version is a version in any language.
void TAboutPage::updatePlaceholders() {
    // Runs both on construction and on each language change, so an untouched placeholder is always
    // in the current language.
    if (!m_configVerShown)
        lbVantorixConfigVer->setText(tr("Нет данных"));
    if (!m_coreVerShown)
        lbVantorixVer->setText(tr("Отсутствует подключение"));
}

void TAboutPage::GetVantorixVersionInfo() {
    // An operator id of 0 means none is known. No request is sent, and the core version keeps its
    // "no connection" placeholder.
    if (CurrentOperator.id == 0)
        return;
    vantorix::callService(vantorix::shellSession(), this, vantorix::calls::versionInfo(),
                          [this](const vantorix::ServiceReply& reply) {
                              // Only a successful reply reaches this callback, and the flag is set
                              // after the decoded text is in place.
                              lbVantorixVer->setText(vantorix::calls::decodeVersionInfo(reply));
                              m_coreVerShown = true;
                          });
}

// The name is only marked for translation in the NavigationMenu context. The page is offered
// before a connection exists and goes in the footer.
vantorix::kit::PageEntry TAboutPage::pageEntry() {
    return {
        .id = vantorix::kit::PageId::About,
        .name = QT_TRANSLATE_NOOP("NavigationMenu", "О приложении"),
        .objectName = "tiAbout",
        .icon = {"M12 21a9 9 0 1 0 0-18a9 9 0 0 0 0 18zM12 11v6M12 7.5v.5", "M12 21a9 9 0 1 0 0-18a9 9 0 0 0 0 18z"},
        .place = vantorix::kit::NavPlace::Footer,
        .offer = {.beforeConnection = true},
        .create = [](const vantorix::Session&, QWidget* stack) -> QWidget* { return new TAboutPage(stack); },
        .chosen =
            [](QWidget* page, bool) {
                // The cast holds because create above always makes a TAboutPage. The bool argument
                // is not used.
                auto* about = static_cast<TAboutPage*>(page);
                about->showConfiguratorVersion();
                about->GetVantorixVersionInfo();
            }};
}
