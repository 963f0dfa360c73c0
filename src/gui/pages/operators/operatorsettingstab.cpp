/*
 * Builds the operator settings form from top to bottom: name, role with a help button, a read-only
 * numeric code, PIN, the cash box choice and a save button. The shared field widgets live in
 * m_fields, which load() fills and readOperator() reads back. The code edit is kept apart because
 * it is shown but never edited. fillCashBoxes hands the list of boxes and ticked ids to the check
 * list, whose height then grows to show every row. The save button only emits saveRequested; the
 * page does the service call.
 */
#include "gui/pages/operators/operatorsettingstab.h"

#include "base/model/kkmobject.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "gui/kit/caption.h"
#include "gui/pages/operators/operatorfields.h"
#include "gui/pages/operators/operatorrows.h"
#include "gui/toolkit/stylebook.h"
#include "gui/toolkit/translation.h"
#include "gui/toolkit/widgethelpers.h"

namespace vantorix::operators {

OperatorSettingsTab::OperatorSettingsTab(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tiOperatorSettings"));
    auto* layout = new QVBoxLayout(this);
    // Same side margins as the page header and breadcrumb, so the fields line up with the title.
    layout->setContentsMargins(24, 8, 24, 24);
    layout->setSpacing(6);

    // addNameField creates the name edit and adds it to the layout itself.
    m_fields.name = addNameField(layout, this);
    layout->addSpacing(12);

    auto* roleHelp = vantorix::createHelpButton(
        this, [] { return tr("Роль оператора"); },
        [] {
            return tr("Кассир может работать с чеками, внесением и изъятием средств. Старший кассир дополнительно "
                      "формирует отчеты. У Администратора имеется полный доступ");
        },
        QStringLiteral("Button6"));
    // The role combo goes into m_fields, so fill() and read() handle the role together with name
    // and PIN.
    m_fields.role = roleCombo(QStringLiteral("cbOperatorRole"), this);
    // The true flag is passed to fieldCaption for role and PIN but false for the read-only code.
    layout->addWidget(vantorix::kit::fieldCaption([] { return tr("Роль оператора"); }, true, this, roleHelp));
    layout->addWidget(m_fields.role);
    layout->addSpacing(12);

    auto* codeHelp = vantorix::createHelpButton(
        this, [] { return tr("Код оператора"); },
        [] { return tr("Введите уникальный код, который используется для идентификации оператора"); },
        QStringLiteral("Button8"));
    edOperatorCode = new QLineEdit(this);
    edOperatorCode->setObjectName(QStringLiteral("edOperatorCode"));
    // Set through retranslate so the spoken name follows a language change.
    vantorix::retranslate(edOperatorCode, [this] { edOperatorCode->setAccessibleName(tr("Код оператора")); });
    edOperatorCode->setReadOnly(true);
    // Accepts only digits, empty included, so the text can never hold anything toInt would misread
    // as a number.
    edOperatorCode->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), this));
    layout->addWidget(vantorix::kit::fieldCaption([] { return tr("Код оператора"); }, false, this, codeHelp));
    layout->addWidget(edOperatorCode);
    layout->addSpacing(12);

    auto* pinHelp = vantorix::createHelpButton(
        this, [] { return tr("ПИН-код"); },
        [] { return tr("Введите уникальный код, который используется для идентификации оператора"); },
        QStringLiteral("Button9"));
    m_fields.pin = pinEdit(QStringLiteral("edOperatorPinCode"), this);
    // The PIN edit gets its spoken name here, after pinEdit has created it.
    vantorix::retranslate(m_fields.pin, [this] { m_fields.pin->setAccessibleName(tr("ПИН-код оператора")); });
    layout->addWidget(vantorix::kit::fieldCaption([] { return tr("Придумайте ПИН-код"); }, true, this, pinHelp));
    layout->addWidget(m_fields.pin);
    layout->addSpacing(12);

    // Adds the search edit and the cash box check list into m_fields; m_fields.cashBoxes is used
    // by fillCashBoxes and cashBoxListHeight.
    addCashBoxChoice(layout, m_fields, QStringLiteral("edSearchCashBoxForOperator"),
                     QStringLiteral("btnSearchCashBoxForOperatorClear"), this);
    layout->addSpacing(12);

    btnSaveOperator = new QPushButton(this);
    vantorix::retranslate(btnSaveOperator, [this] { btnSaveOperator->setText(tr("Сохранить")); });
    btnSaveOperator->setObjectName(QStringLiteral("btnSaveOperator"));
    vantorix::retranslate(btnSaveOperator, [this] { btnSaveOperator->setAccessibleName(tr("Сохранить оператора")); });
    setStyleLookup(btnSaveOperator, QStringLiteral("ButtonstylePrimary"));
    layout->addWidget(btnSaveOperator, 0, Qt::AlignLeft);
    layout->addStretch(1);
    // The tab does not save anything itself; the page connects saveRequested to its own save
    // handler.
    connect(btnSaveOperator, &QPushButton::clicked, this, &OperatorSettingsTab::saveRequested);
}

void OperatorSettingsTab::load(const TKKMOperator& op) {
    // Name, role and PIN go through the shared fields; the code is written separately because it
    // lives outside m_fields.
    m_fields.fill(op);
    edOperatorCode->setText(QString::number(op.id));
}

void OperatorSettingsTab::fillCashBoxes(const std::vector<std::unique_ptr<TKKMObject>>& cashBoxes,
                                        const QVector<qint64>& bindings) {
    m_fields.cashBoxes->fill(cashBoxes, bindings);
}

TKKMOperator OperatorSettingsTab::readOperator() const {
    bool ok = false;
    // toInt fails on empty text or a value outside the int range; for example "" gives id 0, while
    // "42" gives 42.
    const qint32 id = edOperatorCode->text().toInt(&ok);
    // The record is assembled by the shared fields from the controls, with the code passed in as
    // its id.
    return m_fields.read(ok ? id : 0);
}

int OperatorSettingsTab::cashBoxListHeight() const {
    // This is the fixed height fill() sets, 66 + 56 per cash box row, not a height limited by the
    // screen.
    return m_fields.cashBoxes->height();
}

} // namespace vantorix::operators
