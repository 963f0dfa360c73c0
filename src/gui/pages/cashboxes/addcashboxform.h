#pragma once

// "Добавить существующую кассу": a cash box the fiscal data operator already knows is stored at the cash core with
// its identifier, token and settings. Closes with QDialog::Accepted once the cash core has stored it.

#include "gui/pages/cashboxes/cashboxfields.h"

#include <QDialog>

namespace vantorix {
class Session;
}

class QComboBox;
class QLineEdit;
class QPushButton;

class TfmAddCashBox : public QDialog {
    Q_OBJECT
public:
    explicit TfmAddCashBox(const vantorix::Session& session, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    const vantorix::Session& m_session;
    void cbOfdListChange();
    void validate();
    void btnSaveKKMClick();

    QComboBox* m_ofdList;
    QLineEdit* m_kkmId;
    QLineEdit* m_token;
    QLineEdit* m_name;
    vantorix::cashbox::OptionFields m_options;
    QPushButton* m_save;
    bool m_shown = false;
};
