/*
 * Builds the operator input widgets shared by the settings tab and the add window, and moves an
 * operator record into and out of them. roleCombo adds one item per role ordinal, so the item
 * index and the role value are the same number: fill sets the index from the record, and read
 * casts it back. addCashBoxChoice wires its search box to the cash box list's filter, and read
 * collects the ticked ids from that list. roleName looks role names up at run time in the "Roles"
 * context that the name table registers for translation.
 */
#include "gui/pages/operators/operatorfields.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/model/identifiers.h"
#include "base/reference/roles.h"
#include "gui/kit/caption.h"
#include "gui/pages/operators/operatorrows.h"
#include "gui/toolkit/stylebook.h"
#include "gui/toolkit/translation.h"
#include "gui/toolkit/widgethelpers.h"

namespace vantorix::operators {

namespace {

// The role names of the reference table, for the translation.
[[maybe_unused]] const char* const kRoleNames[] = {
    QT_TRANSLATE_NOOP("Roles", "Администратор"),
    QT_TRANSLATE_NOOP("Roles", "Старший кассир"),
    QT_TRANSLATE_NOOP("Roles", "Кассир"),
};

} // namespace

// An empty reference name is returned as is. Any other name is translated in the "Roles" context,
// and QCoreApplication::translate falls back to the source text when no translation exists.
QString roleName(int role) {
    const QString name = GetRoleNameByCode(static_cast<TKKMOperatorRole>(role));
    return name.isEmpty() ? name : QCoreApplication::translate("Roles", name.toUtf8().constData());
}

QComboBox* roleCombo(const QString& objectName, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(objectName);
    // Ordinals 0 to 3 give four items, with item i holding role i. The retranslation below
    // rewrites the texts by index, so both loops must keep the same order.
    for (int role = 0; role <= 3; ++role)
        combo->addItem(roleName(role));
    retranslate(combo, [combo] {
        combo->setAccessibleName(QCoreApplication::translate("OperatorFields", "Роль оператора"));
        for (int role = 0; role <= 3; ++role)
            combo->setItemText(role, roleName(role));
    });
    ignoreWheel(combo);
    return combo;
}

QLineEdit* pinEdit(const QString& objectName, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    auto* reveal = addPasswordAction(edit, objectName + QStringLiteral("ShowPassword"));
    // An emptied edit starts masked again, so the next PIN typed is not shown by surprise.
    QObject::connect(edit, &QLineEdit::textChanged, reveal, [reveal](const QString& text) {
        if (text.isEmpty())
            reveal->setChecked(false);
    });
    return edit;
}

QLineEdit* searchBox(const QString& editName, const QString& clearName, const TextFn& prompt, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(editName);
    retranslate(edit, [edit, prompt] {
        edit->setPlaceholderText(prompt());
        // When the prompt is empty, a fixed "Поиск" is used instead, so the box always has an
        // accessible name.
        edit->setAccessibleName(edit->placeholderText().isEmpty()
                                    ? QCoreApplication::translate("OperatorFields", "Поиск")
                                    : edit->placeholderText());
    });
    addClearAction(edit, clearName, [] { return QCoreApplication::translate("OperatorFields", "Очистить поиск"); });
    return edit;
}

void OperatorFields::fill(const TKKMOperator& op) const {
    name->setText(op.name);
    // The role ordinal is used directly as the item index, which relies on roleCombo's
    // one-item-per-ordinal order.
    role->setCurrentIndex(static_cast<int>(op.role));
    pin->setText(op.access_pin);
    maskPassword(pin);
}

TKKMOperator OperatorFields::read(qint32 id) const {
    TKKMOperator op;
    op.id = id;
    op.name = name->text();
    op.access_pin = pin->text();
    // qMax turns "no item chosen" (-1) into ordinal 0, so the record never carries a negative
    // role.
    op.role = static_cast<TKKMOperatorRole>(qMax(0, role->currentIndex()));
    for (qint64 boxId : cashBoxes->tickedIds())
        addUnique(op.bindings, boxId);
    return op;
}

QLineEdit* addNameField(QBoxLayout* layout, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("edOperatorName"));
    retranslate(edit,
                [edit] { edit->setAccessibleName(QCoreApplication::translate("OperatorFields", "ФИО оператора")); });
    addClearAction(edit, QStringLiteral("btnOperatorNameClear"),
                   [] { return QCoreApplication::translate("OperatorFields", "Очистить ФИО оператора"); });
    layout->addWidget(
        kit::fieldCaption([] { return QCoreApplication::translate("OperatorFields", "ФИО оператора"); }, true, parent));
    layout->addWidget(edit);
    return edit;
}

void addCashBoxChoice(QBoxLayout* layout, OperatorFields& fields, const QString& searchName, const QString& clearName,
                      QWidget* parent) {
    layout->addWidget(kit::fieldCaption([] { return QCoreApplication::translate("OperatorFields", "Доступные кассы"); },
                                        false, parent));
    fields.search = searchBox(
        searchName, clearName,
        [] { return QCoreApplication::translate("OperatorFields", "Поиск по наименованию или ID кассы"); }, parent);
    layout->addWidget(fields.search);
    fields.cashBoxes = new CashBoxCheckList(parent);
    fields.cashBoxes->setObjectName(QStringLiteral("lbxCheckCashBoxForOperator"));
    CashBoxCheckList* list = fields.cashBoxes;
    retranslate(list,
                [list] { list->setAccessibleName(QCoreApplication::translate("OperatorFields", "Доступные кассы")); });
    layout->addWidget(fields.cashBoxes);
    // The list's filter follows each keystroke in the search box. Because the list is the
    // connection's context, the connection ends when the list is destroyed.
    QObject::connect(fields.search, &QLineEdit::textChanged, fields.cashBoxes, &CashBoxCheckList::setFilterText);
}

} // namespace vantorix::operators
