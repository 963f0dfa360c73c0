/*
 * Builds the cash-box report page on top of CashOperationPage. The constructor fills the shared
 * form with a report-type radio group and a hidden operator/PIN group, then wires the controls to
 * CheckReportFields, which enables the build button only when a cash box and a type are chosen. A
 * click turns the checked button into a TSimpleReportRequest. Cashier, section and X reports go
 * straight to sendReport; a Z report goes only after a confirmation dialog. sendReport keeps one
 * idempotency key in m_key until a success, stores the answer in the journal and passes it to
 * reportAnswered, while a Z report with an unknown outcome goes to resolveZReport instead.
 */
#include "gui/pages/cashops/reportspage.h"

#include "base/documents/dmreport.h"
#include "base/model/kkmobject.h"
#include "base/model/operationrecords.h"
#include "base/service/operationcalls.h"
#include "base/settings/settings.h"
#include "gui/kit/keepdocument.h"
#include "gui/kit/picklist.h"
#include "gui/pages/cashops/cashopsparts.h"
#include "gui/toolkit/dialoglayout.h"
#include "gui/toolkit/servicecall.h"
#include "gui/toolkit/session.h"
#include "gui/toolkit/stylebook.h"
#include "gui/toolkit/translation.h"
#include "gui/toolkit/waitlayout.h"
#include "gui/toolkit/widgethelpers.h"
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

// The base creates the shared cash box list, separator and primary button under the object names
// given here, and this page only takes pointers to them afterwards. cashBoxRequired is false for
// this page.
TReportsPage::TReportsPage(const vantorix::Session& session, QWidget* parent)
    : CashOperationPage(
          session,
          {.page = u"tiReports"_s,
           .title = u"lbReportTabHeader"_s,
           .form = u"Report"_s,
           .cashBoxList = u"cbReportCashBoxList"_s,
           .cashBoxCaption = u"lbReportCashBoxList"_s,
           .cashBoxRequired = false,
           .separator = u"lineReportSeparator"_s,
           .button = u"btnBuildReport"_s},
          [] { return tr("Отчеты по кассе"); }, parent) {
    // The public pointers alias the base's widgets. btnBuildReport must be set before
    // buildControls, because buildControls retranslates its text.
    cbReportCashBoxList = cashBoxList();
    btnBuildReport = primaryButton();
    buildControls();
    connect(cbReportCashBoxList, &QComboBox::currentIndexChanged, this, &TReportsPage::CheckReportFields);
    for (QRadioButton* button : {rbReportTypeOperators, rbReportTypeSections, rbReportTypeX, rbReportTypeZ})
        connect(button, &QRadioButton::toggled, this, &TReportsPage::CheckReportFields);
    connect(edReportUserCode, &QLineEdit::textChanged, this, &TReportsPage::CheckReportFields);
    connect(btnBuildReport, &QPushButton::clicked, this, &TReportsPage::btnBuildReportClick);
    // No radio button is checked at first, so this first call leaves the build button disabled
    // until the user picks a type.
    CheckReportFields();
}

