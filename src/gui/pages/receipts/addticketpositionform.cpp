/*
 * A modal dialog that builds one receipt position from its controls and shows the amounts that
 * follow while the user types. The constructor builds the form through buildControls and its three
 * builders, fills the unit list, sets the starting choices, then connects each control to an
 * update slot. Price and quantity go to updatePositionAmount, the modifier to
 * updateModifierDisplay and the VAT list to updateTaxDisplay; the first two end in checkConfirm,
 * which with amountsExceedWire decides whether the confirm button is enabled. commodity_sum is the
 * state they share: updatePositionAmount and setEditMode write it, and the tax line, the wire
 * check and positionRecord read it.
 */
#include "gui/pages/receipts/addticketpositionform.h"

#include "base/money/ticketdraft.h"
#include "base/reference/units.h"
#include "base/settings/settings.h"
#include "gui/kit/formrows.h"
#include "gui/pages/receipts/amountlimit.h"
#include "gui/pages/receipts/receiptwidgets.h"
#include "gui/toolkit/session.h"
#include "gui/toolkit/stylebook.h"
#include "gui/toolkit/translation.h"
#include "gui/toolkit/widgethelpers.h"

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

// The sections offered are "Секция 1" to "Секция 32"; a stored section code outside them finds no
// entry and leaves the list without a choice.
constexpr int kSectionCount = 32;

// The units by their names in the interface language; the code and the short name travel with each entry.
QString unitName(const vantorix::MeasureUnit& unit) {
    // Both names are UTF-8 bytes of the reference table; Kazakh gets name_kaz and every other
    // interface language gets name.
    return QString::fromUtf8(vantorix::interfaceTextLanguage() == vantorix::TextLanguage::Kazakh ? unit.name_kaz
                                                                                                 : unit.name);
}

} // namespace

// The VAT rates come from the settings when there are any, otherwise the standard ones; they stay
// the same for the dialog's life and give the cbTax entries after the first two.
TfmAddTicketPosition::TfmAddTicketPosition(const vantorix::Session& session, QWidget* parent)
    : QDialog(parent), m_session(session),
      m_vatRates(session.settings() ? session.settings()->VATRates() : receipt::standardVatRates()) {
    setObjectName(u"TfmAddTicketPosition"_s);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(480, 568);
    // Must come first: every later line addresses widgets that buildControls creates.
    buildControls();

    // Creation: the unit list from the reference table with nothing chosen, no VAT, a discount, the remembered
    // section.
    for (const vantorix::MeasureUnit& unit : vantorix::measureUnits()) {
        // The item data carries the unit's identity independent of language: UserRole holds the
        // short name for chosenUnitShort, and UserRole + 1 holds the code used by
        // updateQuantityDecimals, setEditMode's lookup and positionRecord.
        cbMeasure->addItem(unitName(unit));
        const int index = cbMeasure->count() - 1;
        cbMeasure->setItemData(index, QString::fromUtf8(unit.short_), Qt::UserRole);
        cbMeasure->setItemData(index, QString::fromUtf8(unit.code), Qt::UserRole + 1);
    }
    // With no unit chosen, the confirm button stays off until the user picks one.
    cbMeasure->setCurrentIndex(-1);
    cbTax->setCurrentIndex(receipt::NoVat);
    // Called by hand because the connections below are not made yet, so the index changes above
    // raise no slot.
    updateTaxDisplay();
    cbModifier->setCurrentIndex(receipt::DiscountInTenge);
    const QString remembered =
        m_session.settings() ? m_session.settings()->DefaultTicketFieldsValue()->SectionCode : QString();
    // findText gives -1 for a remembered caption that is not offered, which also leaves the
    // section unchosen.
    cbSectionCode->setCurrentIndex(remembered.isEmpty() ? -1 : cbSectionCode->findText(remembered, Qt::MatchExactly));

    connect(edPrice, &QLineEdit::textChanged, this, &TfmAddTicketPosition::updatePositionAmount);
    connect(edQuantity, &QDoubleSpinBox::valueChanged, this, &TfmAddTicketPosition::updatePositionAmount);
    connect(edModifier, &QLineEdit::textChanged, this, &TfmAddTicketPosition::updateModifierDisplay);
    connect(cbModifier, &QComboBox::currentIndexChanged, this, &TfmAddTicketPosition::updateModifierDisplay);
    // Both slots hang on the unit list; Qt calls them in connection order, so the decimals change
    // before the confirm check runs.
    connect(cbMeasure, &QComboBox::currentIndexChanged, this, &TfmAddTicketPosition::updateQuantityDecimals);
    connect(cbTax, &QComboBox::currentIndexChanged, this, &TfmAddTicketPosition::updateTaxDisplay);
    connect(edItemName, &QLineEdit::textChanged, this, &TfmAddTicketPosition::checkConfirm);
    connect(cbMeasure, &QComboBox::currentIndexChanged, this, &TfmAddTicketPosition::checkConfirm);
    connect(cbSectionCode, &QComboBox::currentIndexChanged, this, &TfmAddTicketPosition::checkConfirm);
    connect(btnAddTickect, &QPushButton::clicked, this, &QDialog::accept);
    // Run once so the button starts disabled: name, price, unit, quantity and section are all
    // still empty.
    checkConfirm();

    // Every language-dependent text is set again here, including those that depend on m_editMode.
    // Units are renamed by index, which relies on cbMeasure holding measureUnits() in the same
    // order. Their item data is left alone, so the chosen unit survives.
    vantorix::retranslate(this, [this] {
        const QString title = m_editMode ? tr("Изменить позицию") : tr("Добавить позицию");
        setWindowTitle(title);
        lbTitleAddTicket->setText(title);
        btnAddTickect->setText(m_editMode ? tr("Сохранить") : tr("Добавить позицию"));
        btnAddTickect->setAccessibleName(m_editMode ? tr("Сохранить позицию") : tr("Добавить позицию в чек"));
        lbPriceError->setText(tr("Введите цену числом с точкой, например 150.50"));
        // setEntryTexts only renames entries and keeps the choice, so the two blank modifier
        // entries made in buildModifierAndTotals get their names here.
        receipt::setEntryTexts(cbModifier, {tr("Скидка в тенге"), tr("Наценка в тенге")});
        receipt::setEntryTexts(cbTax, receipt::vatEntryTexts(m_vatRates));
        const auto units = vantorix::measureUnits();
        for (int i = 0; i < cbMeasure->count() && i < int(units.size()); ++i)
            cbMeasure->setItemText(i, unitName(units[size_t(i)]));
        updateTaxDisplay();
        checkConfirm(); // the reasons of a refusal in the new language
    });
}

