/*
 * Runs a modal dialog that collects one receipt position (name, section, optional codes, price,
 * quantity, unit, discount or markup, VAT) and turns it into a TSimpleItem. The constructor builds
 * the controls, sets the starting choices, then wires the edits: price and quantity go through
 * updatePositionAmount, which recomputes commodity_sum and feeds both the total line and the VAT
 * line, while name, unit and section re-run checkConfirm to enable or disable the confirm button.
 * setEditMode loads an existing item into the same controls. After accept, positionRecord gathers
 * the controls and commodity_sum into a PositionInput for receipt::buildPosition.
 */
#include "pages/receipts/addticketpositionform.h"

#include "app/settings/settings.h"
#include "app/shellglobals.h"
#include "core/ticketdraft.h"
#include "pages/receipts/receiptwidgets.h"
#include "reference/units.h"
#include "ui/stylebook.h"
#include "ui/widgethelpers.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;
using vantorix::Money;
namespace receipt = vantorix::receipt;

namespace {

// Number of entries offered in cbSectionCode, captioned "Секция 1" through "Секция 32"; edit mode
// and the remembered default both match these captions exactly.
constexpr int kSectionCount = 32;

// Every optional code field is built here; its clear action's spoken text is the accessible name
// prefixed with "Очистить: ".
QLineEdit* textEdit(QWidget* parent, const QString& name, const QString& prompt, const QString& clearName,
                    const QString& accessibleName) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setPlaceholderText(prompt);
    edit->setAccessibleName(accessibleName);
    vantorix::addClearAction(edit, clearName, u"Очистить: "_s + accessibleName);
    return edit;
}

} // namespace

// m_vatRates is set in the initialiser list because buildControls, called in the body, fills cbTax
// from it; without Settings the standard rates are used.
TfmAddTicketPosition::TfmAddTicketPosition(QWidget* parent)
    : QDialog(parent), m_vatRates(Settings ? Settings->VATRates() : receipt::standardVatRates()) {
    setObjectName(u"TfmAddTicketPosition"_s);
    setWindowTitle(u"Добавить позицию"_s);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(480, 568);
    buildControls();

    // Creation: the unit list from the reference table with nothing chosen, no VAT, a discount, the remembered
    // section.
    for (const vantorix::MeasureUnit& unit : vantorix::measureUnits()) {
        // Each unit row shows the full name, which setEditMode matches with findText; UserRole
        // holds the short name read by chosenUnitShort, and UserRole + 1 holds the code read by
        // positionRecord.
        cbMeasure->addItem(QString::fromUtf8(unit.name));
        const int index = cbMeasure->count() - 1;
        cbMeasure->setItemData(index, QString::fromUtf8(unit.short_), Qt::UserRole);
        cbMeasure->setItemData(index, QString::fromUtf8(unit.code), Qt::UserRole + 1);
    }
    // Index -1 leaves no unit chosen, so checkConfirm keeps the button off until the user picks
    // one.
    cbMeasure->setCurrentIndex(-1);
    // The signal connections come later, so the VAT line is refreshed by hand right after this
    // choice.
    cbTax->setCurrentIndex(receipt::NoVat);
    updateTaxDisplay();
    cbModifier->setCurrentIndex(receipt::DiscountInTenge);
    const QString remembered = Settings ? Settings->DefaultTicketFieldsValue()->SectionCode : QString();
    // An empty remembered value leaves no section chosen; a value that matches none of the 32
    // captions gets -1 from findText, with the same result.
    cbSectionCode->setCurrentIndex(remembered.isEmpty() ? -1 : cbSectionCode->findText(remembered, Qt::MatchExactly));

    // Both price and quantity route through updatePositionAmount, which also refreshes the VAT
    // line and re-runs checkConfirm, so neither needs its own connection for those.
    connect(edPrice, &QLineEdit::textChanged, this, &TfmAddTicketPosition::updatePositionAmount);
    connect(edQuantity, &QDoubleSpinBox::valueChanged, this, &TfmAddTicketPosition::updatePositionAmount);
    connect(edModifier, &QLineEdit::textChanged, this, &TfmAddTicketPosition::updateModifierDisplay);
    connect(cbModifier, &QComboBox::currentIndexChanged, this, &TfmAddTicketPosition::updateModifierDisplay);
    connect(cbTax, &QComboBox::currentIndexChanged, this, &TfmAddTicketPosition::updateTaxDisplay);
    connect(edItemName, &QLineEdit::textChanged, this, &TfmAddTicketPosition::checkConfirm);
    connect(cbMeasure, &QComboBox::currentIndexChanged, this, &TfmAddTicketPosition::checkConfirm);
    connect(cbSectionCode, &QComboBox::currentIndexChanged, this, &TfmAddTicketPosition::checkConfirm);
    // accept only closes the dialog; the caller reads the result afterwards through
    // positionRecord, chosenSection and chosenUnitShort.
    connect(btnAddTickect, &QPushButton::clicked, this, &QDialog::accept);
    // Run once so the button starts disabled: the name and price are empty, no unit is chosen and
    // the quantity is 0.
    checkConfirm();
}

