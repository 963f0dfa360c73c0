// What the money placement and report pages are alike in: a heading, the cash box pick list over a separator, the
// page's own fields, one primary button, and the document of the operation painted on a worker and shown in the
// viewer. Each page names the parts as its tests and screen readers know them.
//
//     TReportsPage::TReportsPage(const vantorix::Session& session, QWidget* parent)
//         : CashOperationPage(session, {.page = u"tiReports"_s, ...}, [] { return tr("Отчеты по кассе"); }, parent) {
//         form()->addWidget(...);    // the page's own fields, under the separator
//         finishForm();              // the primary button at the bottom
//     }
#pragma once

#include "gui/toolkit/translation.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QPushButton;
class QVBoxLayout;
class TfmDocumentImage;
class TKKMObject;

namespace vantorix {
class Session;
struct RenderedDocument;
struct ServiceReply;
} // namespace vantorix
namespace vantorix::kit {
class PickList;
}

namespace vantorix::cashops {

struct CashOperationNames {
    QString page;           // the page's objectName ("tiReports")
    QString title;          // the heading's label ("lbReportTabHeader")
    QString form;           // the form's scroll area and content (kit::buildPageForm)
    QString cashBoxList;    // the pick list ("cbReportCashBoxList")
    QString cashBoxCaption; // its caption's label ("lbReportCashBoxList")
    bool cashBoxRequired = false;
    QString separator; // the line under the pick list
    QString button;    // the primary button ("btnBuildReport")
};

class CashOperationPage : public QWidget {
    Q_OBJECT
public:
    // Refills the cash box pick list with nothing chosen.
    void RefreshKKMList();

    // The open document viewer (null when none) and every text of the last document shown, for tests.
    TfmDocumentImage* documentViewer() const;
    const QStringList& documentTexts() const { return m_documentTexts; }

signals:
    // The document of the operation is in the viewer.
    void documentShown();

protected:
    CashOperationPage(const Session& session, const CashOperationNames& names, TextFn title, QWidget* parent);

    const Session& session() const { return m_session; }
    QWidget* formContent() const { return m_content; }
    QVBoxLayout* form() const { return m_form; }
    kit::PickList* cashBoxList() const { return m_cashBoxList; }
    QPushButton* primaryButton() const { return m_button; }
    // The ofd_id of the chosen cash box; 0 for none.
    quint32 chosenCashBox() const;
    // Puts the primary button under the page's own fields; called once, when they are in place.
    void finishForm();

    // Paints the document on a worker (`paint` gets the list to put the document's texts in; no widgets there), then
    // shows it in a viewer titled `caption`, or says `failure` ("...: %s") with the reason.
    using Painter = std::function<RenderedDocument(QStringList& texts)>;
    void issueDocument(Painter paint, const QString& caption, const QString& failure);

    // Asks the cash core for its cash boxes (GetKKMList) and hands `done` the one with `ofdId` as it is now, or null
    // when the list no longer holds it. A failed or refused call is reported as any call is; then `failed`, if
    // given, runs instead of `done`.
    using CashBoxNow = std::function<void(const TKKMObject* kkm)>;
    void askCashBox(quint32 ofdId, CashBoxNow done, std::function<void(const ServiceReply&)> failed = {});
    // The first line of every dialog that resolves a lost answer.
    static QString lostAnswerText();

private:
    const Session& m_session;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_form = nullptr;
    kit::PickList* m_cashBoxList = nullptr;
    QPushButton* m_button = nullptr;
    QPointer<TfmDocumentImage> m_viewer;
    QStringList m_documentTexts;
};

} // namespace vantorix::cashops
