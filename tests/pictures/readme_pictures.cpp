// readme_pictures FOLDER: the README's pictures, taken from the program itself. It starts the simulator on fresh
// demo data, opens the configurator's window on the offscreen platform and does what the README tells a newcomer:
// connect as the administrator, open "Кассы", then issue a receipt on the demo's cash box with an open shift. It
// writes main-window.png (the window after connecting, on "Кассы") and receipt.png (the whole receipt, as the document
// viewer saves it). scripts/pictures.sh builds and runs it; the pictures are never edited by hand.
#include "app/applicationsetup.h"
#include "app/mainwindow.h"
#include "app/shellglobals.h"
#include "base/settings/settings.h"
#include "gui/kit/cashboxpicker.h"
#include "gui/pages/receipts/addticketpositionform.h"
#include "gui/pages/receipts/ticketpage.h"
#include "gui/toolkit/dialoglayout.h"
#include "gui/toolkit/translation.h"
#include "gui/toolkit/waitlayout.h"
#include "gui/viewer/fmdocumentimage.h"
#include "support/simprocess.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <functional>
#include <stdexcept>

using namespace Qt::StringLiterals;
using vantorix::test::SimProcess;

namespace {

// The size the README shows the window at: the smallest the window allows, so the picture stays small and every
// page is laid out for it.
constexpr QSize kWindowSize(800, 600);

[[noreturn]] void fail(const QString& what) {
    throw std::runtime_error(what.toStdString());
}

// Waits for `condition` (calls run against the simulator on a machine that may be busy).
void waitFor(const std::function<bool()>& condition, const QString& what) {
    if (!QTest::qWaitFor(condition, 30000))
        fail(u"timed out waiting for "_s + what);
}

template <class T> T* child(QWidget* window, const QString& name) {
    T* widget = window->findChild<T*>(name);
    if (!widget)
        fail(u"no widget "_s + name);
    return widget;
}

bool busy(QWidget* form) {
    TWaitLayout* indicator = vantorix::waitLayoutOf(form);
    return indicator && indicator->busy();
}

void click(QWidget* window, QPushButton* button) {
    if (!button->isVisible() || !button->isEnabled())
        fail(button->objectName() + u" cannot be clicked"_s);
    QTest::mouseClick(button, Qt::LeftButton);
    waitFor([window] { return !busy(window); }, u"the call of "_s + button->objectName());
}

void clickEntry(TfmMain& window, int id) {
    QListWidgetItem* item = window.navigationItem(id);
    if (!item)
        fail(u"the navigation bar offers no entry %1"_s.arg(id));
    QListWidget* list = item->listWidget();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    waitFor([&window] { return !busy(&window); }, u"entry %1"_s.arg(id));
}

// The overlay dialog shown over `form` now, if any, closed with its first button.
void closeDialog(QWidget* form) {
    TDialogLayout* dialog = vantorix::dialogLayoutOf(form);
    if (dialog && dialog->isVisible() && !dialog->buttons().isEmpty())
        QTest::mouseClick(dialog->buttons().first(), Qt::LeftButton);
}

// Title and text of the overlay dialog shown over `form` now; empty when none is.
QString dialogText(QWidget* form) {
    TDialogLayout* dialog = vantorix::dialogLayoutOf(form);
    if (!dialog || !dialog->isVisible())
        return {};
    QStringList texts;
    for (const char* name : {"DialogLayoutLabelTitle", "DialogLayoutLabelText"})
        if (auto* label = dialog->findChild<QLabel*>(QString::fromLatin1(name)))
            texts << label->text();
    return texts.join(u": "_s);
}

void save(QWidget* widget, const QDir& folder, const QString& name) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::processEvents();
    const QString file = folder.filePath(name);
    if (!widget->grab().save(file, "PNG", 0))
        fail(u"cannot write "_s + file);
    std::printf("%s\n", qPrintable(file));
}

void connectAsAdministrator(TfmMain& window, const SimProcess& sim) {
    child<QComboBox>(&window, u"cbHTTPScheme"_s)->setCurrentText(u"http://"_s);
    child<QLineEdit>(&window, u"edVantorixHost"_s)->setText(sim.host());
    child<QLineEdit>(&window, u"edVantorixPort"_s)->setText(QString::number(sim.port()));
    QTest::keyClicks(child<QLineEdit>(&window, u"edAccessPin"_s), QString::fromLatin1(SimProcess::kAdminPin));
    click(&window, child<QPushButton>(&window, u"btnCheckConnectionToVantorix"_s));
    if (!window.navigationItem(2))
        fail(u"the administrator's PIN did not offer \"Кассы\""_s);
    closeDialog(&window);
}

