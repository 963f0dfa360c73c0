/*
 * Builds the dialog that registers an existing cash box. It collects the OFD, the ID, the token,
 * an optional name and the option fields. The save button stays disabled until an OFD is chosen
 * and both ID and token are filled. Saving sends a saveKKM request and closes the dialog when the
 * call's callback runs. The OFD list is loaded once, on the first show, and the chosen OFD decides
 * whether the software VPN option can be ticked.
 */
#include "gui/pages/cashboxes/addcashboxform.h"

#include "base/model/kkmobject.h"
#include "base/service/cashcorecalls.h"
#include "gui/kit/formframe.h"
#include "gui/pages/cashboxes/cashboxfields.h"
#include "gui/pages/cashboxes/cashboxtext.h"
#include "gui/pages/cashboxes/ofdlist.h"
#include "gui/toolkit/dialoglayout.h"
#include "gui/toolkit/servicecall.h"
#include "gui/toolkit/session.h"
#include "gui/toolkit/stylebook.h"
#include "gui/toolkit/translation.h"
#include "gui/toolkit/waitlayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace vantorix::cashbox;

TfmAddCashBox::TfmAddCashBox(const vantorix::Session& session, QWidget* parent) : QDialog(parent), m_session(session) {
    setObjectName(QStringLiteral("fmAddCashBox"));
    const auto title = [] { return tr("Добавить существующую кассу"); };
    const vantorix::kit::FormFrame frame = setUpForm(this, title, title);
    QVBoxLayout* layout = frame.content;

    m_ofdList = addOfdList(layout, QStringLiteral("Button1"), [this] { showOfdHelp(this); });
    m_kkmId = addDigitsEdit(
        layout, [] { return tr("Системный идентификатор (ID)"); }, QStringLiteral("edKKMId"), QStringLiteral("Button2"),
        [this] {
            ShowInfoDialog(this, tr("Системный идентификатор (ID)"),
                           tr("Введите уникальный системный идентификатор кассы. Этот идентификатор "
                              "используется для связи с ОФД"));
        },
        true);
    m_token = addDigitsEdit(
        layout, [] { return tr("Токен"); }, QStringLiteral("edKKMToken"), QStringLiteral("Button3"),
        [this] { ShowInfoDialog(this, tr("Токен"), tokenHelpText()); }, true);
    m_name = addTextEdit(
        layout, [] { return tr("Наименование (необязательно)"); }, QStringLiteral("edKKMName"),
        [] { return tr("Придумайте наименование кассы"); });
    m_options = addOptionFields(this, layout);
    // Stays off until an OFD is chosen; cbOfdListChange enables it only for the software VPN OFD.
    m_options.softwareVpn->setEnabled(false);

    m_save = new QPushButton(this);
    m_save->setObjectName(QStringLiteral("btnSaveKKM"));
    vantorix::retranslate(m_save, [this] {
        m_save->setText(tr("Добавить кассу"));
        m_save->setAccessibleName(m_save->text());
    });
    vantorix::setStyleLookup(m_save, QStringLiteral("ButtonstylePrimary"));
    m_save->setEnabled(false);
    frame.footer->addWidget(m_save);
    vantorix::kit::fitToOwnerWindow(this);

    connect(m_ofdList, &QComboBox::currentIndexChanged, this, &TfmAddCashBox::cbOfdListChange);
    connect(m_kkmId, &QLineEdit::textChanged, this, &TfmAddCashBox::validate);
    connect(m_token, &QLineEdit::textChanged, this, &TfmAddCashBox::validate);
    connect(m_save, &QPushButton::clicked, this, &TfmAddCashBox::btnSaveKKMClick);
}

void TfmAddCashBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // showEvent runs on every show; the flag keeps the OFD list from being requested again each
    // time.
    if (m_shown)
        return;
    m_shown = true;
    RefreshOFDList(m_session, this, m_ofdList, vantorix::waitLayoutOf(this));
}

void TfmAddCashBox::cbOfdListChange() {
    m_options.softwareVpn->setEnabled(chosenOfdUid(m_ofdList) == QLatin1String(kSoftwareVpnOfdUid));
    // Any OFD change unticks the option, so a tick cannot carry over to an OFD that does not allow
    // it.
    m_options.softwareVpn->setChecked(false);
    validate();
}

void TfmAddCashBox::validate() {
    // The name is optional, so only the OFD, ID and token gate the button.
    m_save->setEnabled(m_ofdList->currentIndex() >= 0 && !m_kkmId->text().isEmpty() && !m_token->text().isEmpty());
}

void TfmAddCashBox::btnSaveKKMClick() {
    vantorix::ServiceRequest request;
    try {
        TKKMObject kkm;
        kkm.ofd_uid = chosenOfdUid(m_ofdList);
        kkm.ofd_id = quint32(parseInt32OrZero(m_kkmId->text()));
        kkm.ofd_token = quint32(parseInt32OrZero(m_token->text()));
        kkm.local_name = m_name->text();
        m_options.applyTo(kkm, OptionFields::EmptyAdvertising::Absent);
        request = vantorix::calls::saveKKM(kkm);
    } catch (const std::exception& error) {
        ShowDialog(this, vantorix::errorTitle(), tr("Произошла ошибка при подготовке данных ККМ: %s"),
                   {QString::fromUtf8(error.what())}, 0);
        return;
    }
    // accept() closes the dialog with the Accepted result once the callback runs; the reply itself
    // is not read here.
    vantorix::callService(m_session, this, std::move(request), [this](const vantorix::ServiceReply&) { accept(); });
}