// The dialog has a fixed size of 480 by 568, so the form sits in a scroll area that scrolls only
// vertically, and every control is parented to its content widget.
void TfmAddTicketPosition::buildControls() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    scrollBox = new QScrollArea(this);
    scrollBox->setObjectName(u"VertScrollBox"_s);
    scrollBox->setWidgetResizable(true);
    scrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollBox->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scrollBox);

    auto* content = new QWidget;
    content->setObjectName(u"AddTicketPositionContent"_s);
    vantorix::setStyleLookup(content, u"PageStyle"_s);
    auto* form = new QVBoxLayout(content);
    form->setContentsMargins(12, 12, 12, 12);
    form->setSpacing(6);

    lbTitleAddTicket = new QLabel(u"Добавить позицию"_s, content);
    lbTitleAddTicket->setObjectName(u"lbTitleAddTicket"_s);
    vantorix::setStyleLookup(lbTitleAddTicket, u"PageTitleStyle"_s);
    QFont titleFont = lbTitleAddTicket->font();
    titleFont.setPointSize(18);
    lbTitleAddTicket->setFont(titleFont);
    form->addWidget(lbTitleAddTicket);

    edItemName = textEdit(content, u"edItemName"_s, u"Введите наименование товара"_s, u"btnItemNameClear"_s,
                          u"Наименование позиции"_s);
    form->addWidget(receipt::fieldCaption(u"Наименование позиции"_s, true, content));
    form->addWidget(edItemName);

    cbSectionCode = new QComboBox(content);
    receipt::setUpPickList(cbSectionCode, u"cbSectionCode"_s, u"Выберите секцию"_s, u"Секция"_s);
    for (int i = 1; i <= kSectionCount; ++i)
        cbSectionCode->addItem(u"Секция %1"_s.arg(i));
    form->addWidget(receipt::fieldCaption(u"Секция"_s, true, content));
    form->addWidget(cbSectionCode);

    // The four optional code fields share one shape. `edit` points at the member that receives
    // each created field, so a single loop builds them all together with their help buttons.
    const struct {
        QLineEdit** edit;
        QString name, caption, prompt, clearName, helpName, helpTitle, helpText;
    } codes[] = {
        {&edBarcode, u"edBarcode"_s, u"Баркод"_s, u"0000000000000"_s, u"btnBarcodeClear"_s, u"btnHelpBarcode"_s,
         u"Баракод"_s, u"Введите или отсканируйте баркод товара для его идентификации в системе"_s},
        {&edExciseStamp, u"edExciseStamp"_s, u"Маркировка"_s, u"Код маркировки товара"_s, u"btnExciseStampClear"_s,
         u"btnHelpExciseStamp"_s, u"Маркировка"_s,
         u"Укажите код маркировки товара, если это требуется для учета маркированной продукции"_s},
        {&edPhysicalLabel, u"edPhysicalLabel"_s, u"Акцизная марка"_s, u"0"_s, u"btnPhysicalLabelClear"_s,
         u"btnHelpPhysicalLabel"_s, u"Акцизная марка"_s,
         u"Введите номер акцизной марки, если товар подлежит акцизному налогообложению"_s},
        {&edProductId, u"edProductId"_s, u"ID продукта"_s, u"0"_s, u"btnProductIdClear"_s, u"btnHelpProductId"_s,
         u"ID продукта"_s, u"Укажите уникальный идентификатор товара в системе"_s},
    };
    for (const auto& c : codes) {
        *c.edit = textEdit(content, c.name, c.prompt, c.clearName, c.caption);
        QPushButton* help = vantorix::createHelpButton(content, c.helpTitle, c.helpText, c.helpName);
        help->setAccessibleName(u"Справка: "_s + c.caption);
        form->addWidget(receipt::fieldCaption(c.caption, false, content, help));
        form->addWidget(*c.edit);
    }

    edPrice = new QLineEdit(content);
    receipt::setUpAmountEdit(edPrice, u"edPrice"_s, u"btnPriceClear"_s, u"Цена за единицу"_s);
    form->addWidget(receipt::fieldCaption(u"Цена за единицу"_s, true, content));
    form->addWidget(edPrice);
    // Stays hidden until updatePositionAmount finds non-empty price text that Money::parse
    // rejects.
    lbPriceError = new QLabel(u"Введите цену числом с точкой, например 150.50"_s, content);
    lbPriceError->setObjectName(u"lbPriceError"_s);
    lbPriceError->setWordWrap(true);
    vantorix::setStyleLookup(lbPriceError, u"RequiredMarkStyle"_s);
    lbPriceError->hide();
    form->addWidget(lbPriceError);

    edQuantity = new QDoubleSpinBox(content);
    edQuantity->setObjectName(u"edQuantity"_s);
    // One decimal place and a range of 0 to 999999999; the starting value 0 keeps confirm disabled
    // until a quantity is entered.
    edQuantity->setDecimals(1);
    edQuantity->setRange(0, 999999999);
    edQuantity->setSingleStep(1);
    edQuantity->setValue(0);
    edQuantity->setAccessibleName(u"Количество"_s);
    edQuantity->setFocusPolicy(Qt::StrongFocus);
    vantorix::ignoreWheel(edQuantity);
    form->addWidget(receipt::fieldCaption(u"Количество"_s, true, content));
    form->addWidget(edQuantity);

    cbMeasure = new QComboBox(content);
    receipt::setUpPickList(cbMeasure, u"cbMeasure"_s, u"Выберите единицу измерения"_s, u"Единица измерения"_s);
    form->addWidget(receipt::fieldCaption(u"Единица измерения"_s, true, content));
    form->addWidget(cbMeasure);

    auto* lbDiscount = receipt::sectionHeading(u"Скидка/наценка"_s, content);
    lbDiscount->setObjectName(u"lbDiscount"_s);
    form->addSpacing(6);
    form->addWidget(lbDiscount);
    cbModifier = new QComboBox(content);
    receipt::setUpPickList(cbModifier, u"cbModifier"_s, {}, u"Скидка или наценка на позицию"_s);
    // The item order must match receipt::DiscountInTenge and receipt::MarkupInTenge, because the
    // code compares the current index against them and sets it from them.
    cbModifier->addItems({u"Скидка в тенге"_s, u"Наценка в тенге"_s});
    form->addWidget(receipt::fieldCaption(u"Скидка"_s, false, content));
    form->addWidget(cbModifier);
    edModifier = new QLineEdit(content);
    receipt::setUpAmountEdit(edModifier, u"edModifier"_s, u"btnModifierClear"_s, u"Сумма скидки или наценки"_s);
    form->addWidget(edModifier);

    auto* lbTax = receipt::sectionHeading(u"НДС на позицию"_s, content);
    lbTax->setObjectName(u"lbTax"_s);
    form->addSpacing(6);
    form->addWidget(lbTax);
    cbTax = new QComboBox(content);
    receipt::setUpPickList(cbTax, u"cbTax"_s, {}, u"НДС на позицию"_s);
    // As with the modifier, cbTax's index itself is the VAT choice (receipt::NoVat, receipt::Vat0
    // and so on), which vatPercentOf and shownTax read together with m_vatRates.
    cbTax->addItems(receipt::vatEntries(m_vatRates));
    form->addWidget(cbTax);

    auto* lbTotal = receipt::sectionHeading(u"Итого"_s, content);
    lbTotal->setObjectName(u"lbTotal"_s);
    form->addSpacing(6);
    form->addWidget(lbTotal);
    lbDiscountSum = new QLabel(content);
    form->addLayout(receipt::amountLine(u"Скидка"_s, lbDiscountSum, u"lbDiscountSum"_s, content));
    lbMarkupSum = new QLabel(content);
    form->addLayout(receipt::amountLine(u"Наценка"_s, lbMarkupSum, u"lbMarkupSum"_s, content));
    lbTicketTotalSum = new QLabel(content);
    // The placeholder caption is returned in lbTicketTotalDescription, and updatePositionAmount
    // rewrites it as "quantity x price ₸".
    form->addLayout(receipt::amountLine(u"1 x 0,00"_s, lbTicketTotalSum, u"lbTicketTotalSum"_s, content,
                                        &lbTicketTotalDescription));
    lbTicketTotalDescription->setObjectName(u"lbTicketTotalDescription"_s);
    // This replaces the "0.00 ₸" that amountLine sets.
    lbTicketTotalSum->setText(u"0.00 "_s);
    lbTaskSum = new QLabel(content);
    // The caption label comes back as lbTaxTitle so that updateTaxDisplay can show the chosen rate
    // in place of this initial text.
    form->addLayout(receipt::amountLine(u"В том числе НДС 12%"_s, lbTaskSum, u"lbTaskSum"_s, content, &lbTaxTitle));
    lbTaxTitle->setObjectName(u"lbTaxTitle"_s);

    form->addSpacing(12);
    btnAddTickect = new QPushButton(u"Добавить позицию"_s, content);
    btnAddTickect->setObjectName(u"btnAddTickect"_s);
    btnAddTickect->setMinimumHeight(40);
    btnAddTickect->setAccessibleName(u"Добавить позицию в чек"_s);
    vantorix::setStyleLookup(btnAddTickect, u"ButtonstylePrimary"_s);
    form->addWidget(btnAddTickect);
    form->addStretch();

    scrollBox->setWidget(content);
}

