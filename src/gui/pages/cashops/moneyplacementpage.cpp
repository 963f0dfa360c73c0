/*
 * Implements the money placement page: the cash box pick list, a deposit/withdrawal radio pair, a
 * sum edit and a hidden PIN group. The primary button is enabled only while all three inputs are
 * filled. A click first reads the drawer's cash, then sends the placement under an idempotency
 * key. Success forgets the key, keeps the document and paints it for the viewer. When the
 * placement's answer is lost, resolvePlacement reads the cash again and compares the change with
 * the sum to tell the user whether the placement went through.
 */
#include "gui/pages/cashops/moneyplacementpage.h"

#include "base/documents/dmreport.h"
#include "base/model/kkmobject.h"
#include "base/model/operationrecords.h"
#include "base/money/money.h"
#include "base/service/operationcalls.h"
#include "base/settings/settings.h"
#include "gui/kit/formrows.h"
#include "gui/kit/keepdocument.h"
#include "gui/kit/picklist.h"
#include "gui/pages/cashops/cashopsparts.h"
#include "gui/toolkit/dialoglayout.h"
#include "gui/toolkit/servicecall.h"
#include "gui/toolkit/session.h"
#include "gui/toolkit/translation.h"
#include "gui/toolkit/widgethelpers.h"
#include "gui/viewer/renderjob.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;
namespace cashops = vantorix::cashops;

TMoneyPlacementPage::TMoneyPlacementPage(const vantorix::Session& session, QWidget* parent)
    : CashOperationPage(
          session,
          {.page = u"tiMoneyPlacement"_s,
           .title = u"lbMoneyPlacementTabHeader"_s,
           .form = u"MoneyPlacement"_s,
           .cashBoxList = u"cbMoneyPlacementCashBoxList"_s,
           .cashBoxCaption = u"lbMoneyPlacementCashBoxList"_s,
           .cashBoxRequired = true,
           .separator = u"Line11"_s,
           .button = u"btnMoneyPlacement"_s},
          [] { return tr("Внесение/Изъятие"); }, parent) {
    // The base class's pick list and button are kept under the page's own public names as well.
    cbMoneyPlacementCashBoxList = cashBoxList();
    btnMoneyPlacement = primaryButton();
    buildControls();
    connect(cbMoneyPlacementCashBoxList, &QComboBox::currentIndexChanged, this,
            &TMoneyPlacementPage::CheckMoneyPlacementFields);
    for (QRadioButton* button : {rbMoneyPlacementDeposit, rbMoneyPlacementWithDrawal})
        connect(button, &QRadioButton::toggled, this, &TMoneyPlacementPage::CheckMoneyPlacementFields);
    connect(edMoneyPlacementSum, &QLineEdit::textChanged, this, &TMoneyPlacementPage::CheckMoneyPlacementFields);
    connect(btnMoneyPlacement, &QPushButton::clicked, this, &TMoneyPlacementPage::btnMoneyPlacementClick);
    // Runs once so the button starts disabled: no cash box, no operation and an empty sum.
    CheckMoneyPlacementFields();
}

