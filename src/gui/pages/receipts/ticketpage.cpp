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
#include "gui/kit/formrows.h"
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

} // namespace

TTicketPage::TTicketPage(const vantorix::Session& session, QWidget* parent)
    : QWidget(parent), m_session(session),
      m_vatRates(session.settings() ? session.settings()->VATRates() : receipt::standardVatRates()) {
    setObjectName(u"tiTicket"_s);
    m_draft.vatRates = m_vatRates;
    buildControls();
    connectDraft();
    connect(btnAddItem, &QPushButton::clicked, this, &TTicketPage::btnAddItemClick);
    connect(btnClearTicket, &QPushButton::clicked, this, &TTicketPage::btnClearTicketClick);
    connect(btnCompleteTIcket, &QPushButton::clicked, this, &TTicketPage::btnCompleteTIcketClick);

    // The page starts empty: no operation type, a discount, no VAT. The lists hold their first entry since they
    // were filled, so the draft takes the choices as they stand, whether or not they changed.
    cbOperationType->setCurrentIndex(-1);
    cbModifier->setCurrentIndex(receipt::DiscountInTenge);
    cbTaxationType->setCurrentIndex(receipt::NoVat);
    m_draft.operation = cbOperationType->currentIndex();
    m_draft.modifierKind = cbModifier->currentIndex();
    m_draft.taxation = cbTaxationType->currentIndex();
    CalcTicketTotals();
    CheckTicketFields();
}

// Every control of the receipt writes its value into the draft as it changes, then the page shows what follows.
void TTicketPage::connectDraft() {
    using receipt::TicketDraft;
    connect(cbTicketCashBoxList, &QComboBox::currentIndexChanged, this, &TTicketPage::chooseCashBox);
    // The pick list is filled entry by entry: the first entry becomes the choice before its data is set.
    connect(cbTicketCashBoxList->model(), &QAbstractItemModel::dataChanged, this, &TTicketPage::chooseCashBox);
    const struct {
        QComboBox* list;
        int TicketDraft::*choice;
        bool amounts; // the choice changes the totals
    } lists[] = {{cbOperationType, &TicketDraft::operation, false},
                 {cbTaxationType, &TicketDraft::taxation, true},
                 {cbModifier, &TicketDraft::modifierKind, true}};
    for (const auto& l : lists)
        connect(l.list, &QComboBox::currentIndexChanged, this, [this, choice = l.choice, amounts = l.amounts](int i) {
            m_draft.*choice = i;
            if (amounts)
                CalcTicketTotals();
            CheckTicketFields();
        });
    // An amount too large to be sent keeps the receipt from being sent, whichever edit holds it.
    const struct {
        QLineEdit* edit;
        QString TicketDraft::*text;
    } amounts[] = {{edModifier, &TicketDraft::modifierText},
                   {edCash, &TicketDraft::cash},
                   {edCard, &TicketDraft::card},
                   {edMobile, &TicketDraft::mobile}};
    for (const auto& a : amounts)
        connect(a.edit, &QLineEdit::textChanged, this, [this, text = a.text](const QString& typed) {
            m_draft.*text = typed;
            CalcTicketTotals();
            CheckTicketFields();
        });
    connect(edClientID, &QLineEdit::textChanged, this, [this](const QString& typed) { m_draft.clientId = typed; });
}

void TTicketPage::chooseCashBox() {
    m_draft.kkmOfdId = cbTicketCashBoxList->currentData(vantorix::cashbox::OfdIdRole).toUInt();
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

    using vantorix::kit::addPickListField;
    cbTicketCashBoxList = new vantorix::kit::PickList(content);
    addPickListField(form, {.caption = [] { return tr("Касса"); }, .required = true}, cbTicketCashBoxList,
                     u"cbTicketCashBoxList"_s, [] { return tr("Выберите кассу"); });

    cbOperationType = new QComboBox(content);
    addPickListField(form, {.caption = [] { return tr("Тип операции"); }, .required = true}, cbOperationType,
                     u"cbOperationType"_s, [] { return tr("Выберите тип операции"); });
    cbOperationType->addItems(QStringList(4));

    cbTaxationType = new QComboBox(content);
    addPickListField(form, {.caption = [] { return tr("НДС на весь чек"); }}, cbTaxationType, u"cbTaxationType"_s,
                     [] { return QString(); });
    cbTaxationType->addItems(receipt::vatEntryTexts(m_vatRates));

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
    for (const auto& p : payments)
        *p.edit = vantorix::kit::addAmountField(form, {.caption = p.caption}, p.name, p.clearName);

    edClientID = vantorix::kit::addTextField(form, {.caption = [] { return tr("ИИН/БИН покупателя"); }},
                                             u"edClientID"_s, u"btnClientIDClear"_s, [] { return u"000000000000"_s; });
    edClientID->setMaxLength(12);
    edClientID->setInputMethodHints(Qt::ImhDigitsOnly);
    edClientID->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]{0,12}"_s), edClientID));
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
        btnCompleteTIcket->setText(tr("Сформировать чек"));
        btnCompleteTIcket->setAccessibleName(btnCompleteTIcket->text());
        // The rows and the VAT line are texts of the page's state.
        for (int i = 0; i < lbxTicketsList->count(); ++i)
            fillRow(rowWidget(i), m_draft.items.at(i));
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
    m_draft.items.clear();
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