// What is sold: name, section, codes, price, quantity and unit, each a field of the kit under its caption.
void TfmAddTicketPosition::buildGoodsFields(QWidget* content, QVBoxLayout* form) {
    using vantorix::kit::Field;
    edItemName = vantorix::kit::addTextField(
        form, {.caption = [] { return tr("Наименование позиции"); }, .required = true}, u"edItemName"_s,
        u"btnItemNameClear"_s, [] { return tr("Введите наименование товара"); });

    cbSectionCode = new QComboBox(content);
    vantorix::kit::addPickListField(form, {.caption = [] { return tr("Секция"); }, .required = true}, cbSectionCode,
                                    u"cbSectionCode"_s, [] { return tr("Выберите секцию"); });
    // The caption of a section is what the receipt carries as its section code, so it is the same in every
    // language (the Kazakh word is the same too).
    for (int i = 1; i <= kSectionCount; ++i)
        cbSectionCode->addItem(u"Секция %1"_s.arg(i));

    // One row per identification code. Each row writes the edit it creates through its QLineEdit**
    // so the loop below fills the members; the last lambda is the field's prompt.
    const struct {
        QLineEdit** edit;
        QString name, clearName;
        Field field;
        vantorix::TextFn prompt;
    } codes[] = {
        {&edBarcode,
         u"edBarcode"_s,
         u"btnBarcodeClear"_s,
         {.caption = [] { return tr("Баркод"); },
          .helpText = [] { return tr("Введите или отсканируйте баркод товара для его идентификации в системе"); },
          .helpName = u"btnHelpBarcode"_s},
         [] { return u"0000000000000"_s; }},
        {&edExciseStamp,
         u"edExciseStamp"_s,
         u"btnExciseStampClear"_s,
         {.caption = [] { return tr("Маркировка"); },
          .helpText =
              [] { return tr("Укажите код маркировки товара, если это требуется для учета маркированной продукции"); },
          .helpName = u"btnHelpExciseStamp"_s},
         [] { return tr("Код маркировки товара"); }},
        {&edPhysicalLabel,
         u"edPhysicalLabel"_s,
         u"btnPhysicalLabelClear"_s,
         {.caption = [] { return tr("Акцизная марка"); },
          .helpText = [] { return tr("Введите номер акцизной марки, если товар подлежит акцизному налогообложению"); },
          .helpName = u"btnHelpPhysicalLabel"_s},
         [] { return u"0"_s; }},
        {&edProductId,
         u"edProductId"_s,
         u"btnProductIdClear"_s,
         {.caption = [] { return tr("ID продукта"); },
          .helpText = [] { return tr("Укажите уникальный идентификатор товара в системе"); },
          .helpName = u"btnHelpProductId"_s},
         [] { return u"0"_s; }},
    };
    for (const auto& c : codes)
        *c.edit = vantorix::kit::addTextField(form, c.field, c.name, c.clearName, c.prompt);

    edPrice = vantorix::kit::addAmountField(form, {.caption = [] { return tr("Цена за единицу"); }, .required = true},
                                            u"edPrice"_s, u"btnPriceClear"_s);
    // Stays hidden until updatePositionAmount finds a non-empty price that does not parse.
    lbPriceError = new QLabel(content);
    lbPriceError->setObjectName(u"lbPriceError"_s);
    lbPriceError->setWordWrap(true);
    vantorix::setStyleLookup(lbPriceError, u"RequiredMarkStyle"_s);
    lbPriceError->hide();
    form->addWidget(lbPriceError);

    edQuantity = new QDoubleSpinBox(content);
    edQuantity->setObjectName(u"edQuantity"_s);
    // One decimal until a unit is chosen. updateQuantityDecimals then resets it, and
    // QDoubleSpinBox rounds the value it holds to the new number of decimals.
    edQuantity->setDecimals(1);
    // The box takes more than the wire carries (thousandths in 32 bits); such a quantity is refused as an amount
    // too large is, with its reason.
    edQuantity->setRange(0, 999999999);
    edQuantity->setSingleStep(1);
    edQuantity->setValue(0);
    edQuantity->setFocusPolicy(Qt::StrongFocus);
    vantorix::ignoreWheel(edQuantity);
    vantorix::kit::addField(form, {.caption = [] { return tr("Количество"); }, .required = true}, edQuantity);

    cbMeasure = new QComboBox(content);
    vantorix::kit::addPickListField(form, {.caption = [] { return tr("Единица измерения"); }, .required = true},
                                    cbMeasure, u"cbMeasure"_s, [] { return tr("Выберите единицу измерения"); });
}