void TMoneyPlacementPage::buildControls() {
    QWidget* content = formContent();
    QVBoxLayout* form = this->form();

    form->addWidget(cashops::namedCaption(
        u"lbMoneyPlacementType"_s, [] { return tr("Тип операции"); }, true, content));
    // The group makes the two radio buttons exclusive and lets CheckMoneyPlacementFields ask
    // whether either one is checked. Neither is checked at first.
    m_operations = new QButtonGroup(this);
    rbMoneyPlacementDeposit = new QRadioButton(content);
    rbMoneyPlacementDeposit->setObjectName(u"rbMoneyPlacementDeposit"_s);
    rbMoneyPlacementWithDrawal = new QRadioButton(content);
    rbMoneyPlacementWithDrawal->setObjectName(u"rbMoneyPlacementWithDrawal"_s);
    for (QRadioButton* button : {rbMoneyPlacementDeposit, rbMoneyPlacementWithDrawal}) {
        m_operations->addButton(button);
        form->addWidget(button);
    }

    form->addSpacing(8);
    btnHelpMoneyPlacementSum = vantorix::createHelpButton(
        content, [] { return tr("Сумма"); },
        [] { return tr("Укажите сумму операции или позиции. Введите точное значение"); },
        u"btnHelpMoneyPlacementSum"_s);
    form->addWidget(cashops::namedCaption(
        u"lbMoneyPlacementSum"_s, [] { return tr("Сумма"); }, true, content, btnHelpMoneyPlacementSum));
    edMoneyPlacementSum = new QLineEdit(content);
    vantorix::kit::setUpAmountEdit(edMoneyPlacementSum, u"edMoneyPlacementSum"_s, u"btnMoneyPlacementSumClear"_s,
                                   [] { return tr("Сумма"); });
    form->addWidget(edMoneyPlacementSum);

    // The PIN of the operation comes from the connection; the group stays on the page, hidden.
    gplMoneyPlacement = new QWidget(content);
    gplMoneyPlacement->setObjectName(u"gplMoneyPlacement"_s);
    auto* pinGrid = new QGridLayout(gplMoneyPlacement);
    pinGrid->setContentsMargins(0, 0, 0, 0);
    btnHelpMoneyPlacementPin = vantorix::createHelpButton(
        gplMoneyPlacement, [] { return tr("ПИН-код"); }, cashops::pinHelpText, u"btnHelpMoneyPlacementPin"_s);
    pinGrid->addWidget(
        cashops::namedCaption(
            u"lbMoneyPlacementPin"_s, [] { return tr("ПИН-код"); }, false, gplMoneyPlacement, btnHelpMoneyPlacementPin),
        0, 0);
    edMoneyPlacementPin_ = cashops::pinEdit(u"edMoneyPlacementPin_"_s, gplMoneyPlacement);
    pinGrid->addWidget(edMoneyPlacementPin_, 1, 0);
    // The hidden edit is not read: placementRequest takes the PIN from the session's settings.
    gplMoneyPlacement->hide();
    form->addWidget(gplMoneyPlacement);

    // Called after every field is in place, so the button ends up below the PIN group.
    finishForm();

    vantorix::retranslate(this, [this] {
        rbMoneyPlacementDeposit->setText(tr("Внесение наличных"));
        rbMoneyPlacementWithDrawal->setText(tr("Изъятие наличных"));
        for (QRadioButton* button : {rbMoneyPlacementDeposit, rbMoneyPlacementWithDrawal})
            button->setAccessibleName(tr("Тип операции: %1").arg(button->text()));
        btnMoneyPlacement->setText(tr("Подтвердить"));
        btnMoneyPlacement->setAccessibleName(tr("Подтвердить внесение или изъятие"));
    });
}

void TMoneyPlacementPage::CheckMoneyPlacementFields() {
    // Only requires the sum to be non-empty. Its value is parsed later, in placementRequest.
    btnMoneyPlacement->setEnabled(cbMoneyPlacementCashBoxList->currentIndex() >= 0 &&
                                  m_operations->checkedButton() != nullptr && !edMoneyPlacementSum->text().isEmpty());
}

TSimpleMoneyPlacementRequest TMoneyPlacementPage::placementRequest() const {
    TSimpleMoneyPlacementRequest request;
    request.kkm_ofd_id = chosenCashBox();
    request.pin = session().settings()->PinCode();
    // The button is disabled unless one radio is checked, so "not withdrawal" here means deposit.
    request.operation = rbMoneyPlacementWithDrawal->isChecked() ? MONEY_PLACEMENT_WITHDRAWAL : MONEY_PLACEMENT_DEPOSIT;
    // Not a number ("." alone, two points) goes as 0: the cash core's answer decides.
    request.sum = vantorix::Money::parseOrZero(edMoneyPlacementSum->text()).toDouble();
    return request;
}

void TMoneyPlacementPage::btnMoneyPlacementClick() {
    // Built once, so the reading, the send and any resolution all use the same inputs, even if the
    // page is edited while the calls run.
    const TSimpleMoneyPlacementRequest request = placementRequest();
    // The drawer's cash as it is before the placement: what a lost answer is measured against. A reading that met
    // silence does not hold the placement up; one that failed with a dialog does.
    askCashBox(
        request.kkm_ofd_id,
        [this, request](const TKKMObject* kkm) {
            // A null box means the reading no longer found the cash box. The placement still goes
            // out, with no "before" value to compare a lost answer against.
            sendPlacement(request, kkm ? std::optional(vantorix::Money::fromDouble(kkm->cash_sum)) : std::nullopt);
        },
        [this, request](const vantorix::ServiceReply& reply) {
            if (reply.response.Status_Code != 0 && vantorix::calls::outcomeUnknown(reply))
                sendPlacement(request, std::nullopt);
        });
}

void TMoneyPlacementPage::sendPlacement(const TSimpleMoneyPlacementRequest& request,
                                        std::optional<vantorix::Money> cashBefore) {
    // Copied out so the success lambda captures just the operation number.
    const int operation = request.operation;
    // The key is looked up from the request without a key, and the placement is then sent with
    // that key.
    const QString key = m_key.keyFor(vantorix::calls::moneyPlacement(request));
    vantorix::callService(
        session(), this, vantorix::calls::moneyPlacement(request, key),
        [this, operation](const vantorix::ServiceReply& reply) {
            // Done: confirming again is a new placement.
            m_key.forget();
            // Records the answered document as a money placement of this operation, together with
            // the page's cash box list.
            vantorix::kit::keepDocument(
                session(), this, reply,
                {.operation = vantorix::journal::Source::MoneyPlacement, .placement = operation}, cashBoxList());
            placementAnswered(reply, operation);
        },
        [this, request, cashBefore](const vantorix::ServiceReply& reply) {
            // Only an unknown outcome gets a follow-up reading. Any other failure ends here.
            if (vantorix::calls::outcomeUnknown(reply))
                resolvePlacement(request, cashBefore);
        });
}

