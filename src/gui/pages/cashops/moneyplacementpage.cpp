#include "gui/pages/cashops/moneyplacementpage.h"

#include "base/documents/dmreport.h"
#include "base/model/operationrecords.h"
#include "base/money/money.h"
#include "base/service/operationcalls.h"
#include "base/settings/settings.h"
#include "gui/kit/formrows.h"
#include "gui/kit/keepdocument.h"
#include "gui/kit/picklist.h"
#include "gui/pages/cashops/cashopsparts.h"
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
    cbMoneyPlacementCashBoxList = cashBoxList();
    btnMoneyPlacement = primaryButton();
    buildControls();
    connect(cbMoneyPlacementCashBoxList, &QComboBox::currentIndexChanged, this,
            &TMoneyPlacementPage::CheckMoneyPlacementFields);
    for (QRadioButton* button : {rbMoneyPlacementDeposit, rbMoneyPlacementWithDrawal})
        connect(button, &QRadioButton::toggled, this, &TMoneyPlacementPage::CheckMoneyPlacementFields);
    connect(edMoneyPlacementSum, &QLineEdit::textChanged, this, &TMoneyPlacementPage::CheckMoneyPlacementFields);
    connect(btnMoneyPlacement, &QPushButton::clicked, this, &TMoneyPlacementPage::btnMoneyPlacementClick);
    CheckMoneyPlacementFields();
}

void TMoneyPlacementPage::buildControls() {
    QWidget* content = formContent();
    QVBoxLayout* form = this->form();

    form->addWidget(cashops::namedCaption(
        u"lbMoneyPlacementType"_s, [] { return tr("Тип операции"); }, true, content));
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
    gplMoneyPlacement->hide();
    form->addWidget(gplMoneyPlacement);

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
    btnMoneyPlacement->setEnabled(cbMoneyPlacementCashBoxList->currentIndex() >= 0 &&
                                  m_operations->checkedButton() != nullptr && !edMoneyPlacementSum->text().isEmpty());
}

TSimpleMoneyPlacementRequest TMoneyPlacementPage::placementRequest() const {
    TSimpleMoneyPlacementRequest request;
    request.kkm_ofd_id = chosenCashBox();
    request.pin = session().settings()->PinCode();
    request.operation = rbMoneyPlacementWithDrawal->isChecked() ? MONEY_PLACEMENT_WITHDRAWAL : MONEY_PLACEMENT_DEPOSIT;
    // Not a number ("." alone, two points) goes as 0: the cash core's answer decides.
    request.sum = vantorix::Money::parseOrZero(edMoneyPlacementSum->text()).toDouble();
    return request;
}

void TMoneyPlacementPage::btnMoneyPlacementClick() {
    const TSimpleMoneyPlacementRequest request = placementRequest();
    const int operation = request.operation;
    vantorix::callService(session(), this, vantorix::calls::moneyPlacement(request),
                          [this, operation](const vantorix::ServiceReply& reply) {
                              vantorix::kit::keepDocument(
                                  session(), this, reply,
                                  {.operation = vantorix::journal::Source::MoneyPlacement, .placement = operation},
                                  cashBoxList());
                              placementAnswered(reply, operation);
                          });
}

void TMoneyPlacementPage::placementAnswered(const vantorix::ServiceReply& reply, int operation) {
    const auto answer =
        std::make_shared<const vantorix::calls::MoneyPlacementAnswer>(vantorix::calls::decodeMoneyPlacement(reply));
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
                return new TMoneyPlacementPage(session, stack);
            },
            .chosen = [](QWidget* page, bool) { static_cast<TMoneyPlacementPage*>(page)->RefreshKKMList(); }};
}