void TTicketPage::CalcTicketTotals() {
    m_totals = m_draft.totals();
    lbDiscountSum->setText(receipt::shownAmount(m_totals.discountLine));
    lbMarkupSum->setText(receipt::shownAmount(m_totals.markupLine));
    lbSumToPay->setText(receipt::shownAmount(m_totals.total));
    lbChangeSum->setText(receipt::shownAmount(Money()));
    lbTaskSum->setText(receipt::shownAmount(m_totals.tax));
    showAmountLimits();
    const int choice = m_draft.taxation;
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
    const bool paid = !m_draft.cash.isEmpty() || !m_draft.card.isEmpty() || !m_draft.mobile.isEmpty();
    showAmountLimits();
    btnCompleteTIcket->setEnabled(cbTicketCashBoxList->currentIndex() >= 0 && m_draft.operation >= 0 &&
                                  !m_draft.items.isEmpty() && paid && !m_totals.exceedsWire);
}

TTicketRow* TTicketPage::rowWidget(int index) const {
    return lbxTicketsList->row(index);
}

TSimpleTicketRequest TTicketPage::ticketRequest() const {
    receipt::TicketDraft sent = m_draft;
    sent.pin = m_session.settings()->PinCode();
    return sent.request();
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
    m_draft.items.append(item);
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
    editor->setEditMode(m_draft.items.at(lbxTicketsList->indexOf(row)));
    QPointer<TTicketRow> guard = row;
    connect(editor, &QDialog::accepted, this, [this, editor, guard] {
        const int index = guard ? lbxTicketsList->indexOf(guard) : -1;
        if (index < 0)
            return;
        m_draft.items[index] = editor->positionRecord();
        fillRow(guard, m_draft.items.at(index));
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
                   const int index = guard && result == 1 ? lbxTicketsList->indexOf(guard) : -1;
                   if (index < 0)
                       return;
                   m_draft.items.removeAt(index);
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
    const TSimpleTicketRequest request = ticketRequest();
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
        // The page was filled from this request, so it was readable; nothing to compare with otherwise.
        if (const auto summary = vantorix::journal::summarize(order.request, returns))
            beyond = vantorix::journal::overReturned(*summary, request.items);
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
    sent.kkmId = request.kkm_ofd_id;
    sent.operationType = request.operation;
    sent.taxationType = m_draft.taxation;
    sent.clientId = request.customer_iin_or_bin.trimmed();
    sent.advertisingText = cbTicketCashBoxList->currentData(vantorix::cashbox::AdvertisingTextRole).toString();
    const QString original = returnOf();
    sent.returnFromJournal = !original.isEmpty();
    // The request is written once: that text is sent, keys the receipt and is what the journal keeps. The same
    // receipt sent again (after a lost answer) carries the same key; any change makes a new one.
    vantorix::ServiceRequest trade = vantorix::calls::tradeOperation(request);
    vantorix::calls::setIdempotencyKey(trade, m_receiptKey.keyFor(trade));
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
    // Any 200 reaches here. Whether the receipt was issued is the one rule of every call (the journal keeps it by
    // the same rule): a refusal inside the 200 is reported as any refusal, an answer without the integer code 0 as
    // one that is not the cash core's; either keeps the page.
    if (!vantorix::isAccepted(reply)) {
        const qint32 code = reply.responseCode();
        ShowDialog(this, vantorix::errorTitle(),
                   code != 0 ? vantorix::serviceErrorText(code) : vantorix::unreadableAnswerText());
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
