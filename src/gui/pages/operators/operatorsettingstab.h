#pragma once

// The settings tab of the operator page (objectName "tiOperatorSettings"): name, role, read-only code, PIN and the
// cash boxes the operator may use. It only holds the controls; the page makes the calls.

#include <QWidget>

#include <memory>
#include <vector>

class TKKMObject;

#include "base/model/identifiers.h"
#include "base/model/kkmoperator.h"
#include "gui/pages/operators/operatorfields.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vantorix::operators {

class OperatorSettingsTab : public QWidget {
    Q_OBJECT
public:
    explicit OperatorSettingsTab(QWidget* parent = nullptr);

    // Puts the operator's name, role, code and PIN into the edits.
    void load(const TKKMOperator& op);
    // Rebuilds the cash box rows from a GetKKMList answer, ticking those in `bindings`; the list grows to show all.
    void fillCashBoxes(const std::vector<std::unique_ptr<TKKMObject>>& cashBoxes, const QVector<qint64>& bindings);
    // A new record from the controls: what a save sends.
    TKKMOperator readOperator() const;
    int cashBoxListHeight() const;

signals:
    void saveRequested();

private:
    // edOperatorName, cbOperatorRole, edOperatorPinCode, edSearchCashBoxForOperator, lbxCheckCashBoxForOperator
    OperatorFields m_fields;
    QLineEdit* edOperatorCode = nullptr;
    QPushButton* btnSaveOperator = nullptr;
};

} // namespace vantorix::operators
