#pragma once

// The settings tab of the cash box page: token, name, switches, VAT certificate and advertising text.

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TKKMObject;

namespace vantorix::cashbox {

class CashBoxSettingsTab : public QWidget {
    Q_OBJECT
public:
    explicit CashBoxSettingsTab(QWidget* parent = nullptr);

    void fill(const TKKMObject& kkm);
    // Writes only what the tab edits; every other member of `kkm` stays as it is.
    void applyTo(TKKMObject& kkm) const;

    QPushButton* saveButton() const { return m_save; }

private:
    void btnHelpKKMTokenClick();

    QLineEdit* m_token;
    QLineEdit* m_name;
    QCheckBox* m_softwareVpn;
    QCheckBox* m_autoWithdraw;
    QCheckBox* m_vatPrintable;
    QLineEdit* m_vatSeries;
    QLineEdit* m_vatNumber;
    QPlainTextEdit* m_advertising;
    QPushButton* m_save;
};

} // namespace vantorix::cashbox
