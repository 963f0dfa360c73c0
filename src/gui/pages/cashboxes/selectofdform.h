#pragma once

// "Создать новую кассу": the user chooses the fiscal data operator for which the cash core issues a serial number.

#include <QDialog>

namespace vantorix {
class Session;
}

class QComboBox;
class QPushButton;

class TfmSelectOFD : public QDialog {
    Q_OBJECT
public:
    explicit TfmSelectOFD(const vantorix::Session& session, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    const vantorix::Session& m_session;
    void cbOFDListChange();
    void btnGetVendorIDClick();

    QComboBox* m_ofdList;
    QPushButton* m_getVendorId;
    bool m_shown = false;
};
