#include "gui/pages/receipts/ticketpage.h"

#include "base/documents/dmreport.h"
#include "base/journal/journalservice.h"
#include "base/journal/returns.h"
#include "base/model/jsonmapper.h"
#include "base/reference/units.h"
#include "base/service/errortable.h"
#include "base/service/operationcalls.h"
#include "base/settings/settings.h"
#include "gui/kit/cashboxpicker.h"
#include "gui/kit/formframe.h"
#include "gui/kit/keepdocument.h"
#include "gui/kit/showdocument.h"
#include "gui/pages/receipts/addticketpositionform.h"
#include "gui/pages/receipts/amountlimit.h"
#include "gui/pages/receipts/receiptwidgets.h"
#include "gui/pages/receipts/ticketrow.h"
#include "gui/toolkit/dialoglayout.h"
#include "gui/toolkit/servicecall.h"
#include "gui/toolkit/session.h"
#include "gui/toolkit/stylebook.h"
#include "gui/toolkit/translation.h"
#include "gui/toolkit/widgethelpers.h"
#include "gui/viewer/fmdocumentimage.h"
#include "gui/viewer/renderjob.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using vantorix::Money;
namespace receipt = vantorix::receipt;

namespace {

const QString kAnswerFile = u"QVX_ticket_response.json"_s;

QLineEdit* paymentEdit(QWidget* parent, const QString& name, const QString& clearName,
                       const vantorix::TextFn& caption) {
    auto* edit = new QLineEdit(parent);
    receipt::setUpAmountEdit(edit, name, clearName, caption);
    return edit;
}

} // namespace

TTicketPage::TTicketPage(const vantorix::Session& session, QWidget* parent)
    : QWidget(parent), m_session(session),
      m_vatRates(session.settings() ? session.settings()->VATRates() : receipt::standardVatRates()) {
    setObjectName(u"tiTicket"_s);
    buildControls();

    connect(cbTicketCashBoxList, &QComboBox::currentIndexChanged, this, &TTicketPage::CheckTicketFields);
    connect(cbOperationType, &QComboBox::currentIndexChanged, this, &TTicketPage::CheckTicketFields);
    connect(cbTaxationType, &QComboBox::currentIndexChanged, this, &TTicketPage::CalcTicketTotals);
    connect(cbModifier, &QComboBox::currentIndexChanged, this, &TTicketPage::CalcTicketTotals);
    // An amount too large to be sent keeps the receipt from being sent, whichever edit holds it.
    for (QLineEdit* amount : {edModifier, edCash, edCard, edMobile})
        connect(amount, &QLineEdit::textChanged, this, [this] {
            CalcTicketTotals();
            CheckTicketFields();
        });
    connect(btnAddItem, &QPushButton::clicked, this, &TTicketPage::btnAddItemClick);
    connect(btnClearTicket, &QPushButton::clicked, this, &TTicketPage::btnClearTicketClick);
    connect(btnCompleteTIcket, &QPushButton::clicked, this, &TTicketPage::btnCompleteTIcketClick);

    // The page starts empty: no operation type, a discount, no VAT.
    cbOperationType->setCurrentIndex(-1);
    cbModifier->setCurrentIndex(receipt::DiscountInTenge);
    cbTaxationType->setCurrentIndex(receipt::NoVat);
    CalcTicketTotals();
    CheckTicketFields();
}

