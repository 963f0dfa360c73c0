/*
 * Builds the window that adds a new cash register operator from a name, a role, a PIN and the cash
 * boxes the operator may use. The constructor lays the fields out in a scrolling form frame with
 * the add button in the footer. Every edit that matters is wired to validate, which keeps that
 * button disabled until name, role and PIN are filled. On the first show, FormShow asks the
 * service for the cash box list and fills the check list, which the search box then filters.
 * Clicking add turns the fields into an operator record through readOperator and sends it. The
 * dialog is accepted from the reply callback, so the opener can reload its list on Accepted.
 */
#include "pages/operators/adduserform.h"

#include "model/kkmobject.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "model/jsonmapper.h"
#include "pages/operators/operatorfields.h"
#include "pages/operators/operatorrows.h"
#include "service/cashcorecalls.h"
#include "ui/dialoglayout.h"
#include "ui/kit/caption.h"
#include "ui/kit/formframe.h"
#include "ui/servicecall.h"
#include "ui/stylebook.h"
#include "ui/translation.h"
#include "ui/waitlayout.h"
#include "ui/widgethelpers.h"

using namespace vantorix::operators;

TfmAddUser::TfmAddUser(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fmAddUser"));
    // The title is a function rather than a string, so each retranslation pass calls tr again and
    // both the window title and the heading follow a language switch.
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

    edOperatorName = new QLineEdit(content);
    edOperatorName->setObjectName(QStringLiteral("edOperatorName"));
    vantorix::retranslate(edOperatorName, [this] { edOperatorName->setAccessibleName(tr("ФИО оператора")); });
    vantorix::retranslate(edOperatorName, [this] { edOperatorName->setPlaceholderText(tr("Иванов Иван Иванович")); });
    vantorix::addClearAction(edOperatorName, QStringLiteral("btnOperatorNameClear"),
                             [] { return tr("Очистить ФИО оператора"); });
    // The true argument marks the caption as a required field, matching the three fields that
    // validate checks.
    layout->addWidget(vantorix::kit::fieldCaption([] { return tr("ФИО оператора"); }, true, content));
    layout->addWidget(edOperatorName);
    layout->addSpacing(12);

    auto* roleHelp = vantorix::createHelpButton(
        content, [] { return tr("Роль оператора"); },
        [] { return tr("Выберите роль оператора кассы, определяющую его доступ и полномочия"); },
        QStringLiteral("Button6"));
    cbOperatorRole = roleCombo(QStringLiteral("cbOperatorRole"), content);
    // roleCombo items are in role order, so index 0 is role 0. Preselecting it satisfies
    // validate's role check from the start, leaving only name and PIN for the user to fill.
    cbOperatorRole->setCurrentIndex(0);
    layout->addWidget(vantorix::kit::fieldCaption([] { return tr("Роль оператора"); }, true, content, roleHelp));
    layout->addWidget(cbOperatorRole);
    layout->addSpacing(12);

    auto* pinHelp = vantorix::createHelpButton(
        content, [] { return tr("ПИН-код"); },
        [] { return tr("Введите ПИН-код для подтверждения выполнения текущей операции"); }, QStringLiteral("Button9"));
    edOperatorPin = pinEdit(QStringLiteral("edOperatorPin"), content);
    vantorix::retranslate(edOperatorPin, [this] { edOperatorPin->setAccessibleName(tr("ПИН-код оператора")); });
    // The placeholder is a literal sample of digits and needs no translation, unlike the
    // accessible name above it.
    edOperatorPin->setPlaceholderText(QStringLiteral("1234"));
    layout->addWidget(vantorix::kit::fieldCaption([] { return tr("Придумайте ПИН-код"); }, true, content, pinHelp));
    layout->addWidget(edOperatorPin);
    layout->addSpacing(12);

    layout->addWidget(vantorix::kit::fieldCaption([] { return tr("Доступные кассы"); }, false, content));
    sbCashBox = searchBox(
        QStringLiteral("sbCashBox"), QStringLiteral("btnCashBoxClear"),
        [] { return tr("Поиск по наименованию или ID кассы"); }, content);
    layout->addWidget(sbCashBox);
    lbxCheckCashBoxForOperator = new CashBoxCheckList(content);
    lbxCheckCashBoxForOperator->setObjectName(QStringLiteral("lbxCheckCashBoxForOperator"));
    vantorix::retranslate(lbxCheckCashBoxForOperator,
                          [this] { lbxCheckCashBoxForOperator->setAccessibleName(tr("Доступные кассы")); });
    layout->addWidget(lbxCheckCashBoxForOperator);
    // Every keystroke goes straight to the list, which stores the text and re-hides rows. The
    // filter therefore survives the reordering that each tick causes.
    connect(sbCashBox, &QLineEdit::textChanged, lbxCheckCashBoxForOperator, &CashBoxCheckList::setFilterText);
    layout->addSpacing(12);

    btnSaveOperator = new QPushButton(this);
    vantorix::retranslate(btnSaveOperator, [this] { btnSaveOperator->setText(tr("Добавить")); });
    btnSaveOperator->setObjectName(QStringLiteral("btnSaveOperator"));
    vantorix::retranslate(btnSaveOperator, [this] { btnSaveOperator->setAccessibleName(tr("Добавить оператора")); });
    // The button starts disabled because validate only runs on later text or index changes, and
    // the fields are empty at this point.
    btnSaveOperator->setEnabled(false);
    vantorix::setStyleLookup(btnSaveOperator, QStringLiteral("ButtonstylePrimary"));
    frame.footer->addWidget(btnSaveOperator, 0, Qt::AlignLeft);
    layout->addStretch(1);

    connect(edOperatorName, &QLineEdit::textChanged, this, &TfmAddUser::validate);
    connect(edOperatorPin, &QLineEdit::textChanged, this, &TfmAddUser::validate);
    connect(cbOperatorRole, &QComboBox::currentIndexChanged, this, &TfmAddUser::validate);
    connect(btnSaveOperator, &QPushButton::clicked, this, &TfmAddUser::btnSaveOperatorClick);

    // A dialog presses its first button on Enter; here that would open a help text or add half-typed input.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);

    vantorix::waitLayoutOf(this);
    setMinimumWidth(420);
    vantorix::kit::fitToOwnerWindow(this);
}

