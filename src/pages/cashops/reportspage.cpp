/*
 * The cash box reports page. The user picks a cash box and one of four report types, and the build
 * button stays enabled only while both are chosen. A click turns the choices into a request and
 * shows the wait indicator. A Z report first needs confirmation in a dialog, because it closes the
 * shift. The answer is decoded and handed to renderDocument, which builds the document in a job; a
 * completion then shows it in the viewer and emits documentShown when there was no error.
 */
#include "pages/cashops/reportspage.h"

#include "app/settings/settings.h"
#include "app/shellglobals.h"
#include "documents/dmreport.h"
#include "documents/viewer/fmdocumentimage.h"
#include "documents/viewer/renderjob.h"
#include "model/operationrecords.h"
#include "pages/cashboxes/kkmpicker.h"
#include "pages/cashops/cashopsparts.h"
#include "service/operationcalls.h"
#include "ui/dialoglayout.h"
#include "ui/kit/picklist.h"
#include "ui/servicecall.h"
#include "ui/stylebook.h"
#include "ui/waitlayout.h"
#include "ui/widgethelpers.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;
namespace cashops = vantorix::cashops;

// Each input that affects the enabled state re-runs CheckReportFields, and the final call disables
// the button because nothing is chosen yet.
TReportsPage::TReportsPage(QWidget* parent) : QWidget(parent) {
    setObjectName(u"tiReports"_s);
    buildControls();
    connect(cbReportCashBoxList, &QComboBox::currentIndexChanged, this, &TReportsPage::CheckReportFields);
    // A change of choice toggles two buttons, so CheckReportFields runs twice; the second run
    // gives the same result.
    for (QRadioButton* button : {rbReportTypeOperators, rbReportTypeSections, rbReportTypeX, rbReportTypeZ})
        connect(button, &QRadioButton::toggled, this, &TReportsPage::CheckReportFields);
    connect(edReportUserCode, &QLineEdit::textChanged, this, &TReportsPage::CheckReportFields);
    connect(btnBuildReport, &QPushButton::clicked, this, &TReportsPage::btnBuildReportClick);
    CheckReportFields();
}