// The cash box, the operation, the receipt's VAT and its discount or markup.
void TTicketPage::buildReceiptFields(QWidget* content, QVBoxLayout* form) {
    lbTicketReturnOf = new QLabel(content);
    lbTicketReturnOf->setObjectName(u"lbTicketReturnOf"_s);
    lbTicketReturnOf->setWordWrap(true);
    lbTicketReturnOf->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Set off from the cash box caption below it, which otherwise reads as its continuation.
    lbTicketReturnOf->setContentsMargins(0, 0, 0, 8);
    lbTicketReturnOf->hide();
    form->addWidget(lbTicketReturnOf);

    cbTicketCashBoxList = new vantorix::kit::PickList(content);
    receipt::setUpPickList(
        cbTicketCashBoxList, u"cbTicketCashBoxList"_s, [] { return tr("Выберите кассу"); }, [] { return tr("Касса"); });
    form->addWidget(receipt::fieldCaption([] { return tr("Касса"); }, true, content));
    form->addWidget(cbTicketCashBoxList);

    cbOperationType = new QComboBox(content);
    receipt::setUpPickList(
        cbOperationType, u"cbOperationType"_s, [] { return tr("Выберите тип операции"); },
        [] { return tr("Тип операции"); });
    cbOperationType->addItems(QStringList(4));
    form->addWidget(receipt::fieldCaption([] { return tr("Тип операции"); }, true, content));
    form->addWidget(cbOperationType);

    cbTaxationType = new QComboBox(content);
    receipt::setUpPickList(
        cbTaxationType, u"cbTaxationType"_s, [] { return QString(); }, [] { return tr("НДС на весь чек"); });
    cbTaxationType->addItems(receipt::vatEntryTexts(m_vatRates));
    form->addWidget(receipt::fieldCaption([] { return tr("НДС на весь чек"); }, false, content));
    form->addWidget(cbTaxationType);

    form->addSpacing(10);
    form->addWidget(receipt::sectionHeading([] { return tr("Скидка/Наценка на чек"); }, content));
    form->addWidget(receipt::fieldCaption([] { return tr("Скидка"); }, false, content));
    auto* modifierLine = new QHBoxLayout;
    cbModifier = new QComboBox(content);
    receipt::setUpPickList(
        cbModifier, u"cbModifier"_s, [] { return QString(); }, [] { return tr("Скидка или наценка на чек"); });
    cbModifier->addItems(QStringList(2));
    edModifier = new QLineEdit(content);
    receipt::setUpAmountEdit(edModifier, u"edModifier"_s, u"btnModifierClear"_s,
                             [] { return tr("Сумма скидки или наценки на чек"); });
    modifierLine->addWidget(cbModifier, 1);
    modifierLine->addWidget(edModifier, 1);
    form->addLayout(modifierLine);
}

// "Позиции в чеке": the rows, "Очистить весь чек" and "Добавить позицию".
void TTicketPage::buildPositionList(QWidget* content, QVBoxLayout* form) {
    form->addSpacing(10);
    auto* positionsLine = new QHBoxLayout;
    positionsLine->addWidget(receipt::sectionHeading([] { return tr("Позиции в чеке"); }, content, true), 1);
    btnClearTicket = new QPushButton(content);
    btnClearTicket->setObjectName(u"btnClearTicket"_s);
    vantorix::setStyleLookup(btnClearTicket, u"ButtonstyleSecondary"_s);
    positionsLine->addWidget(btnClearTicket);
    form->addLayout(positionsLine);

    lbxTicketsList = new TTicketList(content);
    auto* rows = new QVBoxLayout;
    rows->setSpacing(0);
    rows->addWidget(lbxTicketsList);
    m_addItemGap = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    rows->addSpacerItem(m_addItemGap);

    btnAddItem = new QPushButton(content);
    btnAddItem->setObjectName(u"btnAddItem"_s);
    btnAddItem->setMinimumHeight(36);
    vantorix::setStyleLookup(btnAddItem, u"ButtonstyleSecondary"_s);
    rows->addWidget(btnAddItem);
    form->addLayout(rows);
}

// "Итого", the three payments and the buyer's number.
void TTicketPage::buildTotalsAndPayments(QWidget* content, QVBoxLayout* form) {
    form->addSpacing(10);
    form->addWidget(receipt::sectionHeading([] { return tr("Итого"); }, content));
    lbDiscountSum = new QLabel(content);
    form->addLayout(receipt::amountLine([] { return tr("Скидка"); }, lbDiscountSum, u"lbDiscountSum"_s, content));
    lbMarkupSum = new QLabel(content);
    form->addLayout(receipt::amountLine([] { return tr("Наценка"); }, lbMarkupSum, u"lbMarkupSum"_s, content));
    lbSumToPay = new QLabel(content);
    form->addLayout(receipt::amountLine([] { return tr("Итого к оплате"); }, lbSumToPay, u"lbSumToPay"_s, content));
    lbTaskSum = new QLabel(content);
    form->addLayout(receipt::amountLine([] { return tr("Без НДС"); }, lbTaskSum, u"lbTaskSum"_s, content, &lbTaxTitle));
    lbTaxTitle->setObjectName(u"lbTaxTitle"_s);
    lbChangeSum = new QLabel(content);
    form->addLayout(receipt::amountLine([] { return tr("Сдача"); }, lbChangeSum, u"lbChangeSum"_s, content));

    form->addSpacing(10);
    form->addWidget(receipt::sectionHeading([] { return tr("Способ оплаты"); }, content, true));
    const struct {
        QLineEdit** edit;
        QString name, clearName;
        vantorix::TextFn caption;
    } payments[] = {{&edCash, u"edCash"_s, u"btnCashClear"_s, [] { return tr("Оплата наличными"); }},
                    {&edCard, u"edCard"_s, u"btnCardClear"_s, [] { return tr("Оплата картой"); }},
                    {&edMobile, u"edMobile"_s, u"btnMobileClear"_s, [] { return tr("Оплата Мобильный QR"); }}};
    for (const auto& p : payments) {
        *p.edit = paymentEdit(content, p.name, p.clearName, p.caption);
        form->addWidget(receipt::fieldCaption(p.caption, false, content));
        form->addWidget(*p.edit);
    }

    edClientID = new QLineEdit(content);
    edClientID->setObjectName(u"edClientID"_s);
    edClientID->setPlaceholderText(u"000000000000"_s);
    edClientID->setMaxLength(12);
    edClientID->setInputMethodHints(Qt::ImhDigitsOnly);
    edClientID->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]{0,12}"_s), edClientID));
    vantorix::addClearAction(edClientID, u"btnClientIDClear"_s, [] { return tr("Очистить: ИИН/БИН покупателя"); });
    form->addWidget(receipt::fieldCaption([] { return tr("ИИН/БИН покупателя"); }, false, content));
    form->addWidget(edClientID);
}