// showEvent fires on every show. m_shown limits the cash box request to the first one, so hiding
// and showing the dialog again neither reloads the list nor drops the ticks.
void TfmAddUser::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    FormShow();
}

// Cash boxes are optional: an operator with no ticked box can still be added. A role index of -1
// means no selection, and it keeps the button disabled.
void TfmAddUser::validate() {
    btnSaveOperator->setEnabled(!edOperatorName->text().isEmpty() && cbOperatorRole->currentIndex() >= 0 &&
                                !edOperatorPin->text().isEmpty());
}

// The form has no code field, so id is always 0 here; the settings tab instead sends the code it
// parsed. qMax turns a -1 index into role 0, and index 2 gives role 2. Bindings follow the list's
// display order, with ticked rows first, and addUnique keeps each id once.
TKKMOperator TfmAddUser::readOperator() const {
    TKKMOperator op;
    op.id = 0;
    op.name = edOperatorName->text();
    op.access_pin = edOperatorPin->text();
    op.role = static_cast<TKKMOperatorRole>(qMax(0, cbOperatorRole->currentIndex()));
    for (qint64 id : lbxCheckCashBoxForOperator->tickedIds())
        vantorix::addUnique(op.bindings, id);
    return op;
}

// The reply decodes into the cash box objects, and fill rebuilds the list rows and the list's
// height from them.
void TfmAddUser::FormShow() {
    vantorix::callService(this, vantorix::calls::kkmList(), [this](const vantorix::ServiceReply& reply) {
        lbxCheckCashBoxForOperator->fill(vantorix::calls::decodeKKMList(reply));
    });
}

// The operator is read at click time. accept() runs from the reply callback, which closes the
// dialog with Accepted so the operators page reloads its list.
void TfmAddUser::btnSaveOperatorClick() {
    vantorix::callService(this, vantorix::calls::saveOperator(readOperator()),
                          [this](const vantorix::ServiceReply&) { accept(); });
}
