/*
 * Shows one cash box's details as a three-column grid of caption, value and optional copy button,
 * under a status line that spans all columns. Each value label starts as noData. The page then
 * calls fillState, then clearRegistration or fillRegistration depending on whether the cash box
 * has registration data, and setOfdName once the operator's name has been looked up. Captions are
 * set through retranslate callbacks, and values given as functions go through showText, so
 * language-dependent texts such as the shift state can be produced again.
 */
#include "gui/pages/cashboxes/cashboxinfotab.h"

#include "base/model/kkmobject.h"
#include "gui/pages/cashboxes/cashboxstatus.h"
#include "gui/pages/cashboxes/cashboxtext.h"
#include "gui/toolkit/stylebook.h"
#include "gui/toolkit/translation.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantorix::cashbox {

namespace {

// Both non-nullable sections use these captions for indexes 0 to 3, and fillState fills row i from
// element i of the sums, so caption i labels element i. Any index above 2 gives the last caption.
QString nonNullableCaption(int i) {
    switch (i) {
    case 0:
        return CashBoxInfoTab::tr("Покупка");
    case 1:
        return CashBoxInfoTab::tr("Возврат покупки");
    case 2:
        return CashBoxInfoTab::tr("Продажа");
    default:
        return CashBoxInfoTab::tr("Возврат продажи");
    }
}

// Copies the label's text as shown at click time, so a copy made after an update takes the new
// value.
void copyToClipboard(const QLabel* label) {
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(label->text());
}

} // namespace

CashBoxInfoTab::CashBoxInfoTab(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tiCashBoxInfo"));
    auto* grid = new QGridLayout(this);
    // Captions and values share the width and both wrap, so the tab fits a narrow page without a sideways scroll
    // and a value such as the shift status keeps a column wide enough to read on one or two lines.
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);

    m_status = new CashBoxStatusLine(this);
    // Row 0 spans the three columns that addValue uses: caption, value and copy button.
    grid->addWidget(m_status, 0, 0, 1, 3);
    m_shiftState = addValue(
        grid, [] { return tr("Статус смены"); }, QStringLiteral("lbKKMShiftState"));
    m_shiftNumber = addValue(
        grid, [] { return tr("Номер смены"); }, QStringLiteral("lbKKMShiftNumber"));
    m_cashSum = addValue(
        grid, [] { return tr("Наличные"); }, QStringLiteral("lbKKMCashSum"));
    m_revenue = addValue(
        grid, [] { return tr("Выручка"); }, QStringLiteral("lbKKMRevenue"));
    addSection(grid, [] { return tr("Необнуляемая сумма"); });
    // Four rows, named lbNonNullableSums0 to lbNonNullableSums3. i is captured by value, so each
    // caption keeps its own index.
    for (int i = 0; i < 4; ++i)
        m_nonNullable[i] = addValue(
            grid, [i] { return nonNullableCaption(i); }, QStringLiteral("lbNonNullableSums%1").arg(i));
    addSection(grid, [] { return tr("Необнуляемая сумма на начало смены"); });
    for (int i = 0; i < 4; ++i)
        m_startShiftNonNullable[i] = addValue(
            grid, [i] { return nonNullableCaption(i); }, QStringLiteral("lbStartShiftNonNullable%1").arg(i));
    m_vendorId = addValue(
        grid, [] { return tr("ЗНМ"); }, QStringLiteral("lbKKMVendorId"), QStringLiteral("Button2"));
    m_manufactureYear = addValue(
        grid, [] { return tr("Год выпуска"); }, QStringLiteral("lbKKMManufactureYear"), QStringLiteral("Button3"));
    m_ofdName = addValue(
        grid, [] { return tr("Оператор ОФД"); }, QStringLiteral("lbKKMOfdName"));
    m_kkmId = addValue(
        grid, [] { return tr("Системный идентификатор (ID)"); }, QStringLiteral("lbKKMId"), QStringLiteral("Button5"));
    m_fnsKkmId = addValue(
        grid, [] { return tr("РНМ"); }, QStringLiteral("lbFnsKkmId"), QStringLiteral("Button4"));
    addSection(grid, [] { return tr("Торговая точка"); });
    m_posTitle = addValue(
        grid, [] { return tr("Наименование"); }, QStringLiteral("lbKKMPosTitle"));
    m_posAddress = addValue(
        grid, [] { return tr("Адрес"); }, QStringLiteral("lbKKMPosAddress"));
    addSection(grid, [] { return tr("Организация"); });
    m_orgTitle = addValue(
        grid, [] { return tr("Наименование"); }, QStringLiteral("lbKKMOrgTitle"));
    m_orgId = addValue(
        grid, [] { return tr("ИИН/БИН"); }, QStringLiteral("lbKKMOrgID"));
    m_orgAddress = addValue(
        grid, [] { return tr("Адрес"); }, QStringLiteral("lbKKMOrgAddress"));

    m_delete = new QPushButton(this);
    m_delete->setObjectName(QStringLiteral("btnDeleteCashBox"));
    retranslate(m_delete, [this] {
        m_delete->setText(tr("Удалить кассу"));
        m_delete->setAccessibleName(m_delete->text());
    });
    setStyleLookup(m_delete, QStringLiteral("ButtonstyleDestructive"));
    // rowCount is the first free row, so the button goes below the last value.
    grid->addWidget(m_delete, grid->rowCount(), 0, 1, 3, Qt::AlignLeft);
    // The stretch sits on an empty row past the button, which pushes every row to the top when the
    // tab is taller than its content.
    grid->setRowStretch(grid->rowCount(), 1);
}