// What stops the receipt (an amount too large) and "Сформировать чек".
void TTicketPage::buildSubmit(QWidget* content, QVBoxLayout* form) {
    form->addSpacing(12);
    lbAmountError = receipt::addAmountErrorLine(content, form);
    btnCompleteTIcket = new QPushButton(content);
    btnCompleteTIcket->setObjectName(u"btnCompleteTIcket"_s);
    btnCompleteTIcket->setMinimumHeight(40);
    vantorix::setStyleLookup(btnCompleteTIcket, u"ButtonstylePrimary"_s);
    form->addWidget(btnCompleteTIcket);
    form->addStretch();
}

void TTicketPage::buildControls() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(vantorix::createPageHeading([] { return tr("Оформление чека"); }, this));

    const vantorix::kit::PageForm pageForm = vantorix::kit::buildPageForm(this, outer, u"Ticket"_s);
    scrollBox = pageForm.scroll;
    QWidget* content = pageForm.contentWidget;
    QVBoxLayout* form = pageForm.content;

    buildReceiptFields(content, form);
    buildPositionList(content, form);
    buildTotalsAndPayments(content, form);
    buildSubmit(content, form);

    vantorix::retranslate(this, [this] {
        receipt::setEntryTexts(cbOperationType,
                               {tr("Покупка"), tr("Возврат покупки"), tr("Продажа"), tr("Возврат продажи")});
        receipt::setEntryTexts(cbTaxationType, receipt::vatEntryTexts(m_vatRates));
        receipt::setEntryTexts(cbModifier, {tr("Скидка в тенге"), tr("Наценка в тенге")});
        btnClearTicket->setText(tr("Очистить весь чек"));
        btnClearTicket->setAccessibleName(btnClearTicket->text());
        lbxTicketsList->setAccessibleName(tr("Позиции в чеке"));
        btnAddItem->setText(tr("Добавить позицию"));
        btnAddItem->setAccessibleName(tr("Добавить позицию в чек"));
        edClientID->setAccessibleName(tr("ИИН/БИН покупателя"));
        btnCompleteTIcket->setText(tr("Сформировать чек"));
        btnCompleteTIcket->setAccessibleName(btnCompleteTIcket->text());
        // The rows and the VAT line are texts of the page's state.
        for (int i = 0; i < lbxTicketsList->count(); ++i)
            if (TTicketRow* row = rowWidget(i))
                fillRow(row, vantorix::json::decode<TSimpleItem>(row->recordJson.toUtf8()));
        lbAmountError->setText(receipt::tooLargeText());
        showReturnOf();
        CalcTicketTotals();
    });
}

void TTicketPage::RefreshKKMList() {
    ::RefreshKKMList(m_session, cbTicketCashBoxList, m_session.settings()->DefaultTicketFieldsValue()->KKMId);
}

void TTicketPage::clearCashBoxList() {
    cbTicketCashBoxList->clear();
}

void TTicketPage::ClearTicket() {
    const TTicketFields* defaults = m_session.settings()->DefaultTicketFieldsValue();
    const auto position = [](QComboBox* list, qint32 index) {
        list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
    };
    position(cbOperationType, defaults->OperationType);
    position(cbTaxationType, defaults->TaxationType);
    cbModifier->setCurrentIndex(receipt::DiscountInTenge);
    edModifier->clear();
    lbxTicketsList->clear();
    for (QLineEdit* edit : {edCash, edCard, edMobile, edClientID})
        edit->clear();
    rowsChanged();
    // A new receipt begins: even one identical to the last is a sale of its own.
    m_receiptKey.forget();
    m_return.reset();
    m_returnOperation = -1;
    showReturnOf();
}

