/*
 * Small widget builders shared by the cash operation pages: caption rows whose text label gets a
 * given object name, sunken horizontal separator lines, and a masked PIN edit with an accessible
 * name and a show-password action.
 */
#include "gui/pages/cashops/cashopsparts.h"

#include "gui/kit/caption.h"
#include "gui/toolkit/widgethelpers.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace vantorix::cashops {

QWidget* namedCaption(const QString& name, TextFn text, bool required, QWidget* parent, QWidget* trailing) {
    QWidget* row = kit::fieldCaption(std::move(text), required, parent, trailing);
    // The caption's label is found as the row's first direct QLabel child. If there is none, the
    // row comes back with no label renamed.
    if (auto* label = row->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        label->setObjectName(name);
    return row;
}

QFrame* separatorLine(const QString& name, QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QLineEdit* pinEdit(const QString& name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    // Password echo masks the PIN until the show action added below is used.
    edit->setEchoMode(QLineEdit::Password);
    retranslate(edit, [edit] { edit->setAccessibleName(QCoreApplication::translate("CashOperations", "ПИН-код")); });
    // The show action is named after the edit plus "ShowPassword", for example
    // "edMoneyPlacementPin_ShowPassword".
    addPasswordAction(edit, name + u"ShowPassword"_s,
                      [] { return QCoreApplication::translate("CashOperations", "Показать ПИН-код"); });
    return edit;
}

QString pinHelpText() {
    return QCoreApplication::translate("CashOperations",
                                       "Введите ПИН-код для подтверждения выполнения текущей операции");
}

} // namespace vantorix::cashops
