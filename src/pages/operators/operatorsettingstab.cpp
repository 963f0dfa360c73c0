/*
 * Form for editing an existing operator, shown as the settings tab of the operators page. load
 * copies a decoded operator into the fields and re-masks the PIN. fillCashBoxes fills the cash box
 * check list and ticks the operator's bindings. readOperator builds an operator record back from
 * whatever the fields hold. The save button only emits saveRequested; the owning page reads the
 * operator and sends it. The read-only code field carries the operator's id through the whole
 * round trip.
 */
#include "pages/operators/operatorsettingstab.h"

#include "model/kkmobject.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "pages/operators/operatorfields.h"
#include "pages/operators/operatorrows.h"
#include "ui/kit/caption.h"
#include "ui/stylebook.h"
#include "ui/translation.h"
#include "ui/widgethelpers.h"

namespace vantorix::operators {

OperatorSettingsTab::OperatorSettingsTab(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tiOperatorSettings"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 8, 24, 24);
    layout->setSpacing(6);

    edOperatorName = new QLineEdit(this);
    edOperatorName->setObjectName(QStringLiteral("edOperatorName"));
    vantorix::retranslate(edOperatorName, [this] { edOperatorName->setAccessibleName(tr("ФИО оператора")); });
    vantorix::addClearAction(edOperatorName, QStringLiteral("btnOperatorNameClear"),
                             [] { return tr("Очистить ФИО оператора"); });
    layout->addWidget(vantorix::kit::fieldCaption([] { return tr("ФИО оператора"); }, true, this));
    layout->addWidget(edOperatorName);
    layout->addSpacing(12);

    auto* roleHelp = vantorix::createHelpButton(
        this, [] { return tr("Роль оператора"); },
        [] {
            return tr("Кассир может работать  с чеками, внесением и изъятием средств. Старший кассир дополнительно "
                      "формирует отчеты. У Администратора имеется полный доступ");
        },
        QStringLiteral("Button6"));
    // No role is preselected here; load sets the index from the operator each time the tab is
    // filled.
    cbOperatorRole = roleCombo(QStringLiteral("cbOperatorRole"), this);
    layout->addWidget(vantorix::kit::fieldCaption([] { return tr("Роль оператора"); }, true, this, roleHelp));
    layout->addWidget(cbOperatorRole);
    layout->addSpacing(12);

    auto* codeHelp = vantorix::createHelpButton(
        this, [] { return tr("Код оператора"); },
        [] { return tr("Введите уникальный код, который используется для идентификации оператора"); },
        QStringLiteral("Button8"));
    edOperatorCode = new QLineEdit(this);
    edOperatorCode->setObjectName(QStringLiteral("edOperatorCode"));
    vantorix::retranslate(edOperatorCode, [this] { edOperatorCode->setAccessibleName(tr("Код оператора")); });
    // The code is shown but cannot be typed. load writes it, and readOperator parses it back as
    // the id of the operator being saved.
    edOperatorCode->setReadOnly(true);
    // The validator limits typed input to digits, so the text stays parseable by toInt.
    edOperatorCode->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), this));
    layout->addWidget(vantorix::kit::fieldCaption([] { return tr("Код оператора"); }, false, this, codeHelp));
    layout->addWidget(edOperatorCode);
    layout->addSpacing(12);

    auto* pinHelp = vantorix::createHelpButton(
        this, [] { return tr("ПИН-код"); },
        [] { return tr("Введите уникальный код, который используется для идентификации оператора"); },
        QStringLiteral("Button9"));
    edOperatorPinCode = pinEdit(QStringLiteral("edOperatorPinCode"), this);
    vantorix::retranslate(edOperatorPinCode, [this] { edOperatorPinCode->setAccessibleName(tr("ПИН-код оператора")); });
    layout->addWidget(vantorix::kit::fieldCaption([] { return tr("Придумайте ПИН-код"); }, true, this, pinHelp));
    layout->addWidget(edOperatorPinCode);
    layout->addSpacing(12);

    layout->addWidget(vantorix::kit::fieldCaption([] { return tr("Доступные кассы"); }, false, this));
    edSearchCashBoxForOperator = searchBox(
        QStringLiteral("edSearchCashBoxForOperator"), QStringLiteral("btnSearchCashBoxForOperatorClear"),
        [] { return tr("Поиск по наименованию или ID кассы"); }, this);
    layout->addWidget(edSearchCashBoxForOperator);
    lbxCheckCashBoxForOperator = new CashBoxCheckList(this);
    lbxCheckCashBoxForOperator->setObjectName(QStringLiteral("lbxCheckCashBoxForOperator"));
    vantorix::retranslate(lbxCheckCashBoxForOperator,
                          [this] { lbxCheckCashBoxForOperator->setAccessibleName(tr("Доступные кассы")); });
    layout->addWidget(lbxCheckCashBoxForOperator);
    // The list stores the search text, so rows hidden by it stay hidden after each tick reorders
    // them.
    connect(edSearchCashBoxForOperator, &QLineEdit::textChanged, lbxCheckCashBoxForOperator,
            &CashBoxCheckList::setFilterText);
    layout->addSpacing(12);

    btnSaveOperator = new QPushButton(this);
    vantorix::retranslate(btnSaveOperator, [this] { btnSaveOperator->setText(tr("Сохранить")); });
    btnSaveOperator->setObjectName(QStringLiteral("btnSaveOperator"));
    vantorix::retranslate(btnSaveOperator, [this] { btnSaveOperator->setAccessibleName(tr("Сохранить оператора")); });
    setStyleLookup(btnSaveOperator, QStringLiteral("ButtonstylePrimary"));
    layout->addWidget(btnSaveOperator, 0, Qt::AlignLeft);
    layout->addStretch(1);
    // The tab does no validation and never disables this button. The connected page decides what
    // to do with the fields.
    connect(btnSaveOperator, &QPushButton::clicked, this, &OperatorSettingsTab::saveRequested);
}