void TReportsPage::buildControls() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    QLabel* title = nullptr;
    // The heading helper hands back its title label through the out pointer, which is named right
    // after.
    outer->addWidget(vantorix::createPageHeading(u"Отчеты по кассе"_s, this, &title));
    title->setObjectName(u"lbReportTabHeader"_s);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(u"ReportScrollBox"_s);
    scroll->setWidgetResizable(true);
    // Horizontal scrolling is off and the content resizes with the area, so the form always
    // follows the page width.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll, 1);

    // The content widget has no parent until scroll->setWidget at the end of this method passes it
    // to the scroll area.
    auto* content = new QWidget;
    content->setObjectName(u"ReportContent"_s);
    vantorix::setStyleLookup(content, u"PageStyle"_s);
    auto* form = new QVBoxLayout(content);
    form->setContentsMargins(24, 16, 24, 24);
    form->setSpacing(6);

    cbReportCashBoxList = new vantorix::kit::PickList(content);
    vantorix::kit::setUpPickList(cbReportCashBoxList, u"cbReportCashBoxList"_s, u"Выберите кассу"_s, u"Касса"_s);
    form->addWidget(cashops::namedCaption(u"lbReportCashBoxList"_s, u"Касса"_s, false, content));
    form->addWidget(cbReportCashBoxList);

    form->addSpacing(8);
    form->addWidget(cashops::separatorLine(u"lineReportSeparator"_s, content));
    form->addSpacing(8);

    form->addWidget(cashops::namedCaption(u"lbReportType"_s, u"Тип отчета"_s, false, content));
    // The group makes the radio buttons exclusive; none of them starts checked, so checkedType()
    // starts as null.
    m_types = new QButtonGroup(this);
    // Each entry pairs a member pointer with its object name and text; the loop writes each new
    // button through that pointer.
    const struct {
        QRadioButton** button;
        QString name, text;
    } types[] = {{&rbReportTypeOperators, u"rbReportTypeOperators"_s, u"Отчет по кассирам"_s},
                 {&rbReportTypeSections, u"rbReportTypeSections"_s, u"Отчет по секциям"_s},
                 {&rbReportTypeX, u"rbReportTypeX"_s, u"X-отчет (промежуточный отчет)"_s},
                 {&rbReportTypeZ, u"rbReportTypeZ"_s, u"Z-отчет (закрытие смены)"_s}};
    for (const auto& t : types) {
        auto* button = new QRadioButton(t.text, content);
        button->setObjectName(t.name);
        button->setAccessibleName(u"Тип отчета: "_s + t.text);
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
    btnHelpReportUserCode->setAccessibleName(u"Справка: Код оператора"_s);
    vantorix::setStyleLookup(btnHelpReportUserCode, u"HelpButtonStyle"_s);
    grid->addWidget(
        cashops::namedCaption(u"lbReportUserCode"_s, u"Код оператора"_s, false, gplReport, btnHelpReportUserCode), 0,
        0);
    edReportUserCode = new QLineEdit(gplReport);
    edReportUserCode->setObjectName(u"edReportUserCode"_s);
    edReportUserCode->setPlaceholderText(u"0"_s);
    edReportUserCode->setAccessibleName(u"Код оператора"_s);
    vantorix::addClearAction(edReportUserCode, u"btnReportUserCodeClear"_s, u"Очистить: Код оператора"_s);
    grid->addWidget(edReportUserCode, 1, 0);
    // Built and named like the visible fields, but its whole group is hidden below.
    btnHelpReportPin =
        vantorix::createHelpButton(gplReport, u"ПИН-код"_s, cashops::pinHelpText(), u"btnHelpReportPin"_s);
    grid->addWidget(cashops::namedCaption(u"lbReportPin"_s, u"ПИН-код"_s, false, gplReport, btnHelpReportPin), 2, 0);
    edReportPin_ = cashops::pinEdit(u"edReportPin_"_s, gplReport);
    grid->addWidget(edReportPin_, 3, 0);
    // Hidden, so neither edit can be reached. CheckReportFields still runs on edits of the
    // operator code, although that field does not affect the result.
    gplReport->hide();
    form->addWidget(gplReport);

    form->addSpacing(12);
    btnBuildReport = new QPushButton(u"Сформировать отчет"_s, content);
    btnBuildReport->setObjectName(u"btnBuildReport"_s);
    btnBuildReport->setAccessibleName(u"Сформировать отчет"_s);
    btnBuildReport->setMinimumHeight(40);
    vantorix::setStyleLookup(btnBuildReport, u"ButtonstylePrimary"_s);
    form->addWidget(btnBuildReport);
    form->addStretch();

    scroll->setWidget(content);
}

void TReportsPage::RefreshKKMList() {
    ::RefreshKKMList(cbReportCashBoxList, 0);
}

void TReportsPage::CheckReportFields() {
    // Enabled only when a cash box is chosen (index 0 or above) and a report type is checked.
    btnBuildReport->setEnabled(cbReportCashBoxList->currentIndex() >= 0 && checkedType() != nullptr);
}

// Looked at in the order cashier, section, X, Z.
QRadioButton* TReportsPage::checkedType() const {
    // The group allows only one checked button, so the order only decides which one is found
    // first.
    for (QRadioButton* button : {rbReportTypeOperators, rbReportTypeSections, rbReportTypeX, rbReportTypeZ})
        if (button->isChecked())
            return button;
    return nullptr;
}

TSimpleReportRequest TReportsPage::reportRequest() const {
    TSimpleReportRequest request;
    // The cash box comes from the pick list's OfdIdRole data, and the PIN comes from the settings,
    // not from the hidden PIN field.
    request.kkm_ofd_id = cbReportCashBoxList->currentData(vantorix::cashbox::OfdIdRole).toUInt();
    request.pin = Settings->PinCode();
    request.is_printable = true;
    request.image_width = 0;
    const QRadioButton* checked = checkedType();
    // A null checked type would fall through to REPORT_Z; btnBuildReportClick returns before
    // building a request in that case.
    request.report_type = checked == rbReportTypeOperators  ? REPORT_OPERATORS
                          : checked == rbReportTypeSections ? REPORT_SECTIONS
                          : checked == rbReportTypeX        ? REPORT_X
                                                            : REPORT_Z;
    return request;
}

