/*
 * Builds the "Создать новую кассу" dialog: an operator pick list and a button that opens the
 * serial-number window for the chosen operator. The list is filled asynchronously on the first
 * show only. Choosing an entry enables the button. A click opens a self-deleting TfmGetVendorID
 * that carries the chosen operator's name and uid.
 */
#include "gui/pages/cashboxes/selectofdform.h"

#include "gui/kit/formframe.h"
#include "gui/pages/cashboxes/cashboxfields.h"
#include "gui/pages/cashboxes/getvendoridform.h"
#include "gui/pages/cashboxes/ofdlist.h"
#include "gui/toolkit/session.h"
#include "gui/toolkit/stylebook.h"
#include "gui/toolkit/translation.h"
#include "gui/toolkit/waitlayout.h"

#include <QComboBox>
#include <QPushButton>
#include <QVBoxLayout>

using namespace vantorix::cashbox;

TfmSelectOFD::TfmSelectOFD(const vantorix::Session& session, QWidget* parent) : QDialog(parent), m_session(session) {
    setObjectName(QStringLiteral("fmSelectOFD"));
    QVBoxLayout* layout = setUpForm(
                              this, [] { return tr("Создать новую кассу"); }, [] { return tr("Создать новую кассу"); })
                              .content;
    m_ofdList = addOfdList(layout, QStringLiteral("btnHelpPinCode"), [this] { showOfdHelp(this); });
    m_getVendorId = new QPushButton(this);
    m_getVendorId->setObjectName(QStringLiteral("btnGetVendorID"));
    vantorix::retranslate(m_getVendorId, [this] {
        m_getVendorId->setText(tr("Получить ЗНМ"));
        m_getVendorId->setAccessibleName(m_getVendorId->text());
    });
    vantorix::setStyleLookup(m_getVendorId, QStringLiteral("ButtonstylePrimary"));
    // The button stays off until an operator is chosen, because the list arrives empty and
    // RefreshOFDList ends with no entry chosen.
    m_getVendorId->setEnabled(false);
    layout->addWidget(m_getVendorId);
    layout->addStretch(1);
    vantorix::kit::fitToOwnerWindow(this);

    connect(m_ofdList, &QComboBox::currentIndexChanged, this, &TfmSelectOFD::cbOFDListChange);
    connect(m_getVendorId, &QPushButton::clicked, this, &TfmSelectOFD::btnGetVendorIDClick);
}

void TfmSelectOFD::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // showEvent runs on every show. The flag loads the list once, so showing the dialog again
    // keeps the user's choice.
    if (m_shown)
        return;
    m_shown = true;
    RefreshOFDList(m_session, this, m_ofdList, vantorix::waitLayoutOf(this));
}

void TfmSelectOFD::cbOFDListChange() {
    m_getVendorId->setEnabled(m_ofdList->currentIndex() >= 0);
}

void TfmSelectOFD::btnGetVendorIDClick() {
    // WA_DeleteOnClose frees each window when it closes, so repeated clicks do not leave windows
    // behind under this dialog.
    auto* form = new TfmGetVendorID(m_session, this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    if (m_ofdList->currentIndex() >= 0) {
        form->setOfdName(m_ofdList->currentText());
        form->ofd_uid = chosenOfdUid(m_ofdList);
    }
    // open() shows the window modal to this dialog and returns at once, unlike exec().
    form->open();
}
