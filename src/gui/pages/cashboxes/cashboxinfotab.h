#pragma once

// The details tab of the cash box page: shift state, money, non-nullable totals, serial and registration data.

#include "gui/toolkit/translation.h"

#include <QWidget>

class QGridLayout;
class QLabel;
class QPushButton;
class TKKMObject;

namespace vantorix::cashbox {

class CashBoxStatusLine;

class CashBoxInfoTab : public QWidget {
    Q_OBJECT
public:
    explicit CashBoxInfoTab(QWidget* parent = nullptr);

    // Shift, money and non-nullable totals; the operator's name and the money labels restart at "Нет данных".
    void fillState(const TKKMObject& kkm);
    // A cash box the fiscal data operator has not registered yet has no point of sale, organisation or РНМ.
    void clearRegistration();
    void fillRegistration(const TKKMObject& kkm);
    void setOfdName(const QString& name);

    QPushButton* deleteButton() const { return m_delete; }

private:
    QLabel* addValue(QGridLayout* grid, const TextFn& caption, const QString& name, const QString& copyName = {});
    QLabel* addSection(QGridLayout* grid, TextFn caption);

    CashBoxStatusLine* m_status;
    QLabel* m_shiftState;
    QLabel* m_shiftNumber;
    QLabel* m_cashSum;
    QLabel* m_revenue;
    QLabel* m_nonNullable[4];
    QLabel* m_startShiftNonNullable[4];
    QLabel* m_vendorId;
    QLabel* m_manufactureYear;
    QLabel* m_ofdName;
    QLabel* m_kkmId;
    QLabel* m_fnsKkmId;
    QLabel* m_posTitle;
    QLabel* m_posAddress;
    QLabel* m_orgTitle;
    QLabel* m_orgId;
    QLabel* m_orgAddress;
    QPushButton* m_delete;
};

} // namespace vantorix::cashbox
