/*
 * Builds the read-only details tab of one cash box as a three-column grid of caption, value and
 * optional copy button. The constructor appends rows through addValue and addSection, which always
 * place a row at grid->rowCount(), so the rows appear in the order of the calls. fillState writes
 * the shift, money and status parts, while fillRegistration and clearRegistration handle the
 * identifiers, trading point and organisation. setOfdName fills the operator name on its own and
 * must come after fillState, which resets that name to noData(). Each value label shows noData()
 * until a fill method replaces it.
 */
#include "pages/cashboxes/cashboxinfotab.h"

#include "model/kkmobject.h"
#include "pages/cashboxes/cashboxstatus.h"
#include "pages/cashboxes/cashboxtext.h"
#include "ui/stylebook.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantorix::cashbox {

namespace {

// Both non-nullable blocks share these captions, and the caption at index i labels sums[i] in
// fillState, so this order must match the order of the sums the cash box returns.
const QString kNonNullableCaptions[4] = {QStringLiteral("Покупка"), QStringLiteral("Возврат покупки"),
                                         QStringLiteral("Продажа"), QStringLiteral("Возврат продажи")};

// Reads the label's text at click time, so the copy always holds the value currently shown; with
// no clipboard it does nothing.
void copyToClipboard(const QLabel* label) {
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(label->text());
}

} // namespace

CashBoxInfoTab::CashBoxInfoTab(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tiCashBoxInfo"));
    // Column 0 holds captions, column 1 holds values and column 2 holds copy buttons; rows without
    // a copy button leave column 2 empty.
    auto* grid = new QGridLayout(this);
    // Captions and values share the width and both wrap, so the tab fits a narrow page without a sideways scroll
    // and a value such as the shift status keeps a column wide enough to read on one or two lines.
    grid->setColumnStretch(0, 2);
    // A stretch ratio of 2:3 means that on a 500 px wide tab captions get about 200 px and values
    // about 300 px, before column 2's button width is taken off.
    grid->setColumnStretch(1, 3);

    // The status line takes row 0 across all three columns, so the first addValue row lands at
    // rowCount() = 1.
    m_status = new CashBoxStatusLine(this);
    grid->addWidget(m_status, 0, 0, 1, 3);
    m_shiftState = addValue(grid, QStringLiteral("Статус смены"), QStringLiteral("lbKKMShiftState"));
    m_shiftNumber = addValue(grid, QStringLiteral("Номер смены"), QStringLiteral("lbKKMShiftNumber"));
    m_cashSum = addValue(grid, QStringLiteral("Наличные"), QStringLiteral("lbKKMCashSum"));
    m_revenue = addValue(grid, QStringLiteral("Выручка"), QStringLiteral("lbKKMRevenue"));
    addSection(grid, QStringLiteral("Необнуляемая сумма"));
    // Object names get the suffix 0..3, matching the array index, for example lbNonNullableSums2
    // for the third caption.
    for (int i = 0; i < 4; ++i)
        m_nonNullable[i] = addValue(grid, kNonNullableCaptions[i], QStringLiteral("lbNonNullableSums%1").arg(i));
    addSection(grid, QStringLiteral("Необнуляемая сумма на начало смены"));
    for (int i = 0; i < 4; ++i)
        m_startShiftNonNullable[i] =
            addValue(grid, kNonNullableCaptions[i], QStringLiteral("lbStartShiftNonNullable%1").arg(i));
    // Only four values get a copy button, and the buttons are named Button2 to Button5 as passed
    // here.
    m_vendorId = addValue(grid, QStringLiteral("ЗНМ"), QStringLiteral("lbKKMVendorId"), QStringLiteral("Button2"));
    m_manufactureYear = addValue(grid, QStringLiteral("Год выпуска"), QStringLiteral("lbKKMManufactureYear"),
                                 QStringLiteral("Button3"));
    m_ofdName = addValue(grid, QStringLiteral("Оператор ОФД"), QStringLiteral("lbKKMOfdName"));
    m_kkmId = addValue(grid, QStringLiteral("Системный идентификатор (ID)"), QStringLiteral("lbKKMId"),
                       QStringLiteral("Button5"));
    m_fnsKkmId = addValue(grid, QStringLiteral("РНМ"), QStringLiteral("lbFnsKkmId"), QStringLiteral("Button4"));
    addSection(grid, QStringLiteral("Торговая точка"));
    m_posTitle = addValue(grid, QStringLiteral("Наименование"), QStringLiteral("lbKKMPosTitle"));
    m_posAddress = addValue(grid, QStringLiteral("Адрес"), QStringLiteral("lbKKMPosAddress"));
    addSection(grid, QStringLiteral("Организация"));
    m_orgTitle = addValue(grid, QStringLiteral("Наименование"), QStringLiteral("lbKKMOrgTitle"));
    m_orgId = addValue(grid, QStringLiteral("ИИН/БИН"), QStringLiteral("lbKKMOrgID"));
    m_orgAddress = addValue(grid, QStringLiteral("Адрес"), QStringLiteral("lbKKMOrgAddress"));

    m_delete = new QPushButton(QStringLiteral("Удалить кассу"), this);
    m_delete->setObjectName(QStringLiteral("btnDeleteCashBox"));
    m_delete->setAccessibleName(m_delete->text());
    setStyleLookup(m_delete, QStringLiteral("ButtonstyleDestructive"));
    // Placed on the next free row below the organisation block and aligned left, so it keeps its
    // natural width instead of spanning the grid.
    grid->addWidget(m_delete, grid->rowCount(), 0, 1, 3, Qt::AlignLeft);
    // rowCount() is read again after the button was added, so the stretch goes to an empty row
    // below it and pushes all content to the top.
    grid->setRowStretch(grid->rowCount(), 1);
}

