// The position editor: one line of a sales receipt (goods, section, identification codes, price, quantity, unit,
// one discount or markup, VAT), with its amounts shown while the user types.
//
//     auto* form = new TfmAddTicketPosition(m_session, page);          // edit mode: form->setEditMode(item) before
//     opening connect(form, &QDialog::accepted, page, [form] { TSimpleItem item = form->positionRecord(); ... });
//     form->open();                                          // modal; accepted only by btnAddTickect
//
// The editor sends nothing to the cash core; the receipt page reads the record after confirmation.
#pragma once

class QVBoxLayout;

#include "base/model/operationrecords.h"
#include "base/money/money.h"

#include <QDialog>

namespace vantorix {
class Session;
}

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

class TfmAddTicketPosition : public QDialog {
    Q_OBJECT
public:
    explicit TfmAddTicketPosition(const vantorix::Session& session, QWidget* parent = nullptr);

    // Switches to "Изменить позицию" / "Сохранить" and fills the controls from a stored position.
    void setEditMode(const TSimpleItem& item);
    bool editMode() const { return m_editMode; }

    // The record built from the controls; valid once the confirm button is enabled.
    TSimpleItem positionRecord() const;
    QString chosenSection() const;
    QString chosenUnitShort() const;

    // price × quantity, four decimals.
    vantorix::Money commodity_sum;

    QLabel* lbTitleAddTicket;
    QLineEdit* edItemName;
    QComboBox* cbSectionCode;
    QLineEdit* edBarcode;
    QLineEdit* edExciseStamp;
    QLineEdit* edPhysicalLabel;
    QLineEdit* edProductId;
    QLineEdit* edPrice;
    QLabel* lbPriceError;
    QDoubleSpinBox* edQuantity;
    QComboBox* cbMeasure;
    QComboBox* cbModifier;
    QLineEdit* edModifier;
    QComboBox* cbTax;
    QLabel* lbDiscountSum;
    QLabel* lbMarkupSum;
    QLabel* lbTicketTotalDescription;
    QLabel* lbTicketTotalSum;
    QLabel* lbTaxTitle;
    QLabel* lbTaskSum;
    QLabel* lbAmountError; // why the position cannot be confirmed: an amount beyond what the wire carries
    QPushButton* btnAddTickect;
    QScrollArea* scrollBox;

private:
    const vantorix::Session& m_session;
    void buildControls();
    void buildGoodsFields(QWidget* content, QVBoxLayout* form);
    void buildModifierAndTotals(QWidget* content, QVBoxLayout* form);
    void buildConfirm(QWidget* content, QVBoxLayout* form);
    void updatePositionAmount();
    void updateModifierDisplay();
    void updateTaxDisplay();
    void updateQuantityDecimals();
    void checkConfirm();
    bool amountsExceedWire();

    bool m_editMode = false;
    QList<int> m_vatRates; // the non-zero rates offered, from the settings
};