void OperatorSettingsTab::load(const TKKMOperator& op) {
    edOperatorName->setText(op.name);
    // The role's ordinal is used directly as the combo index, which matches roleCombo's item
    // order.
    cbOperatorRole->setCurrentIndex(static_cast<int>(op.role));
    // The id is written in decimal so that readOperator can read it back unchanged. For example,
    // 17 becomes "17".
    edOperatorCode->setText(QString::number(op.id));
    edOperatorPinCode->setText(op.access_pin);
    // Another operator's PIN, or the same one opened again, is never shown in clear by a reveal left on.
    vantorix::maskPassword(edOperatorPinCode);
}

void OperatorSettingsTab::fillCashBoxes(const std::vector<std::unique_ptr<TKKMObject>>& cashBoxes,
                                        const QVector<qint64>& bindings) {
    lbxCheckCashBoxForOperator->fill(cashBoxes, bindings);
}

// An empty or unparseable code gives id 0, and "17" gives 17. The role is clamped from -1 to 0,
// and bindings follow the list's display order with duplicates removed.
TKKMOperator OperatorSettingsTab::readOperator() const {
    TKKMOperator op;
    bool ok = false;
    const qint32 id = edOperatorCode->text().toInt(&ok);
    op.id = ok ? id : 0;
    op.name = edOperatorName->text();
    op.access_pin = edOperatorPinCode->text();
    op.role = static_cast<TKKMOperatorRole>(qMax(0, cbOperatorRole->currentIndex()));
    for (qint64 boxId : lbxCheckCashBoxForOperator->tickedIds())
        vantorix::addUnique(op.bindings, boxId);
    return op;
}

// This is the list's current fixed height, which fill sets from the number of cash box rows.
int OperatorSettingsTab::cashBoxListHeight() const {
    return lbxCheckCashBoxForOperator->height();
}

} // namespace vantorix::operators