// An unreadable or empty price counts as zero. commodity_sum becomes receipt::positionSum of price
// and quantity, and the description shows both in the default locale. For example, quantity 2 and
// price "150.50" give a description of "2 x 150.50 ₸" (decimal mark as the locale has it).
void TfmAddTicketPosition::updatePositionAmount() {
    const std::optional<Money> price = Money::parse(edPrice->text());
    const double quantity = edQuantity->value();
    commodity_sum = receipt::positionSum(price.value_or(Money()), quantity);
    const QLocale locale;
    lbTicketTotalSum->setText(receipt::shownAmount(commodity_sum));
    lbTicketTotalDescription->setText(
        u"%1 x %2 ₸"_s.arg(Money::fromDouble(quantity).format(locale), price.value_or(Money()).format(locale)));
    // A price that cannot be read is shown as wrong at once: confirming it would give a position of 0.
    lbPriceError->setVisible(!edPrice->text().isEmpty() && !price);
    // The VAT line follows the amount it is contained in.
    updateTaxDisplay();
    checkConfirm();
}

// Only the line picked by cbModifier shows the typed amount; the other shows zero, and text that
// cannot be read shows as zero through parseOrZero. commodity_sum and the total line are left
// unchanged.
void TfmAddTicketPosition::updateModifierDisplay() {
    const Money v = Money::parseOrZero(edModifier->text());
    const int kind = cbModifier->currentIndex();
    lbDiscountSum->setText(receipt::shownAmount(kind == receipt::DiscountInTenge ? v : Money()));
    lbMarkupSum->setText(receipt::shownAmount(kind == receipt::MarkupInTenge ? v : Money()));
}

