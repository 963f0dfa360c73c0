/*
 * Builds the frame the cash operation pages share, and the calls they share. The constructor lays
 * out the heading, then a form with the cash box pick list and a separator, and creates the
 * primary button without placing it. The derived page adds its fields through form() and then
 * calls finishForm. issueDocument paints the operation's document on a worker and shows it,
 * remembering the viewer and the texts. askCashBox reads the cash box list again to find one cash
 * box by ofd_id.
 */
#include "gui/pages/cashops/cashoperationpage.h"

#include "base/model/kkmobject.h"
#include "base/service/cashcorecalls.h"
#include "gui/kit/cashboxpicker.h"
#include "gui/kit/formframe.h"
#include "gui/kit/picklist.h"
#include "gui/kit/showdocument.h"
#include "gui/pages/cashops/cashopsparts.h"
#include "gui/toolkit/servicecall.h"
#include "gui/toolkit/stylebook.h"
#include "gui/toolkit/widgethelpers.h"
#include "gui/viewer/fmdocumentimage.h"
#include "gui/viewer/renderjob.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace vantorix::cashops {

namespace {

// Uses the "CashOperations" context, the same one QT_TRANSLATE_NOOP marks the texts with, so the
// runtime lookup finds what lupdate collected.
QString translated(const char* text) {
    return QCoreApplication::translate("CashOperations", text);
}

} // namespace

CashOperationPage::CashOperationPage(const Session& session, const CashOperationNames& names, TextFn title,
                                     QWidget* parent)
    : QWidget(parent), m_session(session) {
    setObjectName(names.page);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    QLabel* heading = nullptr;
    // createPageHeading hands back its label through the out-pointer. The label can only be named
    // once it exists.
    outer->addWidget(createPageHeading(std::move(title), this, &heading));
    heading->setObjectName(names.title);

    const kit::PageForm pageForm = kit::buildPageForm(this, outer, names.form);
    m_content = pageForm.contentWidget;
    m_form = pageForm.content;

    m_cashBoxList = new kit::PickList(m_content);
    kit::setUpPickList(
        m_cashBoxList, names.cashBoxList,
        [] { return translated(QT_TRANSLATE_NOOP("CashOperations", "Выберите кассу")); },
        [] { return translated(QT_TRANSLATE_NOOP("CashOperations", "Касса")); });
    m_form->addWidget(namedCaption(
        names.cashBoxCaption, [] { return translated(QT_TRANSLATE_NOOP("CashOperations", "Касса")); },
        names.cashBoxRequired, m_content));
    m_form->addWidget(m_cashBoxList);

    m_form->addSpacing(8);
    m_form->addWidget(separatorLine(names.separator, m_content));
    m_form->addSpacing(8);

    // The button is created here but added to the layout only in finishForm, so it lands below the
    // derived page's fields.
    m_button = new QPushButton(m_content);
    m_button->setObjectName(names.button);
    m_button->setMinimumHeight(40);
    setStyleLookup(m_button, u"ButtonstylePrimary"_s);
}

void CashOperationPage::finishForm() {
    m_form->addSpacing(12);
    m_form->addWidget(m_button);
    m_form->addStretch();
}

void CashOperationPage::RefreshKKMList() {
    ::RefreshKKMList(m_session, m_cashBoxList, 0);
}

// With nothing chosen, currentData is an invalid QVariant, and toUInt turns it into 0, the "none"
// value.
quint32 CashOperationPage::chosenCashBox() const {
    return m_cashBoxList->currentData(cashbox::OfdIdRole).toUInt();
}

TfmDocumentImage* CashOperationPage::documentViewer() const {
    return m_viewer;
}

void CashOperationPage::issueDocument(Painter paint, const QString& caption, const QString& failure) {
    // One shared list: the paint job fills it on the worker, and the completion copies it
    // afterwards, because both lambdas hold the same pointer.
    auto texts = std::make_shared<QStringList>();
    renderDocument(
        this, [paint = std::move(paint), texts] { return paint(*texts); },
        [this, texts, caption, failure](const RenderedDocument& document) {
            m_documentTexts = *texts;
            if (auto* viewer = kit::showDocument(
                    m_session, this, [caption] { return caption; }, document, failure)) {
                // m_viewer is a QPointer, so documentViewer gives null once that viewer is
                // destroyed. A failed showDocument leaves the previous value in place.
                m_viewer = viewer;
                emit documentShown();
            }
        });
}

void CashOperationPage::askCashBox(quint32 ofdId, CashBoxNow done, std::function<void(const ServiceReply&)> failed) {
    callService(
        m_session, this, calls::kkmList(),
        [ofdId, done = std::move(done)](const ServiceReply& reply) {
            const auto boxes = calls::decodeKKMList(reply);
            const auto found =
                std::find_if(boxes.begin(), boxes.end(), [ofdId](const auto& kkm) { return kkm->ofd_id == ofdId; });
            // Hands over the first cash box with the matching ofd_id, or null when none has it.
            done(found == boxes.end() ? nullptr : found->get());
        },
        std::move(failed));
}

QString CashOperationPage::lostAnswerText() {
    return translated(QT_TRANSLATE_NOOP("CashOperations", "Ответ кассового ядра не пришёл."));
}

} // namespace vantorix::cashops