void TReportsPage::buildControls() {
    QWidget* content = formContent();
    QVBoxLayout* form = this->form();

    form->addWidget(cashops::namedCaption(
        u"lbReportType"_s, [] { return tr("Тип отчета"); }, false, content));
    // The group makes the four radio buttons exclusive. Because none starts checked, checkedType
    // returns null until the first pick.
    m_types = new QButtonGroup(this);
    // Each entry holds the address of a member pointer, so the loop both creates the button and
    // stores it in its rbReportType* field. The array order is the order of the buttons on the
    // form.
    const struct {
        QRadioButton** button;
        QString name;
        vantorix::TextFn text;
    } types[] = {{&rbReportTypeOperators, u"rbReportTypeOperators"_s, [] { return tr("Отчет по кассирам"); }},
                 {&rbReportTypeSections, u"rbReportTypeSections"_s, [] { return tr("Отчет по секциям"); }},
                 {&rbReportTypeX, u"rbReportTypeX"_s, [] { return tr("X-отчет (промежуточный отчет)"); }},
                 {&rbReportTypeZ, u"rbReportTypeZ"_s, [] { return tr("Z-отчет (закрытие смены)"); }}};
    for (const auto& t : types) {
        auto* button = new QRadioButton(content);
        button->setObjectName(t.name);
        // The accessible name is built from the text just set, so both follow the language. For
        // example, the X entry reads "Тип отчета: X-отчет (промежуточный отчет)".
        vantorix::retranslate(button, [button, text = t.text] {
            button->setText(text());
            button->setAccessibleName(tr("Тип отчета: %1").arg(button->text()));
        });
        m_types->addButton(button);
        form->addWidget(button);
        *t.button = button;
    }

    // The operator code is not sent and the PIN comes from the connection; the group stays on the page, hidden.
    gplReport = new QWidget(content);
    gplReport->setObjectName(u"gplReport"_s);
    auto* grid = new QGridLayout(gplReport);
    grid->setContentsMargins(0, 0, 0, 0);
    btnHelpReportUserCode = new QPushButton(u"?"_s, gplReport);
    btnHelpReportUserCode->setObjectName(u"btnHelpReportUserCode"_s);
    vantorix::retranslate(btnHelpReportUserCode,
                          [this] { btnHelpReportUserCode->setAccessibleName(tr("Справка: Код оператора")); });
    vantorix::setStyleLookup(btnHelpReportUserCode, u"HelpButtonStyle"_s);
    grid->addWidget(
        cashops::namedCaption(
            u"lbReportUserCode"_s, [] { return tr("Код оператора"); }, false, gplReport, btnHelpReportUserCode),
        0, 0);
    edReportUserCode = new QLineEdit(gplReport);
    edReportUserCode->setObjectName(u"edReportUserCode"_s);
    edReportUserCode->setPlaceholderText(u"0"_s);
    vantorix::retranslate(edReportUserCode, [this] { edReportUserCode->setAccessibleName(tr("Код оператора")); });
    vantorix::addClearAction(edReportUserCode, u"btnReportUserCodeClear"_s,
                             [] { return tr("Очистить: Код оператора"); });
    grid->addWidget(edReportUserCode, 1, 0);
    btnHelpReportPin = vantorix::createHelpButton(
        gplReport, [] { return tr("ПИН-код"); }, cashops::pinHelpText, u"btnHelpReportPin"_s);
    grid->addWidget(cashops::namedCaption(
                        u"lbReportPin"_s, [] { return tr("ПИН-код"); }, false, gplReport, btnHelpReportPin),
                    2, 0);
    // The PIN edit is built and placed like the other fields, but reportRequest reads the PIN from
    // the session settings, not from this edit.
    edReportPin_ = cashops::pinEdit(u"edReportPin_"_s, gplReport);
    grid->addWidget(edReportPin_, 3, 0);
    gplReport->hide();
    form->addWidget(gplReport);

    vantorix::retranslate(btnBuildReport, [this] {
        btnBuildReport->setText(tr("Сформировать отчет"));
        btnBuildReport->setAccessibleName(btnBuildReport->text());
    });
    finishForm();
}

void TReportsPage::CheckReportFields() {
    // currentIndex is -1 when the list is empty or nothing is chosen. An empty cash box list
    // therefore keeps the button disabled whatever type is checked.
    btnBuildReport->setEnabled(cbReportCashBoxList->currentIndex() >= 0 && checkedType() != nullptr);
}

// Looked at in the order cashier, section, X, Z.
QRadioButton* TReportsPage::checkedType() const {
    for (QRadioButton* button : {rbReportTypeOperators, rbReportTypeSections, rbReportTypeX, rbReportTypeZ})
        if (button->isChecked())
            return button;
    return nullptr;
}

TSimpleReportRequest TReportsPage::reportRequest() const {
    TSimpleReportRequest request;
    request.kkm_ofd_id = chosenCashBox();
    // The PIN comes from the session settings. Nothing typed on this page is part of the request.
    request.pin = session().settings()->PinCode();
    request.is_printable = true;
    request.image_width = 0;
    const QRadioButton* checked = checkedType();
    // btnBuildReportClick checks for a checked button before calling this, so a click never
    // reaches the chain's final Z fallback with nothing checked.
    request.report_type = checked == rbReportTypeOperators  ? REPORT_OPERATORS
                          : checked == rbReportTypeSections ? REPORT_SECTIONS
                          : checked == rbReportTypeX        ? REPORT_X
                                                            : REPORT_Z;
    return request;
}

void TReportsPage::btnBuildReportClick() {
    const QRadioButton* checked = checkedType();
    if (!checked)
        return;
    // The caption is the checked button's text at click time, in the current language. It later
    // titles the issued document.
    const QString caption = checked->text();
    const TSimpleReportRequest request = reportRequest();
    TWaitLayout* wait = vantorix::waitLayoutOf(this);
    // The wait indicator is shown before the Z confirmation as well, so the dialog's cancel branch
    // has to hide it again itself.
    wait->Show();
    if (request.report_type != REPORT_Z) {
        sendReport(request, caption);
        return;
    }
    // The Z report closes the shift: it goes only after "Закрыть". The indicator covers the page meanwhile.
    QPointer<TReportsPage> guard = this;
    // The guard makes the callback do nothing if the page was destroyed while the dialog was open.
    // Result 1 sends the report. Any other result, including closing the dialog, only hides the
    // indicator and sends nothing.
    ShowDialog(this, tr("Закрыть смену"), tr("Вы действительно хотите закрыть смену?"), 5,
               [guard, request, caption](int result) {
                   if (!guard)
                       return;
                   if (result == 1)
                       guard->sendReport(request, caption);
                   else
                       vantorix::waitLayoutOf(guard)->Hide();
               });
}