// The amount is reset to zero first, so a choice with no percent from vatPercentOf shows zero
// rather than a stale tax. For NoVat the title copies that entry's own text.
void TfmAddTicketPosition::updateTaxDisplay() {
    lbTaskSum->setText(receipt::shownAmount(Money()));
    const int choice = cbTax->currentIndex();
    if (choice == receipt::NoVat) {
        lbTaxTitle->setText(cbTax->itemText(receipt::NoVat));
    } else if (const std::optional<int> percent = receipt::vatPercentOf(choice, m_vatRates)) {
        lbTaxTitle->setText(u"НДС на позицию %1%"_s.arg(*percent));
        lbTaskSum->setText(receipt::shownAmount(receipt::shownTax(commodity_sum, choice, m_vatRates)));
    }
}

// Confirm needs a non-empty name, a price that Money::parse accepts, a chosen unit and section,
// and a non-zero quantity; the discount, VAT and code fields never block it.
void TfmAddTicketPosition::checkConfirm() {
    const bool priceValid = Money::parse(edPrice->text()).has_value();
    btnAddTickect->setEnabled(!edItemName->text().isEmpty() && !edPrice->text().isEmpty() && priceValid &&
                              cbMeasure->currentIndex() >= 0 && edQuantity->value() != 0 &&
                              cbSectionCode->currentIndex() >= 0);
}

