/*
 * Builds the input widgets that the cash box forms share, and moves option values between those
 * widgets and a TKKMObject. Every visible or spoken text is set inside a callback given to
 * retranslate, which keeps the caption or prompt function rather than a fixed string, so the text
 * can be produced again. addOptionFields creates the option widgets and returns their pointers in
 * an OptionFields value. fill and applyTo only work after that, since the pointers start as
 * nullptr. setUpForm gives a dialog its title, title line and minimum width, and returns the frame
 * whose layout the other builders fill.
 */
#include "gui/pages/cashboxes/cashboxfields.h"

#include "base/model/kkmobject.h"
#include "base/service/cashcorecalls.h"
#include "gui/kit/caption.h"
#include "gui/kit/formframe.h"
#include "gui/pages/cashboxes/cashboxtext.h"
#include "gui/pages/cashboxes/ofdlist.h"
#include "gui/toolkit/dialoglayout.h"
#include "gui/toolkit/stylebook.h"
#include "gui/toolkit/translation.h"
#include "gui/toolkit/waitlayout.h"
#include "gui/toolkit/widgethelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace vantorix::cashbox {

// A help button is created only when helpName is not empty; otherwise fieldCaption gets nullptr
// and shows no button. The button is parented to layout->parentWidget(), which is nullptr for a
// layout not yet set on a widget.
void addCaption(QBoxLayout* layout, TextFn caption, bool required, const QString& helpName,
                std::function<void()> onHelp) {
    QPushButton* help = nullptr;
    if (!helpName.isEmpty()) {
        help = new QPushButton(QStringLiteral("?"), layout->parentWidget());
        help->setObjectName(helpName);
        // The lambda copies caption here. The move at the end of the function must stay after this
        // copy, or the accessible name would be built from a moved-from function.
        retranslate(help, [help, caption] {
            help->setAccessibleName(QCoreApplication::translate("WidgetHelpers", "Справка: %1").arg(caption()));
        });
        setStyleLookup(help, QStringLiteral("HelpButtonStyle"));
        // The connection's context is the button itself, so it ends when the button is deleted.
        // onHelp defaults to an empty function, which is why it is checked before the call.
        QObject::connect(help, &QPushButton::clicked, help, [onHelp = std::move(onHelp)] {
            if (onHelp)
                onHelp();
        });
    }
    layout->addWidget(kit::fieldCaption(std::move(caption), required, layout->parentWidget(), help));
}

QLineEdit* addDigitsEdit(QBoxLayout* layout, const TextFn& caption, const QString& name, const QString& helpName,
                         std::function<void()> onHelp, bool required, const TextFn& prompt) {
    addCaption(layout, caption, required, helpName, std::move(onHelp));
    auto* edit = new QLineEdit(layout->parentWidget());
    edit->setObjectName(name);
    retranslate(edit, [edit, caption, prompt] {
        edit->setAccessibleName(caption());
        // An empty prompt function tests false, so callers that pass none get the fixed sample
        // digits.
        edit->setPlaceholderText(prompt ? prompt() : QStringLiteral("123456789"));
    });
    edit->setClearButtonEnabled(true);
    edit->setInputMethodHints(Qt::ImhDigitsOnly);
    // QRegularExpressionValidator matches the whole text, so "12a" is refused while "" and "0042"
    // pass. An empty edit is therefore never blocked here, and the required mark appears only in
    // the caption. The validator is a child of the edit and is deleted with it.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    layout->addWidget(edit);
    return edit;
}

// Unlike addDigitsEdit, this has no help button, required mark or validator. prompt is called
// without a check, so it must hold a function.
QLineEdit* addTextEdit(QBoxLayout* layout, const TextFn& caption, const QString& name, const TextFn& prompt) {
    addCaption(layout, caption);
    auto* edit = new QLineEdit(layout->parentWidget());
    edit->setObjectName(name);
    retranslate(edit, [edit, caption, prompt] {
        edit->setAccessibleName(caption());
        edit->setPlaceholderText(prompt());
    });
    edit->setClearButtonEnabled(true);
    layout->addWidget(edit);
    return edit;
}