void TTicketPage::fillReturn(const vantorix::kit::ReturnOrder& order) {
    ClearTicket();
    TSimpleTicketRequest original;
    try {
        original = vantorix::json::decode<TSimpleTicketRequest>(vantorix::json::parse(order.request));
    } catch (const vantorix::json::Error& error) {
        RefreshKKMList();
        ShowDialog(this, vantorix::errorTitle(), tr("Не удалось прочитать чек из журнала: %s"), {error.message()}, 0);
        return;
    }
    ::RefreshKKMList(m_session, cbTicketCashBoxList, order.cashBoxId, true);
    m_returnOperation = original.operation == OPERATION_BUY ? OPERATION_BUY_RETURN : OPERATION_SELL_RETURN;
    cbOperationType->setCurrentIndex(m_returnOperation);
    cbTaxationType->setCurrentIndex(original.taxes.isEmpty()
                                        ? receipt::NoVat
                                        : receipt::vatChoiceOf(int(original.taxes.first().percent), m_vatRates));
    const TSimpleAmounts& amounts = original.amounts;
    if (amounts.markup.sum > 0) {
        cbModifier->setCurrentIndex(receipt::MarkupInTenge);
        edModifier->setText(Money::fromDouble(amounts.markup.sum).toPlainText());
    } else if (amounts.discount.sum > 0) {
        edModifier->setText(Money::fromDouble(amounts.discount.sum).toPlainText());
    }
    for (const TSimpleItem& item : original.items)
        appendPosition(item);
    // What the buyer got back as change was never theirs to take back: the cash is what the drawer kept.
    Money paid[3];
    for (const TSimplePayment& payment : original.payments) {
        const int slot = payment.type == PAYMENT_CASH     ? 0
                         : payment.type == PAYMENT_CARD   ? 1
                         : payment.type == PAYMENT_MOBILE ? 2
                                                          : -1;
        if (slot >= 0)
            paid[slot] += Money::fromDouble(payment.sum);
    }
    const Money change = paid[0] + paid[1] + paid[2] - Money::fromDouble(amounts.total);
    if (change > Money())
        paid[0] = paid[0] - change < Money() ? Money() : paid[0] - change;
    QLineEdit* const edits[] = {edCash, edCard, edMobile};
    for (int i = 0; i < 3; ++i)
        if (paid[i] > Money())
            edits[i]->setText(paid[i].toPlainText());
    edClientID->setText(original.customer_iin_or_bin);
    m_return = order;
    showReturnOf();
    CalcTicketTotals();
    CheckTicketFields();
}

QString TTicketPage::returnOf() const {
    return m_return && cbOperationType->currentIndex() == m_returnOperation ? m_return->fiscalNumber : QString();
}

void TTicketPage::showReturnOf() {
    lbTicketReturnOf->setVisible(m_return.has_value());
    if (m_return)
        lbTicketReturnOf->setText(tr("Возврат по чеку № %1").arg(m_return->fiscalNumber));
}

vantorix::receipt::TicketDraft TTicketPage::draft() const {
    receipt::TicketDraft d;
    d.items = positions();
    d.modifierKind = cbModifier->currentIndex();
    d.modifierText = edModifier->text();
    d.taxation = cbTaxationType->currentIndex();
    d.vatRates = m_vatRates;
    d.cash = edCash->text();
    d.card = edCard->text();
    d.mobile = edMobile->text();
    d.clientId = edClientID->text();
    d.kkmOfdId = cbTicketCashBoxList->currentData(vantorix::cashbox::OfdIdRole).toUInt();
    d.operation = cbOperationType->currentIndex();
    d.pin = m_session.settings()->PinCode();
    return d;
}

void TTicketPage::CalcTicketTotals() {
    m_totals = draft().totals();
    lbDiscountSum->setText(receipt::shownAmount(m_totals.discountLine));
    lbMarkupSum->setText(receipt::shownAmount(m_totals.markupLine));
    lbSumToPay->setText(receipt::shownAmount(m_totals.total));
    lbChangeSum->setText(receipt::shownAmount(Money()));
    lbTaskSum->setText(receipt::shownAmount(m_totals.tax));
    showAmountLimits();
    const int choice = cbTaxationType->currentIndex();
    if (choice == receipt::NoVat)
        lbTaxTitle->setText(cbTaxationType->itemText(receipt::NoVat));
    else if (const std::optional<int> percent = receipt::vatPercentOf(choice, m_vatRates))
        lbTaxTitle->setText(tr("В том числе НДС %1%").arg(*percent));
}

