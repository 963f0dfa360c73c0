// Small pieces every page builds the same way, so that pages look and behave alike.
//
//     auto* header = vantorix::createPageHeading(u"Кассы"_s, page);         // title band, "PageHeaderStyle"
//     auto* help = vantorix::createHelpButton(page, u"ПИН-код"_s, u"Введите ..."_s); // "?" -> info dialog
//     vantorix::ignoreWheel(combo);                                        // pick lists ignore the mouse wheel
//     vantorix::addClearAction(edit, u"btnVantorixHostClear"_s, u"Очистить адрес сервера"_s);
//     vantorix::addPasswordAction(pinEdit, u"btnAccessPinShowPassword"_s); // masked edit with a show button
//     QIcon icon = vantorix::pathIcon(outlineSvgPath, filledSvgPath);     // 24x24 path data, outline / selected
//
// The clear and show-password buttons are the edit's own trailing actions, visible only while it holds text.
//
// Each helper that takes a text also takes it as a function (gui/toolkit/translation.h), read again whenever the
// interface language changes: `vantorix::createPageHeading([] { return tr("Кассы"); }, page)`.
#pragma once

#include "gui/toolkit/translation.h"

#include <QIcon>
#include <QString>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace vantorix {

// A heading band (64 high, "PageHeaderStyle") with the page title; `titleLabel` receives the title label.
QWidget* createPageHeading(const QString& title, QWidget* parent, QLabel** titleLabel = nullptr);
QWidget* createPageHeading(TextFn title, QWidget* parent, QLabel** titleLabel = nullptr);

// A round "?" button (style "HelpButtonStyle") that shows ShowInfoDialog(title, text) on its form.
QPushButton* createHelpButton(QWidget* parent, const QString& title, const QString& text,
                              const QString& objectName = {});
QPushButton* createHelpButton(QWidget* parent, TextFn title, TextFn text, const QString& objectName = {});

// Stops wheel events from changing the widget's value; they go to the scrolling parent instead.
void ignoreWheel(QWidget* widget);

QAction* addClearAction(QLineEdit* edit, const QString& objectName, const QString& accessibleName);
QAction* addClearAction(QLineEdit* edit, const QString& objectName, TextFn accessibleName);
// Without a name the button is called "Показать ПИН-код".
QAction* addPasswordAction(QLineEdit* edit, const QString& objectName, const QString& accessibleName = {});
QAction* addPasswordAction(QLineEdit* edit, const QString& objectName, TextFn accessibleName);
// Masks a password edit again (its show button released), as every new showing of a secret must start.
void maskPassword(QLineEdit* edit);

// An icon from SVG path data (viewBox 0 0 24 24): `outline` stroked for the normal state, `fill` filled (with the
// outline on top) for the selected state. Each size and mode is drawn when first asked for, at that size. An empty
// or broken path gives a transparent pixmap, never a failure.
QIcon pathIcon(const QString& outline, const QString& fill);

} // namespace vantorix
