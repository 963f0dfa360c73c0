/*
 * Builds and runs the add-operator dialog. The constructor lays out the shared name, role, PIN and
 * cash box fields, and validate keeps the save button enabled only while a name, a role index and
 * a PIN are present. The first show asks the cash core for the cash box list and fills the tick
 * list with the reply. The save button sends the record read from the fields, and the reply
 * callback accepts the dialog. Both calls go through the session held by reference, so that
 * session must outlive the dialog.
 */
#include "gui/pages/operators/adduserform.h"

#include "base/model/kkmobject.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "base/model/jsonmapper.h"
#include "base/service/cashcorecalls.h"
#include "gui/kit/caption.h"
#include "gui/kit/formframe.h"
#include "gui/pages/operators/operatorfields.h"
#include "gui/pages/operators/operatorrows.h"
#include "gui/toolkit/dialoglayout.h"
#include "gui/toolkit/servicecall.h"
#include "gui/toolkit/session.h"
#include "gui/toolkit/stylebook.h"
#include "gui/toolkit/translation.h"
#include "gui/toolkit/waitlayout.h"
#include "gui/toolkit/widgethelpers.h"

using namespace vantorix::operators;

TfmAddUser::TfmAddUser(const vantorix::Session& session, QWidget* parent) : QDialog(parent), m_session(session) {
    setObjectName(QStringLiteral("fmAddUser"));
    // A lambda rather than a fixed string, so each retranslation calls tr again in the current
    // language, and the window title and the heading are always set from the same text.
    const auto title = [] { return tr("Добавить оператора ККМ"); };
    // The fields scroll as a whole (the cash box list grows to show every row); "Добавить" stays below them.
    const vantorix::kit::FormFrame frame = vantorix::kit::buildFormFrame(this);
    QWidget* content = frame.contentWidget;
    QVBoxLayout* layout = frame.content;

    auto* heading = new QLabel(content);
    vantorix::retranslate(this, [this, heading, title] {
        setWindowTitle(title());
        heading->setText(title());
    });
    heading->setObjectName(QStringLiteral("lbAddUserTitle"));
    heading->setWordWrap(true);
    vantorix::setStyleLookup(heading, QStringLiteral("PageTitleStyle"));
    layout->addWidget(heading);
    layout->addSpacing(12);

    m_fields.name = addNameField(layout, content);
    vantorix::retranslate(m_fields.name, [this] { m_fields.name->setPlaceholderText(tr("Иванов Иван Иванович")); });
    layout->addSpacing(12);

    auto* roleHelp = vantorix::createHelpButton(
        content, [] { return tr("Роль оператора"); },
        [] { return tr("Выберите роль оператора кассы, определяющую его доступ и полномочия"); },
        QStringLiteral("Button6"));
    m_fields.role = roleCombo(QStringLiteral("cbOperatorRole"), content);
    // The combo's item index equals the role ordinal (see roleCombo), so the dialog opens on role
    // ordinal 0.
    m_fields.role->setCurrentIndex(0);
    layout->addWidget(vantorix::kit::fieldCaption([] { return tr("Роль оператора"); }, true, content, roleHelp));
    layout->addWidget(m_fields.role);
    layout->addSpacing(12);

    auto* pinHelp = vantorix::createHelpButton(
        content, [] { return tr("ПИН-код"); },
        [] { return tr("Введите ПИН-код для подтверждения выполнения текущей операции"); }, QStringLiteral("Button9"));
    m_fields.pin = pinEdit(QStringLiteral("edOperatorPin"), content);
    vantorix::retranslate(m_fields.pin, [this] { m_fields.pin->setAccessibleName(tr("ПИН-код оператора")); });
    m_fields.pin->setPlaceholderText(QStringLiteral("1234"));
    layout->addWidget(vantorix::kit::fieldCaption([] { return tr("Придумайте ПИН-код"); }, true, content, pinHelp));
    layout->addWidget(m_fields.pin);
    layout->addSpacing(12);

    addCashBoxChoice(layout, m_fields, QStringLiteral("sbCashBox"), QStringLiteral("btnCashBoxClear"), content);
    layout->addSpacing(12);

    btnSaveOperator = new QPushButton(this);
    vantorix::retranslate(btnSaveOperator, [this] { btnSaveOperator->setText(tr("Добавить")); });
    btnSaveOperator->setObjectName(QStringLiteral("btnSaveOperator"));
    vantorix::retranslate(btnSaveOperator, [this] { btnSaveOperator->setAccessibleName(tr("Добавить оператора")); });
    // Starts disabled because validate runs only when a field changes, and all three fields start
    // empty.
    btnSaveOperator->setEnabled(false);
    vantorix::setStyleLookup(btnSaveOperator, QStringLiteral("ButtonstylePrimary"));
    // The footer sits outside the scrolling content, so the button stays visible however long the
    // cash box list grows. The stretch below keeps the fields packed at the top.
    frame.footer->addWidget(btnSaveOperator, 0, Qt::AlignLeft);
    layout->addStretch(1);

    connect(m_fields.name, &QLineEdit::textChanged, this, &TfmAddUser::validate);
    connect(m_fields.pin, &QLineEdit::textChanged, this, &TfmAddUser::validate);
    connect(m_fields.role, &QComboBox::currentIndexChanged, this, &TfmAddUser::validate);
    connect(btnSaveOperator, &QPushButton::clicked, this, &TfmAddUser::btnSaveOperatorClick);

    // A dialog presses its first button on Enter; here that would open a help text or add half-typed input.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);

    vantorix::waitLayoutOf(this);
    setMinimumWidth(420);
    vantorix::kit::fitToOwnerWindow(this);
}

// m_shown makes the cash box request run on the first show only. A later show, such as after the
// window is hidden and shown again, neither reloads the list nor wipes the ticks already made.
void TfmAddUser::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    FormShow();
}

// currentIndex is -1 only while the combo has no current item, so any chosen role passes. For
// example, name "Иванов" with an empty PIN leaves the button disabled until a PIN is typed.
void TfmAddUser::validate() {
    btnSaveOperator->setEnabled(!m_fields.name->text().isEmpty() && m_fields.role->currentIndex() >= 0 &&
                                !m_fields.pin->text().isEmpty());
}

TKKMOperator TfmAddUser::readOperator() const {
    return m_fields.read(0); // the cash core gives the new operator its code
}

// The tick list stays empty until the reply arrives, and fill replaces its rows with the decoded
// cash boxes.
void TfmAddUser::FormShow() {
    vantorix::callService(m_session, this, vantorix::calls::kkmList(), [this](const vantorix::ServiceReply& reply) {
        m_fields.cashBoxes->fill(vantorix::calls::decodeKKMList(reply));
    });
}

// accept is called only from the reply callback, so the dialog and everything typed stay in place
// while the save is in flight.
void TfmAddUser::btnSaveOperatorClick() {
    vantorix::callService(m_session, this, vantorix::calls::saveOperator(readOperator()),
                          [this](const vantorix::ServiceReply&) { accept(); });
}