// An amount beyond what the wire carries is marked where it was typed; one beyond it only in a sum (price ×
// quantity of many positions, a markup on top) is said below the totals. Either keeps the receipt from being sent.
void TTicketPage::showAmountLimits() {
    for (QLineEdit* edit : {edModifier, edCash, edCard, edMobile})
        receipt::markTooLarge(edit, Money::exceedsWire(edit->text()));
    lbAmountError->setVisible(m_totals.exceedsWire);
}

void TTicketPage::CheckTicketFields() {
    const bool paid = !edCash->text().isEmpty() || !edCard->text().isEmpty() || !edMobile->text().isEmpty();
    showAmountLimits();
    btnCompleteTIcket->setEnabled(cbTicketCashBoxList->currentIndex() >= 0 && cbOperationType->currentIndex() >= 0 &&
                                  lbxTicketsList->count() > 0 && paid && !m_totals.exceedsWire);
}

QList<TSimpleItem> TTicketPage::positions() const {
    QList<TSimpleItem> items;
    items.reserve(lbxTicketsList->count());
    for (int i = 0; i < lbxTicketsList->count(); ++i)
        items.append(vantorix::json::decode<TSimpleItem>(lbxTicketsList->row(i)->recordJson.toUtf8()));
    return items;
}

TTicketRow* TTicketPage::rowWidget(int index) const {
    return lbxTicketsList->row(index);
}

TSimpleTicketRequest TTicketPage::ticketRequest() const {
    return draft().request();
}

// Rows are named by their number; after a row in the middle has gone, the next free number is taken so that no
// two rows share a name.
QString TTicketPage::freeRowName() const {
    QSet<QString> taken;
    for (int i = 0; i < lbxTicketsList->count(); ++i)
        taken.insert(lbxTicketsList->row(i)->objectName());
    int number = lbxTicketsList->count() + 1;
    while (taken.contains(u"lbiTicket_%1"_s.arg(number)))
        ++number;
    return u"lbiTicket_%1"_s.arg(number);
}

void TTicketPage::fillRow(TTicketRow* row, const TSimpleItem& item) {
    const TSimpleCommodity& c = item.commodity;
    const QLocale locale;
    QLabel* name = row->part(u"PositionName"_s);
    name->setText(c.name);
    name->setToolTip(c.name);
    row->part(u"MeasureName"_s)->setText(GetMeasureShortNameByCode(c.measure_unit_code));
    const QString quantityLine =
        u"%1 x %2 ₸"_s.arg(receipt::shownQuantity(c.quantity, locale), Money::fromDouble(c.price).format(locale));
    row->part(u"TotalTitle"_s)->setText(quantityLine);
    row->part(u"TotalValue"_s)->setText(receipt::shownAmount(Money::fromDouble(c.sum)));
    row->part(u"DiscountValue"_s)->setText(receipt::shownAmount(Money::fromDouble(item.discount.sum)));
    row->part(u"MarkupValue"_s)->setText(receipt::shownAmount(Money::fromDouble(item.markup.sum)));
    if (c.taxes.isEmpty()) {
        row->part(u"TaxTitle"_s)->setText(tr("Без НДС"));
        // Also after a change from a VAT rate: the former amount would misstate the position.
        row->part(u"TaxValue"_s)->setText(receipt::shownAmount(Money()));
    } else {
        const TSimpleTax& tax = c.taxes.first();
        row->part(u"TaxTitle"_s)->setText(tr("НДС на позицию %1%").arg(QString::number(tax.percent, 'f', 0)));
        row->part(u"TaxValue"_s)->setText(receipt::shownAmount(Money::fromDouble(tax.sum)));
    }
    row->btnEdit->setAccessibleName(tr("Изменить позицию %1").arg(c.name));
    row->btnDelete->setAccessibleName(tr("Удалить позицию %1").arg(c.name));
    // A screen reader names the row by its goods and reads its quantity line and amount with it.
    row->setAccessibleName(c.name);
    row->setAccessibleDescription(u"%1, %2"_s.arg(quantityLine, row->part(u"TotalValue"_s)->text()));
}