void TMoneyPlacementPage::resolvePlacement(const TSimpleMoneyPlacementRequest& request,
                                           std::optional<vantorix::Money> cashBefore) {
    askCashBox(request.kkm_ofd_id, [this, request, cashBefore](const TKKMObject* kkm) {
        const QString title = tr("Наличные в кассе");
        // The cash box has vanished from the list, so there is nothing to compare.
        if (!kkm) {
            ShowDialog(this, title,
                       lostAnswerText() + u"\n"_s +
                           tr("Касса больше не значится в списке кассового ядра: проведена ли операция, неизвестно."));
            return;
        }
        const vantorix::Money now = vantorix::Money::fromDouble(kkm->cash_sum);
        // There was no reading before the send, so only the current cash can be shown, with no
        // verdict.
        if (!cashBefore) {
            ShowDialog(this, title, lostAnswerText() + u"\n"_s + tr("Сейчас в кассе: %s."),
                       {vantorix::kit::shownAmount(now)}, 0);
            return;
        }
        // The drawer counts whole tiyn: the placement moves it by its sum rounded so.
        const vantorix::Money sum = vantorix::Money::fromUnits(
            vantorix::divideRoundingAwayFromZero(vantorix::Money::fromDouble(request.sum).units(), 100) * 100);
        const vantorix::Money moved = now - *cashBefore;
        // Withdrawals are expected to lower the cash. For example: before 1000.00, a withdrawal of
        // 200.00, now 800.00 gives moved −200.00, which equals expected.
        const vantorix::Money expected = request.operation == MONEY_PLACEMENT_WITHDRAWAL ? -sum : sum;
        // A zero sum is kept out of "done", because its expected change of zero would match a
        // drawer that did not move. Such a case falls to "not done" instead. Any difference other
        // than the expected one or zero gets the "check the cash box" verdict.
        const QString verdict =
            moved == expected && sum != vantorix::Money()
                ? tr("Операция проведена: повторное нажатие «Подтвердить» не проведёт её второй раз.")
            : moved == vantorix::Money() ? tr("Операция не проведена: её можно провести ещё раз.")
                                         : tr("Наличные изменились не на сумму операции: проверьте кассу.");
        ShowDialog(this, title, lostAnswerText() + u"\n"_s + tr("Было: %s, сейчас: %s.") + u"\n"_s + verdict,
                   {vantorix::kit::shownAmount(*cashBefore), vantorix::kit::shownAmount(now)}, 0);
    });
}

void TMoneyPlacementPage::placementAnswered(const vantorix::ServiceReply& reply, int operation) {
    const auto answer =
        std::make_shared<const vantorix::calls::MoneyPlacementAnswer>(vantorix::calls::decodeMoneyPlacement(reply));
    // The folder is read here, so the worker lambda captures a string and never touches the
    // session.
    const QString folder = session().scratchFolder();
    issueDocument(
        [answer, operation, folder](QStringList& texts) {
            TdmReport report(folder);
            // The document follows the operation chosen on the page, not the one the answer's body names.
            const QString file = report.BuildMoneyPlacementReport(
                answer->document, answer->response.reg_info.value_or(TRegInfo{}), operation);
            for (const auto& placed : report.texts())
                texts.append(placed.text);
            return vantorix::RenderedDocument{file, report.image(), {}, report.pdfWriter()};
        },
        QString(), tr("Не удалось построить документ внесения или изъятия") + u": %s"_s);
}

vantorix::kit::PageEntry TMoneyPlacementPage::pageEntry() {
    return {.id = vantorix::kit::PageId::MoneyPlacement,
            .name = QT_TRANSLATE_NOOP("NavigationMenu", "Внесение / Изъятие"),
            .objectName = "tiMoneyPlacement",
            .icon = {"M7 4v14M3 14l4 4 4-4M17 20V6M13 10l4-4 4 4", "M3 14l4 4 4-4zM13 10l4-4 4 4z"},
            .place = vantorix::kit::NavPlace::Main,
            .offer = {.operationsPage = true},
            .create = [](const vantorix::Session& session, QWidget* stack) -> QWidget* {
                // The page is created as a child of the navigation stack.
                return new TMoneyPlacementPage(session, stack);
            },
            .chosen = [](QWidget* page, bool) { static_cast<TMoneyPlacementPage*>(page)->RefreshKKMList(); }};
}
