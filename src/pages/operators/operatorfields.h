#pragma once

#include "ui/translation.h"

// Input fields that the operator settings tab and the add-operator window build alike.

#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace vantorix::operators {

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
