/*
 * Builds the editable settings form of a cash box: token, name, option switches, VAT certificate,
 * advertising text and a save button. fill copies a cash box into the widgets, the user edits
 * them, and applyTo writes the edited values back into a cash box. The tab does not connect the
 * save button itself; it exposes it through saveButton() so another object can do that.
 */
#include "pages/cashboxes/cashboxsettingstab.h"

#include "model/kkmobject.h"
#include "pages/cashboxes/cashboxfields.h"
#include "pages/cashboxes/cashboxrows.h"
#include "pages/cashboxes/cashboxtext.h"
#include "service/cashcorecalls.h"
#include "ui/dialoglayout.h"
#include "ui/stylebook.h"
#include "ui/translation.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantorix::cashbox {

CashBoxSettingsTab::CashBoxSettingsTab(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tiCashBoxSettings"));
    auto* layout = new QVBoxLayout(this);

    // The token field comes with a help button whose click opens btnHelpKKMTokenClick.
    m_token = addDigitsEdit(
        layout, [] { return tr("Токен"); }, QStringLiteral("edKKMToken"), QStringLiteral("btnHelpKKMToken"),
        [this] { btnHelpKKMTokenClick(); });
    m_name = addTextEdit(
        layout, [] { return tr("Наименование (необязательно)"); }, QStringLiteral("edKKMName"),
        [] { return tr("Придумайте наименование кассы"); });
    // addOptionFields creates the switches, the VAT fields and the advertising box; the tab keeps
    // only pointers to them for fill and applyTo.
    OptionFields options = addOptionFields(this, layout);
    m_softwareVpn = options.softwareVpn;
    m_autoWithdraw = options.autoWithdraw;
    m_vatPrintable = options.vatPrintable;
    m_vatSeries = options.vatSeries;
    m_vatNumber = options.vatNumber;
    m_advertising = options.advertising;

    m_save = new QPushButton(this);
    m_save->setObjectName(QStringLiteral("btnSaveCashBoxSettings"));
    // Sets the text and the accessible name in one callback, so the name always matches the
    // current text.
    retranslate(m_save, [this] {
        m_save->setText(tr("Сохранить"));
        m_save->setAccessibleName(m_save->text());
    });
    setStyleLookup(m_save, QStringLiteral("ButtonstylePrimary"));
    layout->addWidget(m_save, 0, Qt::AlignLeft);
    layout->addStretch(1);
}

void CashBoxSettingsTab::fill(const TKKMObject& kkm) {
    // A token of 0 shows an empty field. applyTo reads empty or non-numeric text back as 0, so an
    // untouched empty field keeps the token at 0.
    m_token->setText(kkm.ofd_token == 0 ? QString() : QString::number(kkm.ofd_token));
    // An unnamed cash box shows a default, for example "Касса 7" for id 7. Because applyTo saves
    // the field as it is, saving without editing stores that default as the name.
    m_name->setText(kkm.local_name.isEmpty() ? QStringLiteral("Касса %1").arg(kkm.id) : kkm.local_name);
    m_softwareVpn->setChecked(kkm.use_software_vpn);
    m_autoWithdraw->setChecked(kkm.auto_withdraw_money);
    m_vatPrintable->setChecked(kkm.vat_certificate.is_printable);
    m_vatSeries->setText(kkm.vat_certificate.series);
    m_vatNumber->setText(kkm.vat_certificate.number);
    m_advertising->setPlainText(memoTextFromAdvertising(vantorix::calls::advertisingText(kkm)));
}

void CashBoxSettingsTab::applyTo(TKKMObject& kkm) const {
    // parseInt32OrZero gives 0 for text that is not a number, and the result is then cast to the
    // unsigned token type.
    kkm.ofd_token = quint32(parseInt32OrZero(m_token->text()));
    kkm.local_name = m_name->text();
    kkm.auto_withdraw_money = m_autoWithdraw->isChecked();
    kkm.use_software_vpn = m_softwareVpn->isChecked();
    kkm.vat_certificate.series = m_vatSeries->text();
    kkm.vat_certificate.number = m_vatNumber->text();
    kkm.vat_certificate.is_printable = m_vatPrintable->isChecked();
    // Saved also when empty, so that clearing the text on the page clears it at the cash core.
    kkm.custom_data = vantorix::calls::advertisingCustomData(advertisingTextFromMemo(m_advertising->toPlainText()));
}

void CashBoxSettingsTab::btnHelpKKMTokenClick() {
    ShowInfoDialog(this, tr("Токен"), tokenHelpText());
}

} // namespace vantorix::cashbox
