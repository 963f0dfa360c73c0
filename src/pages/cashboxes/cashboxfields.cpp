/*
 * Builds the shared parts of the cash box forms: captions with optional help buttons, digit-only
 * and plain line edits, the option block of check boxes, VAT fields and advertising text, the OFD
 * list and the form frame. OptionFields holds the widgets that addOptionFields creates. fill()
 * copies a TKKMObject into them and applyTo() copies them back, so a form calls addOptionFields
 * once, then fill before it shows and applyTo when it saves.
 */
#include "pages/cashboxes/cashboxfields.h"

#include "model/kkmobject.h"
#include "pages/cashboxes/cashboxtext.h"
#include "pages/cashboxes/ofdlist.h"
#include "service/cashcorecalls.h"
#include "ui/dialoglayout.h"
#include "ui/kit/caption.h"
#include "ui/kit/formframe.h"
#include "ui/stylebook.h"
#include "ui/waitlayout.h"
#include "ui/widgethelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace vantorix::cashbox {

void addCaption(QBoxLayout* layout, const QString& caption, bool required, const QString& helpName,
                std::function<void()> onHelp) {
    // The help button exists only when helpName is given; it is parented to the layout's widget
    // and handed to fieldCaption to sit in the caption line.
    QPushButton* help = nullptr;
    if (!helpName.isEmpty()) {
        help = new QPushButton(QStringLiteral("?"), layout->parentWidget());
        help->setObjectName(helpName);
        help->setAccessibleName(QStringLiteral("Справка: %1").arg(caption));
        setStyleLookup(help, QStringLiteral("HelpButtonStyle"));
        QObject::connect(help, &QPushButton::clicked, help, [onHelp = std::move(onHelp)] {
            // An empty onHelp keeps the button, but clicking it does nothing.
            if (onHelp)
                onHelp();
        });
    }
    layout->addWidget(kit::fieldCaption(caption, required, layout->parentWidget(), help));
}

QLineEdit* addDigitsEdit(QBoxLayout* layout, const QString& caption, const QString& name, const QString& helpName,
                         std::function<void()> onHelp, bool required, const QString& prompt) {
    // The caption is added first, so it sits above the edit in the layout.
    addCaption(layout, caption, required, helpName, std::move(onHelp));
    auto* edit = new QLineEdit(layout->parentWidget());
    edit->setObjectName(name);
    edit->setAccessibleName(caption);
    // Without a prompt the placeholder shows a digit example.
    edit->setPlaceholderText(prompt.isEmpty() ? QStringLiteral("123456789") : prompt);
    edit->setClearButtonEnabled(true);
    edit->setInputMethodHints(Qt::ImhDigitsOnly);
    // The pattern allows any number of digits, including none, so an empty field passes the
    // validator and the caller must check a required field itself.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    layout->addWidget(edit);
    return edit;
}

QLineEdit* addTextEdit(QBoxLayout* layout, const QString& caption, const QString& name, const QString& prompt) {
    // Only the caption is passed; the rest take addCaption's defaults.
    addCaption(layout, caption);
    auto* edit = new QLineEdit(layout->parentWidget());
    edit->setObjectName(name);
    edit->setAccessibleName(caption);
    edit->setPlaceholderText(prompt);
    edit->setClearButtonEnabled(true);
    layout->addWidget(edit);
    return edit;
}

OptionFields addOptionFields(QWidget* owner, QBoxLayout* layout) {
    // Value-initialised, so every pointer stays null until its widget is made.
    OptionFields fields{};
    addCaption(layout, QStringLiteral("Прочее"));
    // The helper captures owner and layout by reference. The check boxes are parented to owner,
    // while the text edits below take the layout's widget as parent.
    const auto check = [&](const QString& text, const QString& name) {
        auto* box = new QCheckBox(text, owner);
        box->setObjectName(name);
        box->setAccessibleName(text);
        layout->addWidget(box);
        return box;
    };
    fields.softwareVpn = check(QStringLiteral("Использовать программный VPN"), QStringLiteral("cbUseSoftwareVPN"));
    fields.autoWithdraw = check(QStringLiteral("Автоматическое изъятие"), QStringLiteral("cbAutoWithdraw"));
    fields.vatPrintable = check(QStringLiteral("Сведение об НДС"), QStringLiteral("cbVatCertIsPrintable"));

    addCaption(layout, QStringLiteral("Настройка НДС"));
    fields.vatSeries =
        addTextEdit(layout, QStringLiteral("Серия НДС"), QStringLiteral("edVATSeries"), QStringLiteral("12345"));
    fields.vatNumber =
        addTextEdit(layout, QStringLiteral("Номер НДС"), QStringLiteral("edVATNumber"), QStringLiteral("1234567"));

    // Two captions in a row: a section heading, then the field's own caption.
    addCaption(layout, QStringLiteral("Настройки рекламы"));
    addCaption(layout, QStringLiteral("Рекламный текст (необязательно)"));
    fields.advertising = new QPlainTextEdit(owner);
    fields.advertising->setObjectName(QStringLiteral("memAdvertisingText"));
    fields.advertising->setAccessibleName(QStringLiteral("Рекламный текст"));
    fields.advertising->setPlaceholderText(QStringLiteral("Рекламный текст отображаемый на чеках"));
    fields.advertising->setTabChangesFocus(true);
    layout->addWidget(fields.advertising);
    return fields;
}