// Call after construction and before the dialog runs. Setting the price and quantity fires
// updatePositionAmount, which recomputes the labels; commodity_sum is then overwritten with the
// item's stored sum, and positionRecord passes that sum on unless the price or quantity is edited
// again.
void TfmAddTicketPosition::setEditMode(const TSimpleItem& item) {
    m_editMode = true;
    setWindowTitle(u"Изменить позицию"_s);
    lbTitleAddTicket->setText(u"Изменить позицию"_s);
    btnAddTickect->setText(u"Сохранить"_s);
    btnAddTickect->setAccessibleName(u"Сохранить позицию"_s);

    const TSimpleCommodity& c = item.commodity;
    edItemName->setText(c.name);
    cbSectionCode->setCurrentIndex(cbSectionCode->findText(c.section_code, Qt::MatchExactly));
    edPrice->setText(Money::fromDouble(c.price).toPlainText());
    edQuantity->setValue(c.quantity);
    commodity_sum = Money::fromDouble(c.sum);
    edExciseStamp->setText(c.excise_stamp);
    edPhysicalLabel->setText(c.physical_label);
    edProductId->setText(c.product_id);
    edBarcode->setText(c.barcode);
    const QString unitName = GetMeasureNameByCode(c.measure_unit_code);
    // A code that GetMeasureNameByCode cannot name leaves no unit chosen, which keeps confirm
    // disabled until one is picked.
    cbMeasure->setCurrentIndex(unitName.isEmpty() ? -1 : cbMeasure->findText(unitName, Qt::MatchExactly));
    if (!c.taxes.isEmpty()) {
        // A rate no longer offered falls back to "НДС 0%", as any rate but the offered ones always has.
        const double percent = c.taxes.first().percent;
        // Only whole percents from 0 to 100 are cast and looked up; for example, 12.5 fails this
        // test, gets -1, and lands on Vat0.
        const bool whole = percent >= 0 && percent <= 100 && percent == std::trunc(percent);
        const int choice = whole ? receipt::vatChoiceOf(static_cast<int>(percent), m_vatRates) : -1;
        cbTax->setCurrentIndex(choice < 0 ? receipt::Vat0 : choice);
    }
    // Both kinds share one field. If the item has both a discount and a markup, the markup is set
    // second and wins.
    if (item.discount.sum > 0) {
        cbModifier->setCurrentIndex(receipt::DiscountInTenge);
        edModifier->setText(Money::fromDouble(item.discount.sum).toPlainText());
    }
    if (item.markup.sum > 0) {
        cbModifier->setCurrentIndex(receipt::MarkupInTenge);
        edModifier->setText(Money::fromDouble(item.markup.sum).toPlainText());
    }
    // Called explicitly because the cbTax signal fires only when the index actually changes.
    updateTaxDisplay();
}

// Returns the caption text, such as "Секция 3", or an empty string when no section is chosen.
QString TfmAddTicketPosition::chosenSection() const {
    return cbSectionCode->currentText();
}

// Returns the unit's short name from UserRole, or an empty string when no unit is chosen.
QString TfmAddTicketPosition::chosenUnitShort() const {
    return cbMeasure->currentData(Qt::UserRole).toString();
}

// The price is read with parseOrZero, and the sum is the stored commodity_sum, not recomputed
// here. The modifier goes over as raw text with its kind index, and the VAT goes as a combo index
// together with the rates that give it meaning.
TSimpleItem TfmAddTicketPosition::positionRecord() const {
    receipt::PositionInput input;
    input.name = edItemName->text();
    input.sectionCaption = cbSectionCode->currentText();
    input.barcode = edBarcode->text();
    input.exciseStamp = edExciseStamp->text();
    input.physicalLabel = edPhysicalLabel->text();
    input.productId = edProductId->text();
    input.measureUnitCode = cbMeasure->currentData(Qt::UserRole + 1).toString();
    input.price = Money::parseOrZero(edPrice->text());
    input.quantity = edQuantity->value();
    input.sum = commodity_sum;
    input.vat = cbTax->currentIndex();
    input.vatRates = m_vatRates;
    input.modifierKind = cbModifier->currentIndex();
    input.modifierText = edModifier->text();
    return receipt::buildPosition(input);
}
