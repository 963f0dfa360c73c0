#pragma once

// "Данные кассы": a serial number (ЗНМ) and its year, obtained from the cash core for the chosen operator. The
// numbers are only shown; the configurator keeps none of them.

#include <QDialog>

namespace vantorix {
class Session;
}

class QLabel;

class TfmGetVendorID : public QDialog {
    Q_OBJECT
public:
    explicit TfmGetVendorID(const vantorix::Session& session, QWidget* parent = nullptr);

    // The operator for which serial numbers are asked; set by the opener before the window is shown.
    QString ofd_uid;
    void setOfdName(const QString& name);

protected:
    void showEvent(QShowEvent* event) override;

private:
    const vantorix::Session& m_session;
    void GetVendorId();

    QLabel* m_ofdName;
    QLabel* m_vendorId;
    QLabel* m_year;
    bool m_shown = false;
};