void OptionFields::fill(const TKKMObject& kkm) const {
    softwareVpn->setChecked(kkm.use_software_vpn);
    autoWithdraw->setChecked(kkm.auto_withdraw_money);
    vatPrintable->setChecked(kkm.vat_certificate.is_printable);
    vatSeries->setText(kkm.vat_certificate.series);
    vatNumber->setText(kkm.vat_certificate.number);
    // The advertising text is read from the KKM object through the service call and turned into
    // memo form before it is shown.
    advertising->setPlainText(memoTextFromAdvertising(calls::advertisingText(kkm)));
}

void OptionFields::applyTo(TKKMObject& kkm, EmptyAdvertising emptyAdvertising) const {
    kkm.auto_withdraw_money = autoWithdraw->isChecked();
    kkm.use_software_vpn = softwareVpn->isChecked();
    kkm.vat_certificate.series = vatSeries->text();
    kkm.vat_certificate.number = vatNumber->text();
    kkm.vat_certificate.is_printable = vatPrintable->isChecked();
    const QString text = advertisingTextFromMemo(advertising->toPlainText());
    // An empty memo replaces custom_data only with EmptyAdvertising::Sent; otherwise the object's
    // existing custom_data stays as it was.
    if (!text.isEmpty() || emptyAdvertising == EmptyAdvertising::Sent)
        kkm.custom_data = calls::advertisingCustomData(text);
}

kit::FormFrame setUpForm(QDialog* form, const QString& caption, const QString& title) {
    form->setWindowTitle(caption);
    // The title line goes into the frame's content layout, and the caller adds its fields after
    // it.
    const kit::FormFrame frame = kit::buildFormFrame(form);
    QVBoxLayout* layout = frame.content;
    auto* titleLine = new QLabel(title, frame.contentWidget);
    titleLine->setWordWrap(true);
    titleLine->setObjectName(QStringLiteral("lbFormTitle"));
    setStyleLookup(titleLine, QStringLiteral("PageTitleStyle"));
    layout->addWidget(titleLine);
    waitLayoutOf(form); // created with the window, freed with it
    // Keeps the form at least 440 pixels wide, however short its fields.
    form->setMinimumWidth(440);
    return frame;
}

QComboBox* addOfdList(QBoxLayout* layout, const QString& helpName, std::function<void()> onHelp) {
    const QString caption = QStringLiteral("Cервер ОФД");
    addCaption(layout, caption, true, helpName, std::move(onHelp));
    auto* list = new QComboBox(layout->parentWidget());
    list->setObjectName(QStringLiteral("cbOfdList"));
    list->setAccessibleName(caption);
    list->setPlaceholderText(QStringLiteral("Выбрать ОФД"));
    // No entry is selected, so the placeholder shows until the caller fills the list and picks an
    // OFD.
    list->setCurrentIndex(-1);
    vantorix::ignoreWheel(list);
    layout->addWidget(list);
    return list;
}

void showOfdHelp(QWidget* owner) {
    ShowInfoDialog(owner, QStringLiteral("Cервер ОФД"),
                   QStringLiteral("Выберите оператора фискальных данных (ОФД), с которым будет работать касса"));
}

QString tokenHelpText() {
    return QStringLiteral("Укажите токен, необходимый для аутентификации кассы в системе. Получите его у вашего "
                          "оператора фискальных данных");
}

} // namespace vantorix::cashbox