QLabel* CashBoxInfoTab::addSection(QGridLayout* grid, TextFn caption) {
    auto* label = new QLabel(this);
    retranslate(label, [label, caption = std::move(caption)] { label->setText(caption()); });
    label->setWordWrap(true);
    setStyleLookup(label, QStringLiteral("FieldCaptionStyle"));
    grid->addWidget(label, grid->rowCount(), 0, 1, 3);
    return label;
}

QLabel* CashBoxInfoTab::addValue(QGridLayout* grid, const TextFn& caption, const QString& name,
                                 const QString& copyName) {
    // Rows are appended: row is the current rowCount. For example, the first value after the
    // status line (row 0) lands on row 1, and the next on row 2.
    const int row = grid->rowCount();
    auto* captionLabel = new QLabel(this);
    retranslate(captionLabel, [captionLabel, caption] { captionLabel->setText(caption()); });
    captionLabel->setWordWrap(true);
    auto* value = new QLabel(this);
    // Every value starts at noData until fillState, fillRegistration or setOfdName overwrites it.
    showText(value, noData);
    value->setObjectName(name);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    value->setWordWrap(true);
    setStyleLookup(captionLabel, QStringLiteral("DetailCaptionStyle"));
    setStyleLookup(value, QStringLiteral("DetailValueStyle"));
    captionLabel->setBuddy(value);
    grid->addWidget(captionLabel, row, 0);
    grid->addWidget(value, row, 1);
    // Only rows given a copyName get a copy button in column 2; the others leave that cell empty.
    if (!copyName.isEmpty()) {
        auto* copy = new QPushButton(this);
        copy->setObjectName(copyName);
        retranslate(copy, [copy, caption] {
            copy->setText(tr("Копировать"));
            copy->setAccessibleName(tr("Копировать: %1").arg(caption()));
        });
        setStyleLookup(copy, QStringLiteral("ButtonstyleSecondary"));
        connect(copy, &QPushButton::clicked, this, [value] { copyToClipboard(value); });
        grid->addWidget(copy, row, 2);
    }
    return value;
}

void CashBoxInfoTab::fillState(const TKKMObject& kkm) {
    // Cash sum, revenue and operator name are reset first. The two money labels are overwritten a
    // few lines below, but the operator name stays at noData until setOfdName brings the name for
    // this cash box.
    showText(m_cashSum, noData);
    showText(m_revenue, noData);
    showText(m_ofdName, noData);
    m_status->showStatus(kkm);

    // The state of the shift follows the interface language; its date and time do not.
    const QDateTime opened = kkm.get_shift_open_date();
    const QDateTime closed = kkm.get_shift_close_date();
    // A close date wins over an open date: with both set, the label reads "Закрыта, " followed by
    // the close time, and noData shows only when neither is set.
    showText(m_shiftState, [opened, closed] {
        if (isDateSet(closed))
            return tr("Закрыта, ") + formatDateTime(closed);
        if (isDateSet(opened))
            return tr("Открыта, ") + formatDateTime(opened);
        return noData();
    });
    // Shown as a number even when it is 0.
    m_shiftNumber->setText(QString::number(kkm.get_fr_shift_number()));
    m_cashSum->setText(formatMoneyWithSign(kkm.get_cash_sum()));
    m_revenue->setText(formatMoneyWithSign(kkm.get_revenue()));
    const auto sums = kkm.get_non_nullable_sums();
    const auto startSums = kkm.get_start_shift_non_nullable_sums();
    // Both sums sequences are read at indexes 0 to 3, so each must have at least four elements.
    for (int i = 0; i < 4; ++i) {
        m_nonNullable[i]->setText(formatMoney(sums[size_t(i)]));
        m_startShiftNonNullable[i]->setText(formatMoney(startSums[size_t(i)]));
    }
}

void CashBoxInfoTab::clearRegistration() {
    // Leaves the serial number, year and system identifier as they were. The five text labels
    // become empty rather than noData, and only the РНМ goes back to noData.
    for (QLabel* label : {m_posTitle, m_posAddress, m_orgTitle, m_orgId, m_orgAddress})
        label->clear();
    showText(m_fnsKkmId, noData);
}

void CashBoxInfoTab::fillRegistration(const TKKMObject& kkm) {
    m_vendorId->setText(kkm.get_vendor_id());
    // A serial number whose tail is not a number gives no date of manufacture; 1899 would be no better than nothing.
    const QDateTime made = kkm.manufacture_date();
    // Example: an empty vendor id, or a manufacture date that isDateSet rejects, gives an empty
    // year, so the label shows noData.
    const QString year =
        !kkm.get_vendor_id().isEmpty() && isDateSet(made) ? QString::number(made.date().year()) : QString();
    showText(m_manufactureYear, [year] { return year.isEmpty() ? noData() : year; });
    m_kkmId->setText(QString::number(kkm.ofd_id));
    // reg_info is dereferenced without a check, so this may only be called when it is set, as the
    // cash box page checks before calling.
    const TRegInfo& reg = *kkm.reg_info;
    m_fnsKkmId->setText(reg.kkm.fns_kkm_id);
    m_posTitle->setText(reg.pos.title);
    m_posAddress->setText(reg.pos.address);
    m_orgTitle->setText(reg.org.title);
    m_orgId->setText(reg.org.inn);
    m_orgAddress->setText(reg.org.address);
}

void CashBoxInfoTab::setOfdName(const QString& name) {
    m_ofdName->setText(name);
}

} // namespace vantorix::cashbox