void TTicketPage::appendPosition(const TSimpleItem& item) {
    auto* row = new TTicketRow(lbxTicketsList);
    row->setObjectName(freeRowName());
    row->recordJson = QString::fromUtf8(vantorix::json::write(item));
    fillRow(row, item);
    connect(row->btnDelete, &QPushButton::clicked, this, [this, row] { DeleteItemButtonClick(row); });
    connect(row->btnEdit, &QPushButton::clicked, this, [this, row] { EditItemButtonClick(row); });
    // The keyboard reaches the row's buttons where the row stands: after the rows above it, before "Добавить
    // позицию" (a widget made later would otherwise come last, after "Сформировать чек").
    QWidget* before = lbxTicketsList->count() > 0 ? lbxTicketsList->row(lbxTicketsList->count() - 1)->btnDelete
                                                  : static_cast<QWidget*>(btnClearTicket);
    lbxTicketsList->append(row);
    setTabOrder(before, row->btnEdit);
    setTabOrder(row->btnEdit, row->btnDelete);
    rowsChanged();
}

void TTicketPage::rowsChanged() {
    const int count = lbxTicketsList->count();
    // The gap above "Добавить позицию": none under a single row, 6 once rows stack up.
    m_addItemGap->changeSize(0, count < 2 ? 0 : 6, QSizePolicy::Minimum, QSizePolicy::Fixed);
    // Laid out at once, so that no frame shows the rows and the totals on top of one another.
    if (QLayout* layout = btnAddItem->parentWidget()->layout()) {
        layout->invalidate();
        layout->activate();
    }
    CalcTicketTotals();
    CheckTicketFields();
}

void TTicketPage::btnAddItemClick() {
    auto* editor = new TfmAddTicketPosition(m_session, this);
    m_editor = editor;
    editor->setAttribute(Qt::WA_DeleteOnClose);
    connect(editor, &QDialog::accepted, this, [this, editor] {
        appendPosition(editor->positionRecord());
        m_session.settings()->DefaultTicketFieldsValue()->SectionCode = editor->chosenSection();
    });
    editor->open();
}

void TTicketPage::EditItemButtonClick(TTicketRow* row) {
    if (lbxTicketsList->indexOf(row) < 0)
        return;
    auto* editor = new TfmAddTicketPosition(m_session, this);
    m_editor = editor;
    editor->setAttribute(Qt::WA_DeleteOnClose);
    editor->setEditMode(vantorix::json::decode<TSimpleItem>(row->recordJson.toUtf8()));
    QPointer<TTicketRow> guard = row;
    connect(editor, &QDialog::accepted, this, [this, editor, guard] {
        if (!guard || lbxTicketsList->indexOf(guard) < 0)
            return;
        const TSimpleItem item = editor->positionRecord();
        fillRow(guard, item);
        guard->recordJson = QString::fromUtf8(vantorix::json::write(item));
        CalcTicketTotals();
        CheckTicketFields();
    });
    editor->open();
}

void TTicketPage::DeleteItemButtonClick(TTicketRow* row) {
    if (lbxTicketsList->indexOf(row) < 0)
        return;
    QPointer<TTicketRow> guard = row;
    ShowDialog(this, tr("Удалить позицию"), tr("Вы действительно хотите удалить данную позицию из чека?"), 3,
               [this, guard](int result) {
                   if (result != 1 || !guard)
                       return;
                   lbxTicketsList->remove(guard);
                   rowsChanged();
               });
}

void TTicketPage::btnClearTicketClick() {
    ShowDialog(this, tr("Очистка чека"), tr("Вы действительно хотите очистить чек?"), 4, [this](int result) {
        if (result == 1)
            ClearTicket();
    });
}

TfmAddTicketPosition* TTicketPage::positionEditor() const {
    return m_editor;
}

TfmDocumentImage* TTicketPage::documentViewer() const {
    return m_viewer;
}

QString TTicketPage::answerFile() const {
    return QDir(m_session.answerFolder()).filePath(kAnswerFile);
}

void TTicketPage::btnCompleteTIcketClick() {
    // An amount the wire cannot carry is never sent (the button is off then; this keeps a direct call from it).
    CalcTicketTotals();
    if (m_totals.exceedsWire) {
        CheckTicketFields();
        return;
    }
    TSimpleTicketRequest request;
    try {
        request = ticketRequest();
    } catch (const vantorix::json::Error& error) {
        ShowDialog(this, vantorix::errorTitle(), tr("Не удалось прочитать позиции чека: %s"), {error.message()}, 0);
        return;
    }
    if (returnOf().isEmpty())
        sendReceipt(request);
    else
        checkReturnAndSend(request);
}

