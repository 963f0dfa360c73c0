#pragma once

// The window that adds an operator: name, role, PIN and the cash boxes the operator may use.
//
//     auto* form = new TfmAddUser(window());
//     connect(form, &QDialog::finished, this, [this, form](int result) {
//         if (result == QDialog::Accepted) RefreshOperatorList();   // an operator was added
//         form->deleteLater();
//     });
//     form->open();                                                // modal, no nested event loop
//
// Showing it loads the cash boxes; "Добавить" sends SaveOperator and accepts the window on success. A failure
// leaves the window open with what was typed. It has its own busy indicator and dialogs.

#include <QDialog>

#include <nlohmann/json.hpp>

#include "base/model/identifiers.h"
#include "base/model/kkmoperator.h"
#include "gui/pages/operators/operatorfields.h"

namespace vantorix {
class Session;
}

class QComboBox;
class QLineEdit;
class QPushButton;

class TfmAddUser : public QDialog {
    Q_OBJECT
public:
    explicit TfmAddUser(const vantorix::Session& session, QWidget* parent = nullptr);

    // The record "Добавить" sends, read from the controls.
    TKKMOperator readOperator() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    const vantorix::Session& m_session;
    void FormShow();
    void validate();
    void btnSaveOperatorClick();

    // edOperatorName, cbOperatorRole, edOperatorPin, sbCashBox, lbxCheckCashBoxForOperator
    vantorix::operators::OperatorFields m_fields;
    QPushButton* btnSaveOperator = nullptr;
    bool m_shown = false;
};
