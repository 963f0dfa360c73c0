#pragma once

// "Создать новую кассу": the user chooses the fiscal data operator for which the cash core issues a serial number.

#include <QDialog>

class QComboBox;
class QPushButton;

class TfmSelectOFD : public QDialog {
    Q_OBJECT
public:
    explicit TfmSelectOFD(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void cbOFDListChange();
    void btnGetVendorIDClick();

    QComboBox* m_ofdList;
    QPushButton* m_getVendorId;
    bool m_shown = false;
};
