/*
 * Shows two radio buttons in one exclusive group and turns a click into a language switch. A
 * button turning on calls chooseLanguage, which switches the running interface, saves the result
 * in Settings and then sets the buttons from the language actually in force. showCurrentLanguage
 * is the only place the buttons are checked from code. It runs at construction and again through
 * the retranslate hook, so a switch made anywhere else is shown here as well.
 */
#include "app/languagepage.h"

#include "app/shellglobals.h"
#include "base/settings/settings.h"
#include "gui/toolkit/dialoglayout.h"
#include "gui/toolkit/session.h"
#include "gui/toolkit/translation.h"
#include "gui/toolkit/widgethelpers.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TLanguagePage::TLanguagePage(QWidget* parent) : QWidget(parent) {
    setObjectName(u"tiLang"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(vantorix::createPageHeading([] { return tr("Язык интерфейса"); }, this));
    auto* choices = new QVBoxLayout;
    choices->setContentsMargins(24, 24, 24, 24);
    auto* group = new QButtonGroup(this);
    // Each language is named in itself, so that it can be found whichever language the interface is in now.
    rbLangKazakh = new QRadioButton(u"Қазақша"_s, this);
    rbLangKazakh->setObjectName(u"rbLangKazakh"_s);
    rbLangRussian = new QRadioButton(u"Русский"_s, this);
    rbLangRussian->setObjectName(u"rbLangRussian"_s);
    for (QRadioButton* button : {rbLangKazakh, rbLangRussian}) {
        // Rebuilt on each language change, so a screen reader hears the prompt in the current
        // language followed by the button's own fixed text.
        vantorix::retranslate(button,
                              [button] { button->setAccessibleName(tr("Язык интерфейса: %1").arg(button->text())); });
        group->addButton(button);
        choices->addWidget(button);
    }
    layout->addLayout(choices);
    layout->addStretch();
    showCurrentLanguage();
    // A switch made elsewhere (at start, from the settings) shows here too.
    vantorix::retranslate(this, [this] { showCurrentLanguage(); });

    // Only the button turning on acts. The one turning off emits toggled(false), which is ignored,
    // so one click makes exactly one chooseLanguage call.
    connect(rbLangKazakh, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            chooseLanguage(QString::fromLatin1(vantorix::kLanguageKazakh));
    });
    connect(rbLangRussian, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            chooseLanguage(QString::fromLatin1(vantorix::kLanguageRussian));
    });
}

void TLanguagePage::showCurrentLanguage() {
    // Any code other than the Kazakh one shows as Russian, so an unrecognised language still
    // leaves one button checked.
    const bool kazakh = vantorix::interfaceLanguage() == QLatin1String(vantorix::kLanguageKazakh);
    // Without the blockers, setChecked(true) would emit toggled and re-enter chooseLanguage from
    // inside itself.
    const QSignalBlocker blockKazakh(rbLangKazakh);
    const QSignalBlocker blockRussian(rbLangRussian);
    (kazakh ? rbLangKazakh : rbLangRussian)->setChecked(true);
}

void TLanguagePage::chooseLanguage(const QString& code) {
    // On failure the clicked button is already checked, so the buttons are reset to the language
    // still in force, and nothing is saved.
    if (!vantorix::setInterfaceLanguage(code)) {
        showCurrentLanguage();
        ShowDialog(this, tr("Ошибка"), tr("Не удалось загрузить перевод интерфейса"));
        return;
    }
    showCurrentLanguage();
    // Stores what interfaceLanguage reports after the switch rather than `code`, so the settings
    // hold the language actually loaded.
    Settings->setLanguage(vantorix::interfaceLanguage());
    Settings->SaveSettings();
}

vantorix::kit::PageEntry TLanguagePage::pageEntry() {
    // A footer entry offered before any connection. The page is built as a child of the stack and
    // ignores the session.
    return {.id = vantorix::kit::PageId::Language,
            .name = QT_TRANSLATE_NOOP("NavigationMenu", "Язык интерфейса"),
            .objectName = "tiLang",
            .icon = {"M12 21a9 9 0 1 0 0-18a9 9 0 0 0 0 18zM3 12h18M12 3c3 3 3 15 0 18M12 3c-3 3-3 15 0 18",
                     "M12 21a9 9 0 1 0 0-18a9 9 0 0 0 0 18z"},
            .place = vantorix::kit::NavPlace::Footer,
            .offer = {.beforeConnection = true},
            .create = [](const vantorix::Session&, QWidget* stack) -> QWidget* { return new TLanguagePage(stack); }};
}