// A return that would take back more of some goods than the receipt sold, with the returns issued against it before,
// is sent only when the user confirms it. The journal reads the returns so far after the writes still under way; a
// journal that cannot be read (or none) leaves the receipt's own quantities to compare with.
void TTicketPage::checkReturnAndSend(const TSimpleTicketRequest& request) {
    if (m_checkingReturn)
        return;
    m_checkingReturn = true;
    const auto compare = [this, request, order = *m_return](const QList<vantorix::journal::Record>& returns) {
        m_checkingReturn = false;
        QList<vantorix::journal::ReturnedPosition> beyond;
        try {
            beyond =
                vantorix::journal::overReturned(vantorix::journal::summarize(order.request, returns), request.items);
        } catch (const vantorix::json::Error&) {
            // The page was filled from this request, so it was readable; nothing to compare with otherwise.
        }
        if (beyond.isEmpty()) {
            sendReceipt(request);
            return;
        }
        const QLocale locale;
        QStringList lines;
        for (const auto& position : beyond)
            lines << tr("%1: продано %2, возвращается всего %3")
                         .arg(position.name, vantorix::quantityText(position.sold, position.unitCode, locale),
                              vantorix::quantityText(position.returned, position.unitCode, locale));
        QPointer<TTicketPage> guard = this;
        ShowDialog(this, tr("Возврат больше продажи"),
                   tr("По чеку № %s возвращается больше, чем было продано, вместе с прежними возвратами:\n%s\n"
                      "Оформить возврат?"),
                   {order.fiscalNumber, lines.join(u'\n')}, 1, [guard, request](int result) {
                       if (result == 0 && guard)
                           guard->sendReceipt(request);
                   });
    };
    vantorix::journal::JournalService* journal = m_session.journal();
    if (!journal) {
        compare({});
        return;
    }
    journal->returnsOf(m_return->fiscalNumber, this,
                       [compare](const vantorix::journal::Answer<QList<vantorix::journal::Record>>& answer) {
                           compare(answer.value);
                       });
}

void TTicketPage::sendReceipt(const TSimpleTicketRequest& request) {
    // The completion works with the receipt that was sent: the page may have changed while the answer was awaited.
    SentReceipt sent;
    sent.kkmId = cbTicketCashBoxList->currentData(vantorix::cashbox::OfdIdRole).toUInt();
    sent.operationType = cbOperationType->currentIndex();
    sent.taxationType = cbTaxationType->currentIndex();
    sent.clientId = edClientID->text().trimmed();
    sent.advertisingText = cbTicketCashBoxList->currentData(vantorix::cashbox::AdvertisingTextRole).toString();
    const QString original = returnOf();
    sent.returnFromJournal = !original.isEmpty();
    // The same receipt sent again (after a lost answer) carries the same key; any change makes a new one.
    const QString key = m_receiptKey.keyFor(vantorix::calls::tradeOperation(request));
    const vantorix::ServiceRequest trade = vantorix::calls::tradeOperation(request, key);
    const vantorix::journal::Source journalSource{.operation = vantorix::journal::Source::Receipt,
                                                  .cashBoxId = sent.kkmId,
                                                  .cashBoxName = cbTicketCashBoxList->currentText(),
                                                  .clientId = sent.clientId,
                                                  .advertisingText = sent.advertisingText,
                                                  .request = trade.body.toUtf8(),
                                                  .originalFiscalNumber = original};
    vantorix::callService(m_session, this, trade, [this, sent, journalSource](const vantorix::ServiceReply& reply) {
        vantorix::kit::keepDocument(m_session, this, reply, journalSource);
        tradeAnswered(reply, sent);
    });
}

