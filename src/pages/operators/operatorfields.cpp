/*
 * Factories for the input widgets that the add-operator window and the operator settings tab build
 * the same way: a role picker, a masked PIN edit and a search box. Each one creates the widget
 * under the given parent, gives it the object name passed in and attaches its helper action.
 */
#include "pages/operators/operatorfields.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "reference/roles.h"
#include "ui/stylebook.h"
#include "ui/widgethelpers.h"

namespace vantorix::operators {

QString roleName(int role) {
    return GetRoleNameByCode(static_cast<TKKMOperatorRole>(role));
}

QComboBox* roleCombo(const QString& objectName, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(objectName);
    combo->setAccessibleName(QStringLiteral("Роль оператора"));
    // Exactly four items, roles 0 to 3 in order, so a combo index and a role ordinal are
    // interchangeable. readOperator and load both cast between them directly.
    for (int role = 0; role <= 3; ++role)
        combo->addItem(roleName(role));
    ignoreWheel(combo);
    return combo;
}

QLineEdit* pinEdit(const QString& objectName, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    // The reveal action is named from the edit, so "edOperatorPin" gets
    // "edOperatorPinShowPassword".
    auto* reveal = addPasswordAction(edit, objectName + QStringLiteral("ShowPassword"));
    // An emptied edit starts masked again, so the next PIN typed is not shown by surprise.
    QObject::connect(edit, &QLineEdit::textChanged, reveal, [reveal](const QString& text) {
        if (text.isEmpty())
            reveal->setChecked(false);
    });
    return edit;
}

QLineEdit* searchBox(const QString& editName, const QString& clearName, const QString& prompt, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(editName);
    edit->setPlaceholderText(prompt);
    // An empty prompt still yields a spoken name, the generic search label, so the edit is never
    // announced without a name.
    edit->setAccessibleName(prompt.isEmpty() ? QStringLiteral("Поиск") : prompt);
    addClearAction(edit, clearName, QStringLiteral("Очистить поиск"));
    return edit;
}

} // namespace vantorix::operators
