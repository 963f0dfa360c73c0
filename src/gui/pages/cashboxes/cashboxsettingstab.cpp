/*
 * Builds the settings form for one cash box and moves values between the form and a TKKMObject.
 * fill copies a cash box into the edits, applyTo writes the edits back into one, and the page
 * reaches the save button through saveButton().
 */
#include "gui/pages/cashboxes/cashboxsettingstab.h"

#include "base/model/kkmobject.h"
#include "gui/pages/cashboxes/cashboxtext.h"
#include "gui/toolkit/dialoglayout.h"
#include "gui/toolkit/stylebook.h"
#include "gui/toolkit/translation.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantorix::cashbox {

CashBoxSettingsTab::CashBoxSettingsTab(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tiCashBoxSettings"));
    auto* layout = new QVBoxLayout(this);

    m_token = addDigitsEdit(
        layout, [] { return tr("Токен"); }, QStringLiteral("edKKMToken"), QStringLiteral("btnHelpKKMToken"),
        [this] { btnHelpKKMTokenClick(); });
    m_name = addTextEdit(
        layout, [] { return tr("Наименование (необязательно)"); }, QStringLiteral("edKKMName"),
        [] { return tr("Придумайте наименование кассы"); });
    m_options = addOptionFields(this, layout);

    m_save = new QPushButton(this);
    m_save->setObjectName(QStringLiteral("btnSaveCashBoxSettings"));
    retranslate(m_save, [this] {
        m_save->setText(tr("Сохранить"));
        m_save->setAccessibleName(m_save->text());
    });
    setStyleLookup(m_save, QStringLiteral("ButtonstylePrimary"));
    layout->addWidget(m_save, 0, Qt::AlignLeft);
    layout->addStretch(1);
}

void CashBoxSettingsTab::fill(const TKKMObject& kkm) {
    // A token of 0 shows as an empty edit, and applyTo turns empty text back into 0 through
    // parseInt32OrZero, so an untouched token round-trips.
    m_token->setText(kkm.ofd_token == 0 ? QString() : QString::number(kkm.ofd_token));
    // Without a local name the edit proposes one built from the id, e.g. id 7 gives "Касса 7";
    // saving without edits then stores that proposed name.
    m_name->setText(kkm.local_name.isEmpty() ? QStringLiteral("Касса %1").arg(kkm.id) : kkm.local_name);
    m_options.fill(kkm);
}

void CashBoxSettingsTab::applyTo(TKKMObject& kkm) const {
    // The parsed signed value is cast into the unsigned token member; empty text, or text that
    // does not fit 32 bits, gives 0.
    kkm.ofd_token = quint32(parseInt32OrZero(m_token->text()));
    kkm.local_name = m_name->text();
    m_options.applyTo(kkm, OptionFields::EmptyAdvertising::Sent);
}

void CashBoxSettingsTab::btnHelpKKMTokenClick() {
    ShowInfoDialog(this, tr("Токен"), tokenHelpText());
}

} // namespace vantorix::cashbox