void TTicketPage::tradeAnswered(const vantorix::ServiceReply& reply, const SentReceipt& sent) {
    // A code that is no integer says neither yes nor no: the answer is not one of the cash core's.
    if (const auto code = reply.envelope.find("response_code");
        code != reply.envelope.end() && !code->is_number_integer()) {
        ShowDialog(this, vantorix::errorTitle(), vantorix::unreadableAnswerText());
        return;
    }
    // The cash core refused the receipt inside a 200 answer: report it as any refusal, keep the page.
    if (const qint32 code = reply.responseCode(); code != 0) {
        ShowDialog(this, vantorix::errorTitle(), vantorix::serviceErrorText(code));
        return;
    }

    // From here on the receipt is issued, whatever fails afterwards. A return from the journal is no pattern for
    // the next receipt: the page's defaults stay those of the last ordinary one.
    if (!sent.returnFromJournal) {
        TTicketFields* defaults = m_session.settings()->DefaultTicketFieldsValue();
        defaults->KKMId = sent.kkmId;
        defaults->OperationType = sent.operationType;
        defaults->TaxationType = sent.taxationType;
        m_session.settings()->SaveSettings();
    }

    struct Outcome {
        QString saveError;
        std::optional<double> change; // set once the answer has been read
    };
    auto outcome = std::make_shared<Outcome>();
    const auto answerCopy = std::make_shared<const vantorix::ServiceReply>(reply);
    const QString folder = m_session.scratchFolder();
    const QString copyFile = answerFile();
    // On a worker (the disk can be slow): first the copy of the answer, the record of an issued receipt even when
    // nothing after it works; then the answer is read and the document built. A copy that cannot be written is
    // reported, never fatal.
    vantorix::renderDocument(
        this,
        [outcome, answerCopy, sent, folder, copyFile] {
            outcome->saveError = vantorix::calls::saveAnswer(*answerCopy, copyFile);
            const vantorix::calls::TradeAnswer answer = vantorix::calls::decodeTradeOperation(*answerCopy);
            outcome->change = answer.change;
            TdmReport report(folder);
            const QString file =
                report.BuildTicket(answer.response, answer.message, answer.response.reg_info.value_or(TRegInfo{}),
                                   answer.response.vat_certificate, sent.clientId, sent.advertisingText);
            return vantorix::RenderedDocument{file, report.image(), {}, report.pdfWriter()};
        },
        [this, outcome, copyFile](const vantorix::RenderedDocument& document) {
            if (!document.error.isEmpty()) {
                const QString what = outcome->change ? tr("его документ не удалось построить: %1")
                                                     : tr("ответ кассового ядра не удалось прочитать: %1");
                issuedWithoutDocument(
                    what.arg(document.error),
                    outcome->saveError.isEmpty()
                        ? QString()
                        : tr("Копию ответа не удалось сохранить в файл %1: %2").arg(copyFile, outcome->saveError),
                    outcome->change);
                return;
            }
            lbChangeSum->setText(Money::fromDouble(outcome->change.value_or(0)).formatDot());
            // The error case was answered above, so the viewer opens.
            auto* viewer = vantorix::kit::showDocument(
                m_session, this, [] { return tr("Чек"); }, document, QString());
            m_viewer = viewer;
            connect(viewer, &QDialog::finished, this, &TTicketPage::ClearTicket);
            if (!outcome->saveError.isEmpty())
                ShowInfoDialog(viewer, tr("Копия ответа не сохранена"),
                               tr("Чек пробит, но копию ответа кассового ядра не удалось сохранить в файл %s: %s"),
                               {copyFile, outcome->saveError});
            emit receiptShown();
        });
}

// The receipt is registered, but there is no document to show: the user learns both, and the page starts the next
// receipt as after a shown one (the defaults are already saved). The change, when the answer gave it, stays in view.
void TTicketPage::issuedWithoutDocument(const QString& what, const QString& saveError, std::optional<double> change) {
    ClearTicket();
    if (change)
        lbChangeSum->setText(Money::fromDouble(*change).formatDot());
    QString text = tr("Чек зарегистрирован, но %1").arg(what);
    if (!saveError.isEmpty())
        text += u"\n"_s + saveError;
    ShowDialog(this, tr("Чек зарегистрирован"), text);
    emit receiptIssuedWithoutDocument();
}

vantorix::kit::PageEntry TTicketPage::pageEntry() {
    return {.id = vantorix::kit::PageId::Receipt,
            .name = QT_TRANSLATE_NOOP("NavigationMenu", "Пробить чек"),
            .objectName = "tiTicket",
            .icon = {"M6 3h12v18l-3-2-3 2-3-2-3 2zM9 8h6M9 12h6", "M6 3h12v18l-3-2-3 2-3-2-3 2z"},
            .place = vantorix::kit::NavPlace::Main,
            .offer = {.operationsPage = true},
            .create = [](const vantorix::Session& session, QWidget* stack) -> QWidget* {
                return new TTicketPage(session, stack);
            },
            // Choosing the entry again while the receipt is being composed keeps it; a return handed over by the
            // journal replaces it.
            .chosen =
                [](QWidget* page, bool current, const QVariant& payload) {
                    auto* ticket = static_cast<TTicketPage*>(page);
                    if (const auto order = vantorix::kit::returnOrderOf(payload)) {
                        ticket->fillReturn(*order);
                        return;
                    }
                    if (current)
                        return;
                    ticket->RefreshKKMList();
                    ticket->ClearTicket();
                },
            // A new connection may name other cash boxes: the pick list is asked again when next chosen.
            .connected = [](QWidget* page) { static_cast<TTicketPage*>(page)->clearCashBoxList(); }};
}
