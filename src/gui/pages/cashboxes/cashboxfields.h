#pragma once

#include "gui/toolkit/translation.h"

// Input fields that the cash box settings tab and the add-existing-cash-box window share, built the same way in
// both so that they look and behave alike.

#include "base/model/jsonmapper.h"
#include "gui/kit/formframe.h"

#include <QString>

#include <functional>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QDialog;
class QVBoxLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class TKKMObject;

namespace vantorix::cashbox {

// A caption line, with a red "*" for a required field and a help button when `helpName` is given.
void addCaption(QBoxLayout* layout, TextFn caption, bool required = false, const QString& helpName = {},
                std::function<void()> onHelp = {});

// An edit that takes only the digits 0 to 9 (identifier, token), with a sample number as prompt.
QLineEdit* addDigitsEdit(QBoxLayout* layout, const TextFn& caption, const QString& name, const QString& helpName,
                         std::function<void()> onHelp, bool required = false, const TextFn& prompt = {});
QLineEdit* addTextEdit(QBoxLayout* layout, const TextFn& caption, const QString& name, const TextFn& prompt);

// The options of a cash box ("Прочее", "Настройка НДС" and "Настройки рекламы"), as the settings tab and the
// add-existing window show them: one fill and one apply for both.
struct OptionFields {
    QCheckBox* softwareVpn = nullptr;
    QCheckBox* autoWithdraw = nullptr;
    QCheckBox* vatPrintable = nullptr;
    QLineEdit* vatSeries = nullptr;
    QLineEdit* vatNumber = nullptr;
    QPlainTextEdit* advertising = nullptr;

    // What an empty advertising text becomes: a cash box being saved again sends it (so clearing the text clears
    // it at the cash core), a new one leaves custom_data absent.
    enum class EmptyAdvertising { Sent, Absent };

    void fill(const TKKMObject& kkm) const;
    // Writes only the options; every other member of `kkm` stays as it is.
    void applyTo(TKKMObject& kkm, EmptyAdvertising emptyAdvertising) const;
};
OptionFields addOptionFields(QWidget* owner, QBoxLayout* layout);

// The frame of a registration window: caption, title line, its own busy indicator, the fields' scrolling area and
// the footer for the button that finishes the window.
kit::FormFrame setUpForm(QDialog* form, TextFn caption, TextFn title);

// "Сервер ОФД" with its help button and the operator drop-down `cbOfdList`, prompt "Выбрать ОФД".
QComboBox* addOfdList(QBoxLayout* layout, const QString& helpName, std::function<void()> onHelp);
void showOfdHelp(QWidget* owner);

QString tokenHelpText();

} // namespace vantorix::cashbox