// The position's discount or markup, its VAT and what it comes to.
void TfmAddTicketPosition::buildModifierAndTotals(QWidget* content, QVBoxLayout* form) {
    auto* lbDiscount = receipt::sectionHeading([] { return tr("Скидка/наценка"); }, content);
    lbDiscount->setObjectName(u"lbDiscount"_s);
    form->addSpacing(6);
    form->addWidget(lbDiscount);
    cbModifier = new QComboBox(content);
    receipt::setUpPickList(
        cbModifier, u"cbModifier"_s, [] { return QString(); }, [] { return tr("Скидка или наценка на позицию"); });
    // Two blank entries standing at the DiscountInTenge and MarkupInTenge indices; their texts
    // come from the retranslation callback.
    cbModifier->addItems(QStringList(2));
    form->addWidget(receipt::fieldCaption([] { return tr("Скидка"); }, false, content));
    form->addWidget(cbModifier);
    edModifier = new QLineEdit(content);
    receipt::setUpAmountEdit(edModifier, u"edModifier"_s, u"btnModifierClear"_s,
                             [] { return tr("Сумма скидки или наценки"); });
    form->addWidget(edModifier);

    auto* lbTax = receipt::sectionHeading([] { return tr("НДС на позицию"); }, content);
    lbTax->setObjectName(u"lbTax"_s);
    form->addSpacing(6);
    form->addWidget(lbTax);
    cbTax = new QComboBox(content);
    receipt::setUpPickList(
        cbTax, u"cbTax"_s, [] { return QString(); }, [] { return tr("НДС на позицию"); });
    // The entries follow vatEntryTexts order ("Без НДС", "НДС 0%", then one per rate), which the
    // NoVat and Vat0 choices and vatPercentOf index into.
    cbTax->addItems(receipt::vatEntryTexts(m_vatRates));
    form->addWidget(cbTax);

    auto* lbTotal = receipt::sectionHeading([] { return tr("Итого"); }, content);
    lbTotal->setObjectName(u"lbTotal"_s);
    form->addSpacing(6);
    form->addWidget(lbTotal);
    lbDiscountSum = new QLabel(content);
    form->addLayout(receipt::amountLine([] { return tr("Скидка"); }, lbDiscountSum, u"lbDiscountSum"_s, content));
    lbMarkupSum = new QLabel(content);
    form->addLayout(receipt::amountLine([] { return tr("Наценка"); }, lbMarkupSum, u"lbMarkupSum"_s, content));
    lbTicketTotalSum = new QLabel(content);
    // The caption lambda gives only a starting text; updatePositionAmount overwrites
    // lbTicketTotalDescription, which amountLine returns through the last argument.
    form->addLayout(receipt::amountLine([] { return u"1 x 0,00"_s; }, lbTicketTotalSum, u"lbTicketTotalSum"_s, content,
                                        &lbTicketTotalDescription));
    lbTicketTotalDescription->setObjectName(u"lbTicketTotalDescription"_s);
    lbTicketTotalSum->setText(u"0.00 "_s);
    lbTaskSum = new QLabel(content);
    // The "12%" caption is a starting text only; updateTaxDisplay replaces lbTaxTitle with the
    // chosen rate or the "Без НДС" entry.
    form->addLayout(
        receipt::amountLine([] { return tr("В том числе НДС 12%"); }, lbTaskSum, u"lbTaskSum"_s, content, &lbTaxTitle));
    lbTaxTitle->setObjectName(u"lbTaxTitle"_s);
}