int indexOf(QComboBox* list, const QString& text) {
    const int index = list->findText(text, Qt::MatchContains);
    if (index < 0)
        fail(list->objectName() + u" has no entry \""_s + text + u'"');
    return index;
}

// One position through the position editor, as a user adds it.
void addPosition(TTicketPage* page, const QString& name, const QString& price, double quantity, int unit) {
    QTest::mouseClick(page->btnAddItem, Qt::LeftButton);
    TfmAddTicketPosition* editor = page->positionEditor();
    if (!editor)
        fail(u"the position editor did not open"_s);
    editor->edItemName->setText(name);
    editor->cbSectionCode->setCurrentIndex(0);
    QTest::keyClicks(editor->edPrice, price);
    editor->edQuantity->setValue(quantity);
    editor->cbMeasure->setCurrentIndex(unit);
    editor->cbTax->setCurrentIndex(indexOf(editor->cbTax, u"12%"_s));
    QTest::mouseClick(editor->btnAddTickect, Qt::LeftButton);
    waitFor([page] { return !page->positionEditor(); }, u"the position editor to close"_s);
}

TfmDocumentImage* issueReceipt(TfmMain& window) {
    clickEntry(window, 6);
    auto* page = qobject_cast<TTicketPage*>(window.page(u"tiTicket"_s));
    if (!page)
        fail(u"no receipt page"_s);
    waitFor([page] { return page->cbTicketCashBoxList->count() > 0; }, u"the cash box list"_s);
    page->cbTicketCashBoxList->setCurrentIndex(
        page->cbTicketCashBoxList->findData(100101u, vantorix::cashbox::OfdIdRole));
    page->cbOperationType->setCurrentIndex(indexOf(page->cbOperationType, u"Продажа"_s));
    addPosition(page, u"Молоко 3,2% 1 л"_s, u"520"_s, 2, 0);
    addPosition(page, u"Сахар-песок"_s, u"460"_s, 1.5, 1);
    QTest::keyClicks(page->edCash, u"2000"_s);
    click(&window, page->btnCompleteTIcket);
    if (!QTest::qWaitFor([page] { return page->documentViewer() && page->documentViewer()->isVisible(); }, 30000))
        fail(u"the receipt was not shown: "_s + dialogText(&window));
    // The viewer scales the document on a worker; the picture waits for it.
    TfmDocumentImage* viewer = page->documentViewer();
    auto* image = child<QLabel>(viewer, u"Image"_s);
    waitFor([image] { return !image->pixmap().isNull(); }, u"the receipt's picture in the viewer"_s);
    return viewer;
}

void takePictures(const QDir& folder) {
    SimProcess sim;
    if (!sim.start())
        fail(sim.errorString());
    QTemporaryDir programFolder;
    // The receipt page keeps a copy of the answer in the current folder; it belongs with the rest of this run.
    QDir::setCurrent(programFolder.path());
    vantorix::initShell(programFolder.path());
    vantorix::setUpApplicationLooks();
    vantorix::setInterfaceLanguage(u"ru"_s);
    // As scripts/run.sh has it: the receipt page is offered.
    Settings->setShowOperationsPages(true);
    {
        TfmMain window;
        vantorix::completeFontsAfterFirstPaint(&window);
        window.resize(kWindowSize);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            fail(u"the window was not shown"_s);
        connectAsAdministrator(window, sim);
        clickEntry(window, 2);
        auto* list = child<QAbstractItemView>(&window, u"lbxCashBoxList"_s);
        waitFor([list] { return list->model()->rowCount() > 0; }, u"the cash boxes"_s);
        save(&window, folder, u"main-window.png"_s);

        // The whole document, as the viewer's "Сохранить" writes it: the viewer itself shows only its top.
        TfmDocumentImage* viewer = issueReceipt(window);
        const QString receipt = folder.filePath(u"receipt.png"_s);
        if (!TfmDocumentImage::saveDocument(receipt, viewer->bitmap()))
            fail(u"cannot write "_s + receipt);
        std::printf("%s\n", qPrintable(receipt));
        viewer->close();
    }
    vantorix::shutdownShell();
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: readme_pictures FOLDER\n");
        return 2;
    }
    const QDir folder(QFileInfo(arguments.at(1)).absoluteFilePath());
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "readme_pictures: cannot make %s\n", qPrintable(folder.path()));
        return 1;
    }
    try {
        takePictures(folder);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "readme_pictures: %s\n", e.what());
        return 1;
    }
    return 0;
}