// Adds a heading on a new row spanning all three columns; the constructor does not use the
// returned label.
QLabel* CashBoxInfoTab::addSection(QGridLayout* grid, const QString& caption) {
    auto* label = new QLabel(caption, this);
    label->setWordWrap(true);
    setStyleLookup(label, QStringLiteral("FieldCaptionStyle"));
    grid->addWidget(label, grid->rowCount(), 0, 1, 3);
    return label;
}

QLabel* CashBoxInfoTab::addValue(QGridLayout* grid, const QString& caption, const QString& name,
                                 const QString& copyName) {
    // The row is taken once before anything is added, so the caption, value and copy button all
    // share it.
    const int row = grid->rowCount();
    auto* captionLabel = new QLabel(caption, this);
    captionLabel->setWordWrap(true);
    // Starts with the noData() placeholder, which fillState, fillRegistration or setOfdName
    // replace later.
    auto* value = new QLabel(noData(), this);
    value->setObjectName(name);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    value->setWordWrap(true);
    setStyleLookup(captionLabel, QStringLiteral("DetailCaptionStyle"));
    setStyleLookup(value, QStringLiteral("DetailValueStyle"));
    // The buddy ties the caption to its value label, so the caption names the value for keyboard
    // focus and assistive tools.
    captionLabel->setBuddy(value);
    grid->addWidget(captionLabel, row, 0);
    grid->addWidget(value, row, 1);
    // An empty copyName adds no button, so the value has nothing in column 2.
    if (!copyName.isEmpty()) {
        auto* copy = new QPushButton(QStringLiteral("Копировать"), this);
        copy->setObjectName(copyName);
        copy->setAccessibleName(QStringLiteral("Копировать: %1").arg(caption));
        setStyleLookup(copy, QStringLiteral("ButtonstyleSecondary"));
        // The lambda captures only the value label; the button and the label both belong to this
        // tab, so the label outlives any click.
        connect(copy, &QPushButton::clicked, this, [value] { copyToClipboard(value); });
        grid->addWidget(copy, row, 2);
    }
    return value;
}

// The operator name is reset here and not filled again, so setOfdName must follow this call. Cash
// and revenue are reset first and then overwritten a few lines below.
void CashBoxInfoTab::fillState(const TKKMObject& kkm) {
    m_cashSum->setText(noData());
    m_revenue->setText(noData());
    m_ofdName->setText(noData());
    m_status->showStatus(kkm);

    // The close date is checked after the open date, so when both are set the text reads "Закрыта,
    // <close date>". With neither set the placeholder stays.
    QString shift = noData();
    if (isDateSet(kkm.get_shift_open_date()))
        shift = QStringLiteral("Открыта, ") + formatDateTime(kkm.get_shift_open_date());
    if (isDateSet(kkm.get_shift_close_date()))
        shift = QStringLiteral("Закрыта, ") + formatDateTime(kkm.get_shift_close_date());
    m_shiftState->setText(shift);
    // Printed as a plain number, so a shift number of 0 shows "0", not the placeholder.
    m_shiftNumber->setText(QString::number(kkm.get_fr_shift_number()));
    m_cashSum->setText(formatMoneyWithSign(kkm.get_cash_sum()));
    m_revenue->setText(formatMoneyWithSign(kkm.get_revenue()));
    // The loop below reads indices 0 to 3 of both lists, so each must hold at least four entries.
    const auto sums = kkm.get_non_nullable_sums();
    const auto startSums = kkm.get_start_shift_non_nullable_sums();
    for (int i = 0; i < 4; ++i) {
        // Non-nullable sums use formatMoney, while cash and revenue above use formatMoneyWithSign.
        m_nonNullable[i]->setText(formatMoney(sums[size_t(i)]));
        m_startShiftNonNullable[i]->setText(formatMoney(startSums[size_t(i)]));
    }
}

// Trading point and organisation labels become empty, not noData(). The registration number goes
// back to the placeholder, and the serial, year and system ID keep their values.
void CashBoxInfoTab::clearRegistration() {
    for (QLabel* label : {m_posTitle, m_posAddress, m_orgTitle, m_orgId, m_orgAddress})
        label->clear();
    m_fnsKkmId->setText(noData());
}

void CashBoxInfoTab::fillRegistration(const TKKMObject& kkm) {
    m_vendorId->setText(kkm.get_vendor_id());
    // A serial number whose tail is not a number gives no date of manufacture; 1899 would be no better than nothing.
    const QDateTime made = kkm.manufacture_date();
    // The year appears only when there is a serial number and the decoded date is set; otherwise
    // the placeholder is shown.
    m_manufactureYear->setText(!kkm.get_vendor_id().isEmpty() && isDateSet(made) ? QString::number(made.date().year())
                                                                                 : noData());
    m_kkmId->setText(QString::number(kkm.ofd_id));
    // Dereferences reg_info without a check, so the caller must pass a cash box whose reg_info is
    // set.
    const TRegInfo& reg = *kkm.reg_info;
    m_fnsKkmId->setText(reg.kkm.fns_kkm_id);
    m_posTitle->setText(reg.pos.title);
    m_posAddress->setText(reg.pos.address);
    m_orgTitle->setText(reg.org.title);
    m_orgId->setText(reg.org.inn);
    m_orgAddress->setText(reg.org.address);
}

// Can be called at any time after fillState, for example when the operator lookup answers.
void CashBoxInfoTab::setOfdName(const QString& name) {
    m_ofdName->setText(name);
}

} // namespace vantorix::cashbox
