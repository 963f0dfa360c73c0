// The interface language. The program is written in Russian; Kazakh comes from the translation built into the
// program (translations/vantorix_kk.ts, compiled into the resources at build time). The toolkit's own texts (an
// edit's context menu, the file dialog, standard buttons) follow too: Qt's Russian translation from the system, and
// for Kazakh our own (translations/qtbase_kk.ts). Switching installs or removes these translators, and every widget
// that set its texts through `retranslate` sets them again at once: nothing is rebuilt, so whatever the user has
// typed or selected stays.
//
//     auto* label = new QLabel(this);
//     vantorix::retranslate(label, [label] { label->setText(tr("Кассы")); });   // now, and after every switch
//     auto* help = vantorix::createHelpButton(this, [] { return tr("ПИН-код"); }, [] { return tr("Введите ..."); });
//
// A text that changes with the page's state ("Нет данных" until a value arrives, "Открыта, <date>") is shown with
// `showText`: it follows the language for as long as the widget still shows it, and a value set later by setText
// (a name, an amount) is left alone. Rows and other texts a page computes from its state are set again by a
// `retranslate` of the page that calls its own update function.
//
//     vantorix::showText(m_shiftState, [date] { return tr("Открыта, ") + formatDateTime(date); });
#pragma once

#include "base/service/errortable.h"

#include <QString>

#include <functional>

class QAbstractButton;
class QLabel;
class QObject;

namespace vantorix {

// A text that is read each time it is shown, so that it follows the interface language.
using TextFn = std::function<QString()>;

inline constexpr const char* kLanguageRussian = "ru";
inline constexpr const char* kLanguageKazakh = "kk";

// "kk" for "kk", "ru" for anything else (the settings file may hold anything).
QString normalizedLanguage(const QString& code);

// Switches the running program to `code` ("ru" or "kk"); the first call installs the translators even for Russian.
// Every open window, page and dialog has its texts set again before this returns. Returns false if the Kazakh
// translation could not be loaded; the language in use then stays.
bool setInterfaceLanguage(const QString& code);
// "ru" or "kk".
QString interfaceLanguage();
TextLanguage interfaceTextLanguage();

// Runs `apply` now and again after every change of the interface language, for as long as `owner` lives. `owner`
// is the widget (or an object of a widget, such as an edit's action) whose texts `apply` sets.
void retranslate(QObject* owner, std::function<void()> apply);

// Shows `text()` on the widget now, and again after each language switch while the widget still shows what this
// set last.
void showText(QLabel* label, TextFn text);
void showText(QAbstractButton* button, TextFn text);

// The text of a service error code in the interface language ("full_description_kaz" in Kazakh); empty for a code
// the table does not hold.
QString serviceErrorText(qint32 code);

} // namespace vantorix