void TReportsPage::sendReport(const TSimpleReportRequest& request, const QString& caption) {
    // The call is built twice. The first build, without a key, lets m_key compare the request with
    // the previous one and return the key kept for it. The second build carries that key, so a
    // resent, unchanged request reaches the cash core with the same key.
    const QString key = m_key.keyFor(vantorix::calls::zxReport(request));
    vantorix::callService(
        session(), this, vantorix::calls::zxReport(request, key),
        [this, caption](const vantorix::ServiceReply& reply) {
            // Done: the next report is a new one.
            m_key.forget();
            // The answer is kept in the document journal, tagged as a report, before the document
            // is built. It is kept even when decoding or building fails afterwards.
            vantorix::kit::keepDocument(session(), this, reply, {.operation = vantorix::journal::Source::Report},
                                        cashBoxList());
            reportAnswered(reply, caption);
        },
        [this, request](const vantorix::ServiceReply& reply) {
            // Only a Z report with an unknown outcome gets a follow-up question here. On any
            // failure m_key is not cleared, so retrying the same request reuses its key.
            if (request.report_type == REPORT_Z && vantorix::calls::outcomeUnknown(reply))
                resolveZReport(request.kkm_ofd_id);
        });
}

void TReportsPage::resolveZReport(quint32 ofdId) {
    // askCashBox looks the box up again by its id, and a null answer means the cash core no longer
    // lists it. Each of the three dialogs starts with lostAnswerText and adds what the found state
    // means for sending the Z report again.
    askCashBox(ofdId, [this](const TKKMObject* kkm) {
        if (!kkm) {
            ShowDialog(this, tr("Z-отчет"),
                       lostAnswerText() + u"\n"_s +
                           tr("Касса больше не значится в списке кассового ядра: закрыта ли смена, неизвестно."));
        } else if (kkm->shift_state == ssClosed) {
            ShowDialog(this, tr("Смена закрыта"),
                       lostAnswerText() + u"\n"_s +
                           tr("Повторный Z-отчет не закроет ещё одну смену: он покажет отчет этой."));
        } else {
            ShowDialog(this, tr("Смена всё ещё открыта"),
                       lostAnswerText() + u"\n"_s + tr("Z-отчет не проведён: его можно сформировать ещё раз."));
        }
    });
}

void TReportsPage::reportAnswered(const vantorix::ServiceReply& reply, const QString& caption) {
    // The decoded answer lives in a shared_ptr to const, so the builder lambda handed to
    // issueDocument shares one decoded answer.
    std::shared_ptr<const vantorix::calls::ReportAnswer> answer;
    try {
        answer = std::make_shared<const vantorix::calls::ReportAnswer>(vantorix::calls::decodeZXReport(reply));
    } catch (const vantorix::calls::UnknownReportType& unknown) {
        ShowDialog(this, vantorix::errorTitle(),
                   tr("Кассовое ядро вернуло отчет неизвестного типа (%s). Документ не построен: такой отчет "
                      "конфигуратор показать не может."),
                   {QString::number(unknown.type())}, 0);
        return;
    }
    // The scratch folder is read on the page and captured by value, so the builder lambda uses
    // neither this nor the session.
    const QString folder = session().scratchFolder();
    issueDocument(
        [answer, folder](QStringList& texts) {
            TdmReport report(folder);
            // A missing reg_info gives a default-constructed TRegInfo, and the build goes on
            // without stopping.
            const TRegInfo regInfo = answer->response.reg_info.value_or(TRegInfo{});
            // The answer's own type decides the document, whatever was asked for.
            const int type = answer->response.report_type;
            // The type is compared by value with REPORT_X. Types not above it go to BuildZXReport,
            // and larger ones go to BuildCustomReport with the type passed last.
            const QString file = type <= REPORT_X ? report.BuildZXReport(answer->report, type, regInfo)
                                                  : report.BuildCustomReport(answer->report, regInfo, type);
            // texts is the builder's output list: every placed text of the report is appended in
            // the report's order.
            for (const auto& placed : report.texts())
                texts.append(placed.text);
            return vantorix::RenderedDocument{file, report.image(), {}, report.pdfWriter()};
        },
        caption, tr("Не удалось построить документ отчета") + u": %s"_s);
}

vantorix::kit::PageEntry TReportsPage::pageEntry() {
    return {.id = vantorix::kit::PageId::Reports,
            .name = QT_TRANSLATE_NOOP("NavigationMenu", "Отчеты по кассе"),
            .objectName = "tiReports",
            .icon = {"M6 3h9l4 4v14H6zM15 3v4h4M9 12h7M9 16h7", "M6 3h9l4 4v14H6z"},
            .place = vantorix::kit::NavPlace::Main,
            .offer = {.cashiers = false, .operationsPage = true},
            .create = [](const vantorix::Session& session, QWidget* stack) -> QWidget* {
                return new TReportsPage(session, stack);
            },
            .chosen = [](QWidget* page, bool) { static_cast<TReportsPage*>(page)->RefreshKKMList(); }};
}