// What stops the position (an amount too large) and the button that adds it.
void TfmAddTicketPosition::buildConfirm(QWidget* content, QVBoxLayout* form) {
    form->addSpacing(12);
    // The returned label is kept so that amountsExceedWire can set its reasons and visibility.
    lbAmountError = receipt::addAmountErrorLine(content, form);
    btnAddTickect = new QPushButton(content);
    btnAddTickect->setObjectName(u"btnAddTickect"_s);
    btnAddTickect->setMinimumHeight(40);
    vantorix::setStyleLookup(btnAddTickect, u"ButtonstylePrimary"_s);
    form->addWidget(btnAddTickect);
    form->addStretch();
}

// The title and the three builders append to one vertical form in this order, which is the order
// the dialog reads from top to bottom.
void TfmAddTicketPosition::buildControls() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    scrollBox = new QScrollArea(this);
    scrollBox->setObjectName(u"VertScrollBox"_s);
    scrollBox->setWidgetResizable(true);
    scrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollBox->setFrameShape(QFrame::NoFrame);
    scrollBox->setFocusPolicy(Qt::NoFocus); // its controls take the focus and are scrolled into view
    outer->addWidget(scrollBox);

    // Created without a parent; setWidget below hands its ownership to the scroll area.
    auto* content = new QWidget;
    content->setObjectName(u"AddTicketPositionContent"_s);
    vantorix::setStyleLookup(content, u"PageStyle"_s);
    auto* form = new QVBoxLayout(content);
    form->setContentsMargins(12, 12, 12, 12);
    form->setSpacing(6);

    lbTitleAddTicket = new QLabel(content);
    lbTitleAddTicket->setObjectName(u"lbTitleAddTicket"_s);
    vantorix::setStyleLookup(lbTitleAddTicket, u"PageTitleStyle"_s);
    QFont titleFont = lbTitleAddTicket->font();
    titleFont.setPointSize(18);
    lbTitleAddTicket->setFont(titleFont);
    form->addWidget(lbTitleAddTicket);

    buildGoodsFields(content, form);
    buildModifierAndTotals(content, form);
    buildConfirm(content, form);

    scrollBox->setWidget(content);
}

