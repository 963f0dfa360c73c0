/*
 * A dialog that asks the cash core for a serial number and manufacture year for the operator held
 * in ofd_uid, and shows both with copy buttons. The first show triggers GetVendorId, and the
 * "another" button repeats the request; each answer overwrites both value labels. ofd_uid has to
 * be set before the dialog is shown, since an empty value sends no request. setOfdName only fills
 * the label above the grid.
 */
#include "gui/pages/cashboxes/getvendoridform.h"

#include "base/service/cashcorecalls.h"
#include "gui/kit/formframe.h"
#include "gui/pages/cashboxes/cashboxfields.h"
#include "gui/pages/cashboxes/ofdlist.h"
#include "gui/toolkit/servicecall.h"
#include "gui/toolkit/session.h"
#include "gui/toolkit/stylebook.h"
#include "gui/toolkit/translation.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfmGetVendorID::TfmGetVendorID(const vantorix::Session& session, QWidget* parent)
    : QDialog(parent), m_session(session) {
    setObjectName(QStringLiteral("fmGetVendorID"));
    QVBoxLayout* layout = vantorix::cashbox::setUpForm(
                              this, [] { return tr("Данные кассы"); }, [] { return tr("Создать новую кассу"); })
                              .content;
    m_ofdName = new QLabel(this);
    m_ofdName->setObjectName(QStringLiteral("lbOfdName"));
    layout->addWidget(m_ofdName);

    auto* grid = new QGridLayout;
    // Appends one row to the grid: a caption, a selectable value label and a copy button.
    // grid->rowCount() picks the row, and the value label is returned for the caller to keep and
    // fill.
    const auto addValue = [&](const vantorix::TextFn& caption, const QString& name, const QString& copyName) {
        const int row = grid->rowCount();
        auto* captionLabel = new QLabel(this);
        vantorix::retranslate(captionLabel, [captionLabel, caption] { captionLabel->setText(caption()); });
        grid->addWidget(captionLabel, row, 0);
        auto* value = new QLabel(this);
        value->setObjectName(name);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(value, row, 1);
        auto* copy = new QPushButton(this);
        copy->setObjectName(copyName);
        // The caption is captured as a function rather than a string, so each run of this lambda
        // reads it in the current language, e.g. "Копировать: ЗНМ".
        vantorix::retranslate(copy, [copy, caption] {
            copy->setText(tr("Копировать"));
            copy->setAccessibleName(tr("Копировать: %1").arg(caption()));
        });
        vantorix::setStyleLookup(copy, QStringLiteral("ButtonstyleSecondary"));
        // The button copies whatever the label shows at click time, so the latest answer's value
        // is the one copied.
        connect(copy, &QPushButton::clicked, this, [value] {
            if (QClipboard* clipboard = QGuiApplication::clipboard())
                clipboard->setText(value->text());
        });
        grid->addWidget(copy, row, 2);
        return value;
    };
    m_vendorId = addValue([] { return tr("ЗНМ"); }, QStringLiteral("lbVendorID"), QStringLiteral("btnCopyVendorID"));
    m_year = addValue([] { return tr("Год выпуска"); }, QStringLiteral("lbYear"), QStringLiteral("btnCopyYear"));
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);

    auto* another = new QPushButton(this);
    another->setObjectName(QStringLiteral("btnGetVendorID"));
    vantorix::setStyleLookup(another, QStringLiteral("ButtonstyleSecondary"));
    connect(another, &QPushButton::clicked, this, &TfmGetVendorID::GetVendorId);
    layout->addWidget(another);

    auto* notice = new QLabel(this);
    notice->setObjectName(QStringLiteral("lbRegistrationNotice"));
    notice->setWordWrap(true);
    layout->addWidget(notice);
    auto* more = new QPushButton(this);
    more->setObjectName(QStringLiteral("btnMoreInfo"));
    // One handler sets the texts of the three widgets made here, and each button's accessible name
    // is copied from its new text.
    vantorix::retranslate(this, [another, notice, more] {
        another->setText(tr("Получить другой ЗНМ"));
        another->setAccessibleName(another->text());
        notice->setText(tr("Для работы кассы необходимо зарегистрировать её в ОФД"));
        more->setText(tr("Подробнее"));
        more->setAccessibleName(more->text());
    });
    vantorix::setStyleLookup(more, QStringLiteral("ButtonstyleSecondary"));
    layout->addWidget(more, 0, Qt::AlignLeft);
    layout->addStretch(1);
    vantorix::kit::fitToOwnerWindow(this);
}

void TfmGetVendorID::setOfdName(const QString& name) {
    m_ofdName->setText(name);
}

void TfmGetVendorID::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first show sends a request; hiding and showing the dialog again keeps the earlier
    // values.
    if (m_shown)
        return;
    m_shown = true;
    GetVendorId();
}

void TfmGetVendorID::GetVendorId() {
    // Without an operator id no request is made, and the labels keep what they already show.
    if (ofd_uid.isEmpty())
        return;
    vantorix::callService(
        m_session, this, vantorix::calls::vendorId(ofd_uid), [this](const vantorix::ServiceReply& reply) {
            const vantorix::calls::VendorSerial serial = vantorix::calls::decodeVendorId(reply);
            m_vendorId->setText(serial.vendorId);
            // A year missing from the answer clears the label rather than leaving the previous
            // answer's year.
            m_year->setText(serial.manufactureYear ? QString::number(*serial.manufactureYear) : QString());
        });
}