void TReportsPage::btnBuildReportClick() {
    const QRadioButton* checked = checkedType();
    // The button is disabled without a type, so this only guards direct calls.
    if (!checked)
        return;
    // The radio button's text later becomes the title of the document viewer.
    const QString caption = checked->text();
    const TSimpleReportRequest request = reportRequest();
    TWaitLayout* wait = vantorix::waitLayoutOf(this);
    // Shown before the Z confirmation as well, so the page stays covered while the dialog is open.
    wait->Show();
    if (request.report_type != REPORT_Z) {
        sendReport(request, caption);
        return;
    }
    // The Z report closes the shift: it goes only after "Закрыть". The indicator covers the page meanwhile.
    QPointer<TReportsPage> guard = this;
    ShowDialog(this, u"Закрыть смену"_s, u"Вы действительно хотите закрыть смену?"_s, 5,
               [guard, request, caption](int result) {
                   if (!guard)
                       return;
                   // Only result 1 sends the Z report. Any other answer hides the indicator and
                   // sends nothing.
                   if (result == 1)
                       guard->sendReport(request, caption);
                   else
                       vantorix::waitLayoutOf(guard)->Hide();
               });
}

void TReportsPage::sendReport(const TSimpleReportRequest& request, const QString& caption) {
    // The page is the call's context, and the completion captures the caption so the viewer can be
    // titled later.
    vantorix::callService(this, vantorix::calls::zxReport(request),
                          [this, caption](const vantorix::ServiceReply& reply) { reportAnswered(reply, caption); });
}

void TReportsPage::reportAnswered(const vantorix::ServiceReply& reply, const QString& caption) {
    std::shared_ptr<const vantorix::calls::ReportAnswer> answer;
    try {
        // decodeZXReport throws UnknownReportType for a type it cannot map. That case shows an
        // error naming the type number and returns without rendering. Other exceptions are not
        // caught here.
        answer = std::make_shared<const vantorix::calls::ReportAnswer>(vantorix::calls::decodeZXReport(reply));
    } catch (const vantorix::calls::UnknownReportType& unknown) {
        ShowDialog(this, vantorix::errorTitle(),
                   u"Кассовое ядро вернуло отчет неизвестного типа (%s). Документ не построен: такой отчет "
                   u"конфигуратор показать не может."_s,
                   {QString::number(unknown.type())}, 0);
        return;
    }
    // TmpPath is copied into a local so the job captures the folder by value.
    const QString folder = TmpPath;
    // The job and the completion share this list: the job fills it with the placed texts, and the
    // completion copies them into m_documentTexts.
    auto texts = std::make_shared<QStringList>();
    vantorix::renderDocument(
        this,
        [answer, folder, texts] {
            TdmReport report(folder);
            // An answer without registration data builds the document with a default TRegInfo.
            const TRegInfo regInfo = answer->response.reg_info.value_or(TRegInfo{});
            // The answer's own type decides the document, whatever was asked for.
            const int type = answer->response.report_type;
            // Types whose value does not exceed REPORT_X go to BuildZXReport, and every other type
            // goes to BuildCustomReport with the type passed along.
            const QString file = type <= REPORT_X ? report.BuildZXReport(answer->report, type, regInfo)
                                                  : report.BuildCustomReport(answer->report, regInfo, type);
            for (const auto& placed : report.texts())
                texts->append(placed.text);
            return vantorix::RenderedDocument{file, report.image(), {}, report.pdfWriter()};
        },
        [this, caption, texts](const vantorix::RenderedDocument& document) {
            // Stored before showDocument, so the texts already match the new document when
            // documentShown is emitted.
            m_documentTexts = *texts;
            cashops::showDocument(this, caption, document, m_viewer, u"Не удалось построить документ отчета"_s);
            // documentShown is emitted only when the render reported no error.
            if (document.error.isEmpty())
                emit documentShown();
        });
}

TfmDocumentImage* TReportsPage::documentViewer() const {
    return m_viewer;
}