// An unreadable price counts as zero. For example, "abc" with quantity 3 gives a sum of 0 and a
// description of 3 times the zero price, and the price error shows; an empty price shows no error.
void TfmAddTicketPosition::updatePositionAmount() {
    const std::optional<Money> price = Money::parse(edPrice->text());
    const double quantity = edQuantity->value();
    commodity_sum = receipt::positionSum(price.value_or(Money()), quantity);
    const QLocale locale;
    lbTicketTotalSum->setText(receipt::shownAmount(commodity_sum));
    lbTicketTotalDescription->setText(
        u"%1 x %2 ₸"_s.arg(receipt::shownQuantity(quantity, locale), price.value_or(Money()).format(locale)));
    // A price that cannot be read is shown as wrong at once: confirming it would give a position of 0.
    lbPriceError->setVisible(!edPrice->text().isEmpty() && !price);
    // The VAT line follows the amount it is contained in.
    updateTaxDisplay();
    checkConfirm();
}

// Only the line matching the modifier kind shows the typed amount; the other shows zero. Text that
// does not parse counts as zero, and with no kind chosen both lines are zero.
void TfmAddTicketPosition::updateModifierDisplay() {
    const Money v = Money::parseOrZero(edModifier->text());
    const int kind = cbModifier->currentIndex();
    lbDiscountSum->setText(receipt::shownAmount(kind == receipt::DiscountInTenge ? v : Money()));
    lbMarkupSum->setText(receipt::shownAmount(kind == receipt::MarkupInTenge ? v : Money()));
    // The VAT is contained in what is paid for the position, after its own discount or markup.
    updateTaxDisplay();
    checkConfirm();
}

// The amount starts at zero, so a choice with no percent (no entry, or one beyond the rates) shows
// zero and keeps the previous title. With a rate, the tax is taken from positionNet of
// commodity_sum and the one modifier the kind selects.
void TfmAddTicketPosition::updateTaxDisplay() {
    lbTaskSum->setText(receipt::shownAmount(Money()));
    const int choice = cbTax->currentIndex();
    if (choice == receipt::NoVat) {
        lbTaxTitle->setText(cbTax->itemText(receipt::NoVat));
    } else if (const std::optional<int> percent = receipt::vatPercentOf(choice, m_vatRates)) {
        lbTaxTitle->setText(tr("НДС на позицию %1%").arg(*percent));
        const Money modifier = Money::parseOrZero(edModifier->text());
        const int kind = cbModifier->currentIndex();
        const Money net = receipt::positionNet(commodity_sum, kind == receipt::DiscountInTenge ? modifier : Money(),
                                               kind == receipt::MarkupInTenge ? modifier : Money());
        lbTaskSum->setText(receipt::shownAmount(receipt::shownTax(net, choice, m_vatRates)));
    }
}

// Weighed, poured and measured goods take three decimals (0.125 kg), goods counted in pieces one.
void TfmAddTicketPosition::updateQuantityDecimals() {
    // Goes by the unit code in UserRole + 1, because the visible names change with the language.
    edQuantity->setDecimals(vantorix::quantityDecimals(cbMeasure->currentData(Qt::UserRole + 1).toString()));
}

// Marks the edits whose amounts the wire cannot carry (price × quantity counts for both of its factors) and a
// quantity beyond what it carries, and says why; true when there is one.
bool TfmAddTicketPosition::amountsExceedWire() {
    const bool price = Money::exceedsWire(edPrice->text());
    const bool sum = !commodity_sum.fitsWire();
    const bool modifier = Money::exceedsWire(edModifier->text());
    const bool quantity = !receipt::quantityFitsWire(edQuantity->value());
    receipt::markTooLarge(edPrice, price || sum);
    // The quantity gets its own reason only when it exceeds the wire on its own; otherwise it
    // shares the amount reason of the sum.
    receipt::markTooLarge(edQuantity, quantity || (sum && !price),
                          quantity ? receipt::quantityTooLargeText() : receipt::tooLargeText());
    receipt::markTooLarge(edModifier, modifier);
    QStringList reasons;
    if (price || sum || modifier)
        reasons << receipt::tooLargeText();
    if (quantity)
        reasons << receipt::quantityTooLargeText();
    lbAmountError->setText(reasons.join(u'\n'));
    lbAmountError->setVisible(!reasons.isEmpty());
    return !reasons.isEmpty();
}

