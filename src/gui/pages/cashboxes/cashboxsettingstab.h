#pragma once

// The settings tab of the cash box page: token, name, switches, VAT certificate and advertising text.

#include "gui/pages/cashboxes/cashboxfields.h"

#include <QWidget>

class QLineEdit;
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
    OptionFields m_options;
    QPushButton* m_save;
};

} // namespace vantorix::cashbox
