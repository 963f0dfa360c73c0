#include "app/aboutpage.h"

#include "app/applicationsetup.h"
#include "app/shellglobals.h"
#include "core/version.h"
#include "model/kkmoperator.h"
#include "service/cashcorecalls.h"
#include "ui/servicecall.h"
#include "ui/stylebook.h"
#include "ui/widgethelpers.h"

#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString kManufacturer = u"ТОО «Вантарикс Системс», Алматы"_s;
const QString kManufacturerBin = u"240940015273"_s;

QLabel* value(const QString& objectName, const QString& text, const QString& caption, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setAccessibleName(caption);
    vantorix::setStyleLookup(label, u"DetailValueStyle"_s);
    return label;
}

QLabel* caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    vantorix::setStyleLookup(label, u"DetailCaptionStyle"_s);
    return label;
}

} // namespace

TAboutPage::TAboutPage(QWidget* parent) : QWidget(parent) {
    setObjectName(u"tiAbout"_s);

    lbVantorixConfigVer = value(u"lbVantorixConfigVer"_s, u"Нет данных"_s, u"Версия конфигуратора"_s, this);
    lbVantorixVer = value(u"lbVantorixVer"_s, u"Отсутствует подключение"_s, u"Версия кассового ядра"_s, this);

    auto* details = new QWidget(this);
    auto* form = new QFormLayout(details);
    form->setContentsMargins(24, 24, 24, 24);
    form->setHorizontalSpacing(24);
    form->setVerticalSpacing(12);
    form->addRow(caption(u"Версия конфигуратора"_s, details), lbVantorixConfigVer);
    form->addRow(caption(u"Версия кассового ядра"_s, details), lbVantorixVer);
    form->addRow(caption(u"Производитель"_s, details),
                 value(u"lbManufacturer"_s, kManufacturer, u"Производитель"_s, details));
    form->addRow(caption(u"БИН"_s, details), value(u"lbManufacturerBin"_s, kManufacturerBin, u"БИН"_s, details));
    form->addRow(caption(u"Папка настроек"_s, details), settingsFolderRow(details));
    form->addRow(caption(u"Журнал обращений"_s, details), logFolderButton(details));

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(vantorix::createPageHeading(u"О приложении"_s, this));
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
    shown.replace(QDir::separator(), QString(QDir::separator()) + QChar(0x200B));
    lbSettingsFolder = value(u"lbSettingsFolder"_s, shown, u"Папка настроек"_s, row);
    lbSettingsFolder->setWordWrap(true);
    lbSettingsFolder->setToolTip(folder);
    auto* openButton = new QPushButton(u"Открыть"_s, row);
    openButton->setObjectName(u"btnOpenSettingsFolder"_s);
    openButton->setAccessibleName(u"Открыть папку настроек"_s);
    vantorix::setStyleLookup(openButton, u"ButtonstyleSecondary"_s);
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
    auto* button = new QPushButton(u"Открыть папку журналов"_s, parent);
    button->setObjectName(u"btnOpenLogFolder"_s);
    button->setAccessibleName(u"Открыть папку журналов"_s);
    button->setToolTip(QDir::toNativeSeparators(vantorix::shellLogFolder()));
    vantorix::setStyleLookup(button, u"ButtonstyleSecondary"_s);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(button, &QPushButton::clicked, this, [] {
        const QString folder = vantorix::shellLogFolder();
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        vantorix::openDesktopUrl(QUrl::fromLocalFile(folder));
    });
    return button;
}

void TAboutPage::showConfiguratorVersion() {
    lbVantorixConfigVer->setText(QString::fromLatin1(vantorix::kAppVersion));
}

void TAboutPage::GetVantorixVersionInfo() {
    if (CurrentOperator.id == 0)
        return;
    vantorix::callService(this, vantorix::calls::versionInfo(), [this](const vantorix::ServiceReply& reply) {
        lbVantorixVer->setText(vantorix::calls::decodeVersionInfo(reply));
    });
}
