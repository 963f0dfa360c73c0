#include "gui/pages/cashops/moneyplacementpage.h"

#include "base/documents/dmreport.h"
#include "base/model/operationrecords.h"
#include "base/money/money.h"
#include "base/service/operationcalls.h"
#include "base/settings/settings.h"
#include "gui/kit/formframe.h"
#include "gui/kit/picklist.h"
#include "gui/kit/cashboxpicker.h"
#include "gui/pages/cashops/cashopsparts.h"
#include "gui/kit/formrows.h"
#include "gui/toolkit/servicecall.h"
#include "gui/toolkit/shellcontext.h"
#include "gui/toolkit/stylebook.h"
#include "gui/toolkit/translation.h"
#include "gui/toolkit/widgethelpers.h"
#include "gui/viewer/fmdocumentimage.h"
#include "gui/viewer/renderjob.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;
namespace cashops = vantorix::cashops;

TMoneyPlacementPage::TMoneyPlacementPage(QWidget* parent) : QWidget(parent) {
    setObjectName(u"tiMoneyPlacement"_s);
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
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    QLabel* title = nullptr;
    outer->addWidget(vantorix::createPageHeading([] { return tr("Внесение/Изъятие"); }, this, &title));
    title->setObjectName(u"lbMoneyPlacementTabHeader"_s);

    const vantorix::kit::PageForm pageForm = vantorix::kit::buildPageForm(this, outer, u"MoneyPlacement"_s);
    QWidget* content = pageForm.contentWidget;
    QVBoxLayout* form = pageForm.content;

    cbMoneyPlacementCashBoxList = new vantorix::kit::PickList(content);
    vantorix::kit::setUpPickList(
        cbMoneyPlacementCashBoxList, u"cbMoneyPlacementCashBoxList"_s, [] { return tr("Выберите кассу"); },
        [] { return tr("Касса"); });
    form->addWidget(cashops::namedCaption(
        u"lbMoneyPlacementCashBoxList"_s, [] { return tr("Касса"); }, true, content));
    form->addWidget(cbMoneyPlacementCashBoxList);

    form->addSpacing(8);
    form->addWidget(cashops::separatorLine(u"Line11"_s, content));
    form->addSpacing(8);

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

    form->addSpacing(12);
    btnMoneyPlacement = new QPushButton(content);
    btnMoneyPlacement->setObjectName(u"btnMoneyPlacement"_s);
    btnMoneyPlacement->setMinimumHeight(40);
    vantorix::setStyleLookup(btnMoneyPlacement, u"ButtonstylePrimary"_s);
    form->addWidget(btnMoneyPlacement);
    form->addStretch();

    vantorix::retranslate(this, [this] {
        rbMoneyPlacementDeposit->setText(tr("Внесение наличных"));
        rbMoneyPlacementWithDrawal->setText(tr("Изъятие наличных"));
        for (QRadioButton* button : {rbMoneyPlacementDeposit, rbMoneyPlacementWithDrawal})
            button->setAccessibleName(tr("Тип операции: %1").arg(button->text()));
        btnMoneyPlacement->setText(tr("Подтвердить"));
        btnMoneyPlacement->setAccessibleName(tr("Подтвердить внесение или изъятие"));
    });
}

void TMoneyPlacementPage::RefreshKKMList() {
    ::RefreshKKMList(cbMoneyPlacementCashBoxList, 0);
}

void TMoneyPlacementPage::CheckMoneyPlacementFields() {
    btnMoneyPlacement->setEnabled(cbMoneyPlacementCashBoxList->currentIndex() >= 0 &&
                                  m_operations->checkedButton() != nullptr && !edMoneyPlacementSum->text().isEmpty());
}

TSimpleMoneyPlacementRequest TMoneyPlacementPage::placementRequest() const {
    TSimpleMoneyPlacementRequest request;
    request.kkm_ofd_id = cbMoneyPlacementCashBoxList->currentData(vantorix::cashbox::OfdIdRole).toUInt();
    request.pin = vantorix::shellSettings()->PinCode();
    request.operation = rbMoneyPlacementWithDrawal->isChecked() ? MONEY_PLACEMENT_WITHDRAWAL : MONEY_PLACEMENT_DEPOSIT;
    // Not a number ("." alone, two points) goes as 0: the cash core's answer decides.
    request.sum = vantorix::Money::parseOrZero(edMoneyPlacementSum->text()).toDouble();
    return request;
}

void TMoneyPlacementPage::btnMoneyPlacementClick() {
    const TSimpleMoneyPlacementRequest request = placementRequest();
    const int operation = request.operation;
    vantorix::callService(
        this, vantorix::calls::moneyPlacement(request),
        [this, operation](const vantorix::ServiceReply& reply) { placementAnswered(reply, operation); });
}

void TMoneyPlacementPage::placementAnswered(const vantorix::ServiceReply& reply, int operation) {
    const auto answer =
        std::make_shared<const vantorix::calls::MoneyPlacementAnswer>(vantorix::calls::decodeMoneyPlacement(reply));
    const QString folder = vantorix::scratchFolder();
    auto texts = std::make_shared<QStringList>();
    vantorix::renderDocument(
        this,
        [answer, operation, folder, texts] {
            TdmReport report(folder);
            // The document follows the operation chosen on the page, not the one the answer's body names.
            const QString file = report.BuildMoneyPlacementReport(
                answer->document, answer->response.reg_info.value_or(TRegInfo{}), operation);
            for (const auto& placed : report.texts())
                texts->append(placed.text);
            return vantorix::RenderedDocument{file, report.image(), {}, report.pdfWriter()};
        },
        [this, texts](const vantorix::RenderedDocument& document) {
            m_documentTexts = *texts;
            cashops::showDocument(this, QString(), document, m_viewer,
                                  tr("Не удалось построить документ внесения или изъятия"));
            if (document.error.isEmpty())
                emit documentShown();
        });
}

TfmDocumentImage* TMoneyPlacementPage::documentViewer() const {
    return m_viewer;
}