void TfmAddTicketPosition::checkConfirm() {
    const bool priceValid = Money::parse(edPrice->text()).has_value();
    // Evaluated on its own before the condition, so the marks and the error line follow every
    // change even when an earlier condition already keeps the button off.
    const bool tooLarge = amountsExceedWire();
    // The quantity box cannot go below 0, so the quantity check requires a positive quantity.
    btnAddTickect->setEnabled(!edItemName->text().isEmpty() && !edPrice->text().isEmpty() && priceValid &&
                              cbMeasure->currentIndex() >= 0 && edQuantity->value() != 0 &&
                              cbSectionCode->currentIndex() >= 0 && !tooLarge);
}

// m_editMode keeps later retranslations on the edit texts. Setting the price and the quantity
// fires updatePositionAmount, which recomputes commodity_sum from them. The stored sum assigned
// right after overrides that result and stands until price or quantity is edited again.
void TfmAddTicketPosition::setEditMode(const TSimpleItem& item) {
    m_editMode = true;
    setWindowTitle(tr("Изменить позицию"));
    lbTitleAddTicket->setText(tr("Изменить позицию"));
    btnAddTickect->setText(tr("Сохранить"));
    btnAddTickect->setAccessibleName(tr("Сохранить позицию"));

    const TSimpleCommodity& c = item.commodity;
    edItemName->setText(c.name);
    // A section code that is not offered leaves no section chosen, and confirming waits until one
    // is picked.
    cbSectionCode->setCurrentIndex(cbSectionCode->findText(c.section_code, Qt::MatchExactly));
    // The unit before the quantity: it decides how many decimals the quantity box keeps.
    // By the unit's code: the entries are named in the interface language.
    cbMeasure->setCurrentIndex(
        c.measure_unit_code.isEmpty() ? -1 : cbMeasure->findData(c.measure_unit_code, Qt::UserRole + 1));
    edPrice->setText(Money::fromDouble(c.price).toPlainText());
    edQuantity->setValue(c.quantity);
    commodity_sum = Money::fromDouble(c.sum);
    edExciseStamp->setText(c.excise_stamp);
    edPhysicalLabel->setText(c.physical_label);
    edProductId->setText(c.product_id);
    edBarcode->setText(c.barcode);
    if (!c.taxes.isEmpty()) {
        // A rate no longer offered falls back to "НДС 0%", as any rate but the offered ones always has.
        const double percent = c.taxes.first().percent;
        // Only whole percents from 0 to 100 are looked up. For example, 12.5 goes straight to "НДС
        // 0%", as does a whole rate for which vatChoiceOf gives a negative choice. With no taxes
        // the list keeps "Без НДС" from the constructor.
        const bool whole = percent >= 0 && percent <= 100 && percent == std::trunc(percent);
        const int choice = whole ? receipt::vatChoiceOf(static_cast<int>(percent), m_vatRates) : -1;
        cbTax->setCurrentIndex(choice < 0 ? receipt::Vat0 : choice);
    }
    if (item.discount.sum > 0) {
        cbModifier->setCurrentIndex(receipt::DiscountInTenge);
        edModifier->setText(Money::fromDouble(item.discount.sum).toPlainText());
    }
    // Tested after the discount, so when both sums are positive the markup overwrites the kind and
    // the text. When neither is positive, the kind stays a discount with an empty amount.
    if (item.markup.sum > 0) {
        cbModifier->setCurrentIndex(receipt::MarkupInTenge);
        edModifier->setText(Money::fromDouble(item.markup.sum).toPlainText());
    }
    // The tax line and the button state are refreshed against the stored sum, since the signals
    // above computed them from price × quantity.
    updateTaxDisplay();
    checkConfirm();
}

QString TfmAddTicketPosition::chosenSection() const {
    // The caption itself serves as the section code; it is empty when no section is chosen.
    return cbSectionCode->currentText();
}

QString TfmAddTicketPosition::chosenUnitShort() const {
    // Empty when no unit is chosen, because the current data is then invalid.
    return cbMeasure->currentData(Qt::UserRole).toString();
}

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
    // In edit mode this is still the stored sum while price and quantity are untouched; a price
    // that does not parse enters as zero.
    input.sum = commodity_sum;
    input.vat = cbTax->currentIndex();
    input.vatRates = m_vatRates;
    input.modifierKind = cbModifier->currentIndex();
    // The modifier goes in as typed text together with its kind; buildPosition interprets both.
    input.modifierText = edModifier->text();
    return receipt::buildPosition(input);
}