OptionFields addOptionFields(QWidget* owner, QBoxLayout* layout) {
    OptionFields fields{};
    addCaption(layout, [] { return QCoreApplication::translate("CashBoxFields", "Прочее"); });
    // Captures owner and layout by reference, which holds because the lambda is only called within
    // this function.
    const auto check = [&](const char* text, const QString& name) {
        auto* box = new QCheckBox(owner);
        box->setObjectName(name);
        // text must stay a string literal, because the callback keeps only the pointer and
        // translates it on every run. The "CashBoxFields" context here must match the one
        // QT_TRANSLATE_NOOP marks below, or no translation is found.
        retranslate(box, [box, text] {
            box->setText(QCoreApplication::translate("CashBoxFields", text));
            box->setAccessibleName(box->text());
        });
        layout->addWidget(box);
        return box;
    };
    fields.softwareVpn =
        check(QT_TRANSLATE_NOOP("CashBoxFields", "Использовать программный VPN"), QStringLiteral("cbUseSoftwareVPN"));
    fields.autoWithdraw =
        check(QT_TRANSLATE_NOOP("CashBoxFields", "Автоматическое изъятие"), QStringLiteral("cbAutoWithdraw"));
    fields.vatPrintable =
        check(QT_TRANSLATE_NOOP("CashBoxFields", "Сведение об НДС"), QStringLiteral("cbVatCertIsPrintable"));

    addCaption(layout, [] { return QCoreApplication::translate("CashBoxFields", "Настройка НДС"); });
    fields.vatSeries = addTextEdit(
        layout, [] { return QCoreApplication::translate("CashBoxFields", "Серия НДС"); }, QStringLiteral("edVATSeries"),
        [] { return QStringLiteral("12345"); });
    fields.vatNumber = addTextEdit(
        layout, [] { return QCoreApplication::translate("CashBoxFields", "Номер НДС"); }, QStringLiteral("edVATNumber"),
        [] { return QStringLiteral("1234567"); });

    addCaption(layout, [] { return QCoreApplication::translate("CashBoxFields", "Настройки рекламы"); });
    addCaption(layout, [] { return QCoreApplication::translate("CashBoxFields", "Рекламный текст (необязательно)"); });
    fields.advertising = new QPlainTextEdit(owner);
    fields.advertising->setObjectName(QStringLiteral("memAdvertisingText"));
    // The callback captures this plain pointer by value; capturing fields would refer to a local
    // that is gone once the function returns.
    QPlainTextEdit* advertising = fields.advertising;
    retranslate(advertising, [advertising] {
        advertising->setAccessibleName(QCoreApplication::translate("CashBoxFields", "Рекламный текст"));
        advertising->setPlaceholderText(
            QCoreApplication::translate("CashBoxFields", "Рекламный текст отображаемый на чеках"));
    });
    // Tab moves the focus to the next field instead of typing a tab character into the advertising
    // text.
    fields.advertising->setTabChangesFocus(true);
    layout->addWidget(fields.advertising);
    return fields;
}

// Copies each option from kkm into its widget. The advertising text is read from the cash box with
// calls::advertisingText and turned into memo form for display.
void OptionFields::fill(const TKKMObject& kkm) const {
    softwareVpn->setChecked(kkm.use_software_vpn);
    autoWithdraw->setChecked(kkm.auto_withdraw_money);
    vatPrintable->setChecked(kkm.vat_certificate.is_printable);
    vatSeries->setText(kkm.vat_certificate.series);
    vatNumber->setText(kkm.vat_certificate.number);
    advertising->setPlainText(memoTextFromAdvertising(calls::advertisingText(kkm)));
}

void OptionFields::applyTo(TKKMObject& kkm, EmptyAdvertising emptyAdvertising) const {
    kkm.auto_withdraw_money = autoWithdraw->isChecked();
    kkm.use_software_vpn = softwareVpn->isChecked();
    kkm.vat_certificate.series = vatSeries->text();
    kkm.vat_certificate.number = vatNumber->text();
    kkm.vat_certificate.is_printable = vatPrintable->isChecked();
    const QString text = advertisingTextFromMemo(advertising->toPlainText());
    // Example: a cleared memo on a new cash box (Absent) leaves custom_data as it was. The same
    // memo on a cash box saved again (Sent) writes custom_data built from the empty text.
    if (!text.isEmpty() || emptyAdvertising == EmptyAdvertising::Sent)
        kkm.custom_data = calls::advertisingCustomData(text);
}

kit::FormFrame setUpForm(QDialog* form, TextFn caption, TextFn title) {
    // caption and title are moved into their callbacks, which keep them for every later run.
    retranslate(form, [form, caption = std::move(caption)] { form->setWindowTitle(caption()); });
    const kit::FormFrame frame = kit::buildFormFrame(form);
    QVBoxLayout* layout = frame.content;
    auto* titleLine = new QLabel(frame.contentWidget);
    retranslate(titleLine, [titleLine, title = std::move(title)] { titleLine->setText(title()); });
    titleLine->setWordWrap(true);
    titleLine->setObjectName(QStringLiteral("lbFormTitle"));
    setStyleLookup(titleLine, QStringLiteral("PageTitleStyle"));
    layout->addWidget(titleLine);
    waitLayoutOf(form); // created with the window, freed with it
    form->setMinimumWidth(440);
    return frame;
}

QComboBox* addOfdList(QBoxLayout* layout, const QString& helpName, std::function<void()> onHelp) {
    const TextFn caption = [] { return QCoreApplication::translate("CashBoxFields", "Сервер ОФД"); };
    addCaption(layout, caption, true, helpName, std::move(onHelp));
    auto* list = new QComboBox(layout->parentWidget());
    list->setObjectName(QStringLiteral("cbOfdList"));
    retranslate(list, [list, caption] {
        list->setAccessibleName(caption());
        list->setPlaceholderText(QCoreApplication::translate("CashBoxFields", "Выбрать ОФД"));
    });
    // No items are added here; index -1 selects nothing, so the placeholder shows until an
    // operator is picked.
    list->setCurrentIndex(-1);
    vantorix::ignoreWheel(list);
    layout->addWidget(list);
    return list;
}

void showOfdHelp(QWidget* owner) {
    ShowInfoDialog(owner, QCoreApplication::translate("CashBoxFields", "Сервер ОФД"),
                   QCoreApplication::translate(
                       "CashBoxFields", "Выберите оператора фискальных данных (ОФД), с которым будет работать касса"));
}

QString tokenHelpText() {
    return QCoreApplication::translate("CashBoxFields",
                                       "Укажите токен, необходимый для аутентификации кассы в системе. Получите его у "
                                       "вашего оператора фискальных данных");
}

} // namespace vantorix::cashbox
