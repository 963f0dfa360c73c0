#pragma once

#include "gui/toolkit/translation.h"

// Input fields that the operator settings tab and the add-operator window build alike.

#include "base/model/kkmoperator.h"

#include <QString>

class QBoxLayout;
class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace vantorix::operators {

class CashBoxCheckList;

// The fields of an operator that the settings tab and the add window both show: name, role, PIN and the cash boxes
// the operator may use. Each form lays them out with its own help texts; filling and reading them is done here once.
struct OperatorFields {
    QLineEdit* name = nullptr;
    QComboBox* role = nullptr;
    QLineEdit* pin = nullptr;
    QLineEdit* search = nullptr;
    CashBoxCheckList* cashBoxes = nullptr;

    // Name, role and PIN; the PIN edit opens masked, so no PIN is shown in clear by a reveal left on.
    void fill(const TKKMOperator& op) const;
    // A new record of the fields with the given code: role is the item index (0 for none chosen), bindings the ids of
    // the ticked rows in list order, each once; owner_id, email and custom_data stay empty.
    TKKMOperator read(qint32 id) const;
};

// "ФИО оператора" * with its clear button (objectName "edOperatorName").
QLineEdit* addNameField(QBoxLayout* layout, QWidget* parent);
// "Доступные кассы": the search box and the cash box rows with ticks (objectName "lbxCheckCashBoxForOperator").
void addCashBoxChoice(QBoxLayout* layout, OperatorFields& fields, const QString& searchName, const QString& clearName,
                      QWidget* parent);

// The name of a role ordinal as the operator rows and details show it.
QString roleName(int role);

// The four role items in role order, the first empty, so that the item index is the role ordinal. The mouse wheel
// does not change the choice.
QComboBox* roleCombo(const QString& objectName, QWidget* parent);

// A masked edit whose reveal button (`objectName` + "ShowPassword") is present only while it holds text.
QLineEdit* pinEdit(const QString& objectName, QWidget* parent);

// A search box whose clear button (action `clearName`) is present only while it holds text.
QLineEdit* searchBox(const QString& editName, const QString& clearName, const TextFn& prompt, QWidget* parent);

} // namespace vantorix::operators
