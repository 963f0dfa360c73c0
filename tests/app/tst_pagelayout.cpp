// Every page and window of the cash box and operator parts fits its window at 800x600 and 1280x800: nothing lies
// outside its visible area, nothing scrolls sideways, a page scrolls only when its content is taller than the
// window, and the dialogs are no larger than the main window. Runs the real shell on the simulator, once in Russian
// and once in Kazakh, whose words are often longer; the test command runs it again at a device pixel ratio of 2
// (QT_SCALE_FACTOR=2), where text is measured and drawn at device pixels and may need more room.
#include "app/mainwindow.h"
#include "app/pageregistry.h"
#include "app/shellglobals.h"
#include "base/common/fonts.h"
#include "base/documents/dmreport.h"
#include "base/journal/journal.h"
#include "base/journal/journalservice.h"
#include "base/model/jsonmapper.h"
#include "base/settings/settings.h"
#include "documents/docsupport.h"
#include "gui/kit/keepdocument.h"
#include "gui/kit/picklist.h"
#include "gui/kit/showdocument.h"
#include "gui/pages/receipts/ticketpage.h"
#include "gui/pages/receipts/ticketrow.h"
#include "gui/toolkit/dialoglayout.h"
#include "gui/toolkit/stylebook.h"
#include "gui/toolkit/translation.h"
#include "gui/toolkit/waitlayout.h"
#include "gui/viewer/fmdocumentimage.h"
#include "gui/viewer/renderjob.h"
#include "support/layoutcheck.h"
#include "support/simprocess.h"
#include "support/widgetkit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using vantorix::test::SimProcess;

// Checks one interface language per instance. Each instance owns its own simulator, temporary
// shell folder and main window, all created in initTestCase and released in cleanupTestCase.
class PageLayoutTest : public QObject {
    Q_OBJECT

public:
    explicit PageLayoutTest(QString language) : m_language(std::move(language)) {}

private:
    const QString m_language;
    SimProcess m_sim;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TfmMain> m_window;

    // Looks the child up by object name anywhere below the main window and warns when it is
    // missing. Callers that dereference the result still crash on a wrong name, but the warning
    // names the widget first.
    template <class T> T* child(const QString& name) const {
        T* widget = m_window->findChild<T*>(name);
        if (!widget)
            qWarning("no child %s", qPrintable(name));
        return widget;
    }
    bool busy() const { return vantorix::test::busy(m_window.get()); }

    // Each step returns false after recording why; the test stops there with VANTORIX_STEP.
    [[nodiscard]] bool idle() {
        return VANTORIX_CHECK(QTest::qWaitFor([this] { return !busy(); }), "still busy");
    }
    // By the entry's number, which is the same in every language.
    [[nodiscard]] bool clickEntry(int id) {
        // Clicks the centre of the entry's visual rectangle in its list's viewport, so the switch
        // goes through the same mouse handling a user triggers, then waits until the window is no
        // longer busy.
        QListWidgetItem* item = m_window->navigationItem(id);
        if (!VANTORIX_CHECK(item, qPrintable(u"no navigation entry %1"_s.arg(id))))
            return false;
        QListWidget* list = item->listWidget();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        return idle();
    }
    [[nodiscard]] bool clickRow(const QString& listName, int row) {
        return vantorix::test::clickRow(child<QListView>(listName), row) && idle();
    }
    [[nodiscard]] bool click(const QString& name) {
        auto* button = child<QPushButton>(name);
        // A hidden button counts as a failure rather than a silent click, since a click on a
        // hidden widget would prove nothing about the page.
        if (!VANTORIX_CHECK(button && button->isVisible(), qPrintable(name + u" is not shown"_s)))
            return false;
        QTest::mouseClick(button, Qt::LeftButton);
        return idle();
    }
    [[nodiscard]] bool closeDialogIfShown() {
        // Short-circuits: with no dialog open this is true at once. Otherwise it presses the
        // dialog's first button and reports whether that worked.
        return !vantorix::test::dialogShown(m_window.get()) || vantorix::test::pressDialogButton(m_window.get(), 0);
    }

    // The faults of `window` once its layouts have settled: lists filled by a call that has just ended grow their
    // form on the next layout pass, which a busy machine may run a little later.
    QStringList settledFaults(QWidget* window) {
        QStringList faults;
        // The wait's own result is dropped on purpose: the last collected faults are what the
        // caller judges. On a timeout, which is five seconds by default in QTest, the faults from
        // the final attempt are returned. Posting layout requests on each round forces pending
        // layout passes to run before measuring.
        static_cast<void>(QTest::qWaitFor([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            faults = vantorix::test::layoutFaults(window) + vantorix::test::clippedTexts(window);
            return faults.isEmpty();
        }));
        return faults;
    }
    // The window at both sizes, with what it shows now; `what` names the state in the failure.
    [[nodiscard]] bool checkBothSizes(const QString& what) {
        // The sizes run small first, so the window is left at 1280x800 after every call. Later
        // code that reads m_window->size(), such as the popup grab in cashOperationPages, sees the
        // larger size.
        for (const QSize size : {QSize(800, 600), QSize(1280, 800)}) {
            m_window->resize(size);
            // The window manager may refuse or delay a resize, so the check waits for the size to
            // take effect. Otherwise the faults would describe the old size.
            if (!VANTORIX_CHECK(QTest::qWaitFor([&] { return m_window->size() == size; }), "the window keeps its size"))
                return false;
            const QStringList faults = settledFaults(m_window.get());
            if (!VANTORIX_CHECK(
                    faults.isEmpty(),
                    qPrintable(u"%1 (%2) at %3x%4:\n"_s.arg(what, m_language).arg(size.width()).arg(size.height()) +
                               faults.join(u'\n'))))
                return false;
            // Pictures are taken only after the faults came out empty, so a failing state leaves
            // no picture for that size.
            grabTo(what, size);
        }
        return true;
    }
    [[nodiscard]] bool checkDialog(QDialog* dialog, const QString& what) {
        // The dialog must both exist and be visible with no busy indicator before it is measured.
        // A dialog still loading could report a size it will not keep.
        if (!VANTORIX_CHECK(dialog, qPrintable(what + u" is not open"_s)) ||
            !VANTORIX_CHECK(QTest::qWaitFor([&] { return dialog->isVisible() && !vantorix::test::busy(dialog); }),
                            qPrintable(what + u" is not shown"_s)))
            return false;
        for (const QSize size : {QSize(800, 600), QSize(1280, 800)}) {
            m_window->resize(size);
            // Flushes pending layout requests so the dialog's size reflects the new window size
            // before the bound is compared.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            if (!VANTORIX_CHECK(dialog->width() <= size.width() && dialog->height() <= size.height(),
                                qPrintable(u"%1 is %2x%3"_s.arg(what).arg(dialog->width()).arg(dialog->height()))))
                return false;
            const QStringList faults = settledFaults(dialog);
            if (!VANTORIX_CHECK(faults.isEmpty(),
                                qPrintable(what + u" ("_s + m_language + u"):\n"_s + faults.join(u'\n'))))
                return false;
            grabTo(what, size, dialog);
        }
        return true;
    }
    // Pictures for a person to look at, when the environment asks for them.
    void grabTo(const QString& what, QSize size, QWidget* widget = nullptr) {
        const QString folder = qEnvironmentVariable("VANTORIX_GRAB_DIR");
        if (folder.isEmpty())
            return;
        QWidget* target = widget ? widget : m_window.get();
        // With VANTORIX_GRAB_DIR set to /tmp/g, state "ticket", language "kk" and size 800x600,
        // the picture is saved as /tmp/g/ticket-kk-800x600.png.
        target->grab().save(u"%1/%2-%3-%4x%5.png"_s.arg(folder, what, m_language).arg(size.width()).arg(size.height()));
    }
    QScrollBar* pageScrollBar(const QString& scrollName) const {
        auto* scroll = child<QScrollArea>(scrollName);
        // Returns null when the scroll area is missing, after child has already warned about it.
        return scroll ? scroll->verticalScrollBar() : nullptr;
    }

private slots:
    void initTestCase() {
        // Fonts and style are set up before the window is created, so every measurement below uses
        // the design fonts and not the platform defaults.
        vantorix::registerDesignFonts();
        vantorix::applyStyleBook();
        QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
        m_dir = std::make_unique<QTemporaryDir>();
        vantorix::initShell(m_dir->path());
        m_window = std::make_unique<TfmMain>();
        // The language is switched after the window exists but before it is shown, so the first
        // exposed frame already carries this run's texts.
        QVERIFY(vantorix::setInterfaceLanguage(m_language));
        // The cash operation pages are offered only on request.
        Settings->setShowOperationsPages(true);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        // Points the connection form at the local simulator on its own port and uses the
        // simulator's admin PIN. The later pages load real data through this connection.
        child<QComboBox>(u"cbHTTPScheme"_s)->setCurrentText(u"http://"_s);
        child<QLineEdit>(u"edVantorixHost"_s)->setText(u"127.0.0.1"_s);
        child<QLineEdit>(u"edVantorixPort"_s)->setText(QString::number(m_sim.port()));
        child<QLineEdit>(u"edAccessPin"_s)->setText(QString::fromLatin1(SimProcess::kAdminPin));
        VANTORIX_STEP(click(u"btnCheckConnectionToVantorix"_s));
        // A result dialog from the connection check would cover every page checked after it, so it
        // is dismissed here.
        VANTORIX_STEP(closeDialogIfShown());
    }
    void cleanupTestCase() {
        // The window goes before the shell is shut down, since it was built on the shell set up in
        // initTestCase.
        m_window.reset();
        // Leaves the interface language at "ru" whatever language this instance ran in.
        vantorix::setInterfaceLanguage(u"ru"_s);
        vantorix::shutdownShell();
    }

    void connectionAndAbout() {
        VANTORIX_STEP(clickEntry(1));
        VANTORIX_STEP(checkBothSizes(u"connection"_s));
        VANTORIX_STEP(clickEntry(8));
        VANTORIX_STEP(checkBothSizes(u"about"_s));
        VANTORIX_STEP(clickEntry(10));
        VANTORIX_STEP(checkBothSizes(u"language"_s));
    }

    // Every page the registry holds, as first shown: a page added there is covered without a case of its own.
    void everyRegisteredPage() {
        for (const vantorix::kit::PageEntry& entry : vantorix::pageRegistry()) {
            // Entries with no page factory, or not offered to the current operator, have nothing
            // to open and are skipped.
            if (!entry.create || !entry.offeredTo(CurrentOperator, true))
                continue;
            VANTORIX_STEP(clickEntry(static_cast<int>(entry.id)));
            // Confirms the navigation actually landed on the entry's page. Without this, a
            // mismatched entry would have its layout checked on whatever page happened to be
            // current.
            QCOMPARE(child<QStackedWidget>(u"tcMain"_s)->currentWidget()->objectName(),
                     QString::fromLatin1(entry.objectName));
            VANTORIX_STEP(checkBothSizes(QString::fromLatin1(entry.objectName)));
            VANTORIX_STEP(closeDialogIfShown());
        }
    }

    void cashBoxPage() {
        VANTORIX_STEP(clickEntry(2));
        VANTORIX_STEP(checkBothSizes(u"cashbox-list"_s));
        // Three rows fit: the page does not scroll.
        QCOMPARE(pageScrollBar(u"CashBoxScrollBox"_s)->maximum(), 0);
        // A search text that matches no cash box, so the page shows its empty result state. The
        // clear afterwards restores the full list before row 0 is clicked.
        child<QLineEdit>(u"sbCashBoxList"_s)->setText(u"нет такой кассы"_s);
        VANTORIX_STEP(checkBothSizes(u"cashbox-notfound"_s));
        QCOMPARE(pageScrollBar(u"CashBoxScrollBox"_s)->maximum(), 0);
        child<QLineEdit>(u"sbCashBoxList"_s)->clear();

        // Opening a row shows the info tab, which the next comparison confirms before its layout
        // is checked.
        VANTORIX_STEP(clickRow(u"lbxCashBoxList"_s, 0));
        QCOMPARE(child<QStackedWidget>(u"tcCashBox"_s)->currentWidget()->objectName(), u"tiCashBoxInfo"_s);
        VANTORIX_STEP(checkBothSizes(u"cashbox-info"_s));
        VANTORIX_STEP(click(u"btnCashBoxSettings"_s));
        QCOMPARE(child<QStackedWidget>(u"tcCashBox"_s)->currentWidget()->objectName(), u"tiCashBoxSettings"_s);
        // Focus on an edit must not scroll the page sideways.
        child<QLineEdit>(u"edKKMName"_s)->setFocus();
        VANTORIX_STEP(checkBothSizes(u"cashbox-settings"_s));
        // Two steps back return from settings through info to the list. The scroll bar is then
        // checked again, so leaving the deeper tabs must not leave the list page taller than
        // before.
        m_window->btnNavBarBackClick();
        m_window->btnNavBarBackClick();
        QCOMPARE(pageScrollBar(u"CashBoxScrollBox"_s)->maximum(), 0);
    }

    void operatorPage() {
        VANTORIX_STEP(clickEntry(3));
        VANTORIX_STEP(checkBothSizes(u"operators-list"_s));
        // The second row, so the operator list needs at least two operators from the simulator.
        VANTORIX_STEP(clickRow(u"lbxOperatorList"_s, 1));
        VANTORIX_STEP(checkBothSizes(u"operators-info"_s));
        VANTORIX_STEP(click(u"btnOperatorSettings"_s));
        VANTORIX_STEP(checkBothSizes(u"operators-settings"_s));
        m_window->btnNavBarBackClick();
        m_window->btnNavBarBackClick();
        VANTORIX_STEP(checkBothSizes(u"operators-list-again"_s));
    }

    void cashOperationPages() {
        VANTORIX_STEP(clickEntry(5));
        auto* placementList = child<vantorix::kit::PickList>(u"cbMoneyPlacementCashBoxList"_s);
        QVERIFY(placementList && placementList->count() > 0);
        QCOMPARE(placementList->currentIndex(), -1); // the page switch refills the list with nothing chosen
        VANTORIX_STEP(checkBothSizes(u"money-placement-empty"_s));
        // Filling every field, with a withdrawal and a fractional amount, tests the widest state
        // of the form after its empty state.
        placementList->setCurrentIndex(0);
        child<QRadioButton>(u"rbMoneyPlacementWithDrawal"_s)->setChecked(true);
        child<QLineEdit>(u"edMoneyPlacementSum"_s)->setText(u"1500.5"_s);
        VANTORIX_STEP(checkBothSizes(u"money-placement-filled"_s));
        // The open list covers the closed box; its rows fit inside the window.
        placementList->showPopup();
        VANTORIX_STEP(checkBothSizes(u"money-placement-open"_s));
        // The popup is its own top-level window, so it is grabbed through view()->window(). After
        // checkBothSizes the size used in the file name is 1280x800.
        grabTo(u"money-placement-list"_s, m_window->size(), placementList->view()->window());
        placementList->hidePopup();

        VANTORIX_STEP(clickEntry(4));
        auto* reportList = child<vantorix::kit::PickList>(u"cbReportCashBoxList"_s);
        QVERIFY(reportList && reportList->count() > 0);
        QCOMPARE(reportList->currentIndex(), -1);
        reportList->setCurrentIndex(0);
        child<QRadioButton>(u"rbReportTypeZ"_s)->setChecked(true);
        VANTORIX_STEP(checkBothSizes(u"reports"_s));
        // The Z confirmation over the page.
        QTest::mouseClick(child<QPushButton>(u"btnBuildReport"_s), Qt::LeftButton);
        QVERIFY(vantorix::test::dialogShown(m_window.get()));
        VANTORIX_STEP(checkBothSizes(u"reports-close-shift"_s));
        // The first button of the confirmation; the wait that follows covers any work it starts.
        VANTORIX_STEP(vantorix::test::pressDialogButton(m_window.get(), 0));
        QTRY_VERIFY(!busy());

        // Only confirms the receipt page built its cash box list. Its layout is checked in
        // receiptPage.
        VANTORIX_STEP(clickEntry(6));
        QVERIFY(child<vantorix::kit::PickList>(u"cbTicketCashBoxList"_s));
    }

    // The journal with rows in it: long cash box names and the widest amounts still fit the columns.
    void journalPage() {
        {
            // The journal is written in its own scope so this handle is closed before the shell's
            // page reads the same file. open reports an error as text, with an empty string on
            // success.
            vantorix::journal::Journal journal;
            QCOMPARE(journal.open(vantorix::shellJournal()->path()), QString());
            std::vector<vantorix::journal::Record> records(30);
            for (size_t i = 0; i < records.size(); ++i) {
                vantorix::journal::Row& row = records[i].row;
                // The rows cycle through the kinds and four operations, so every kind shows up
                // among the 30 rows.
                row.kind = vantorix::journal::Kind(int(i % vantorix::journal::kKindCount));
                row.operation = int(i % 4);
                row.cashBoxName = u"Касса торгового зала номер %1 у главного входа"_s.arg(i);
                // Only odd rows get a fiscal number. For example, i = 3 gives "2000000003" and i =
                // 2 gives an empty one, so rows with and without the column both appear.
                row.fiscalNumber = i % 2 ? u"%1"_s.arg(2000000000 + i) : QString();
                row.shiftNumber = 14;
                row.documentNumber = int(i);
                // The same eleven-digit total on every row gives the widest amount the columns
                // must hold.
                row.total = 99999999999;
                // Rows are one minute apart from 09:00, so i = 5 is issued at 09:05.
                row.issuedAt = QDateTime(QDate(2026, 12, 13), QTime(9, 0)).addSecs(qint64(i) * 60);
                records[i].answer = "{}";
            }
            QVERIFY(journal.append(std::span(records)));
        }
        VANTORIX_STEP(clickEntry(11));
        auto* list = child<QAbstractItemView>(u"lbxJournal"_s);
        // Waits until the page has loaded all 30 rows, since loading may finish after the click
        // returns.
        QTRY_COMPARE(list->model()->rowCount(), 30);
        list->setCurrentIndex(list->model()->index(0, 0));
        VANTORIX_STEP(checkBothSizes(u"journal-rows"_s));
    }

    // A sale with a return against it: the sale chosen says what came back; "Оформить возврат" fills the receipt
    // page through the shell.
    void journalReturn() {
        {
            TSimpleTicketRequest request;
            request.operation = OPERATION_SELL;
            for (const auto& [name, quantity] :
                 {std::pair{u"Сыр твёрдый выдержанный, нарезка в вакуумной упаковке"_s, 2.5},
                  std::pair{u"Хлеб"_s, 3.0}}) {
                TSimpleItem item;
                item.type = ITEM_TYPE_COMMODITY;
                item.commodity.name = name;
                item.commodity.measure_unit_code = u"796"_s;
                item.commodity.quantity = quantity;
                item.commodity.price = 12345678.9;
                // The line sum is quantity times price, for example 2.5 × 12345678.9 = 30864197.25
                // for the first good.
                item.commodity.sum = quantity * item.commodity.price;
                request.items.append(item);
            }
            request.payments = {TSimplePayment{PAYMENT_CASH, 99999999.99}};
            vantorix::journal::Record sale;
            sale.row.kind = vantorix::journal::Kind::Receipt;
            sale.row.operation = OPERATION_SELL;
            sale.row.cashBoxId = 100101;
            sale.row.fiscalNumber = u"3000000001"_s;
            sale.row.total = 9999999999;
            sale.row.issuedAt = QDateTime(QDate(2026, 12, 13), QTime(10, 0));
            sale.answer = "{}";
            sale.request = vantorix::json::write(request);
            // The refund is a copy of the sale with the return operation, a fiscal number of its
            // own, and the sale's fiscal number as the one it returns.
            vantorix::journal::Record refund = sale;
            refund.row.operation = OPERATION_SELL_RETURN;
            refund.row.fiscalNumber = u"3000000002"_s;
            refund.row.originalFiscalNumber = sale.row.fiscalNumber;
            vantorix::journal::Journal journal;
            QCOMPARE(journal.open(vantorix::shellJournal()->path()), QString());
            std::vector<vantorix::journal::Record> records{sale, refund};
            QVERIFY(journal.append(std::span(records)));
        }
        VANTORIX_STEP(clickEntry(11));
        auto* list = child<QAbstractItemView>(u"lbxJournal"_s);
        // 32 counts the 30 rows journalPage wrote earlier in the same run plus these two, so this
        // case depends on journalPage having run first.
        QTRY_COMPARE(list->model()->rowCount(), 32);
        list->setCurrentIndex(list->model()->index(1, 0));
        // The returned label only appears once the page has matched the chosen row with its
        // return, which may happen after selection. The wait keeps the layout check from running
        // before the label takes its room.
        QTRY_VERIFY(child<QLabel>(u"lbJournalReturned"_s)->isVisible());
        VANTORIX_STEP(checkBothSizes(u"journal-returned"_s));

        VANTORIX_STEP(click(u"btnJournalReturn"_s));
        auto* page = child<TTicketPage>(u"tiTicket"_s);
        // The receipt page is ready once it points at the sale's fiscal number, has chosen a cash
        // box and the shell is idle. Each of these may arrive separately.
        QTRY_VERIFY(page && page->isVisible() && page->returnOf() == u"3000000001"_s &&
                    page->cbTicketCashBoxList->currentIndex() >= 0 && !busy());
        VANTORIX_STEP(checkBothSizes(u"ticket-return"_s));
        // Empties the ticket so receiptPage starts from a receipt with no positions.
        page->ClearTicket();
    }

    void receiptPage() {
        VANTORIX_STEP(clickEntry(6));
        VANTORIX_STEP(checkBothSizes(u"ticket"_s));
        VANTORIX_STEP(click(u"btnAddItem"_s));
        // The editor dialog is a child of the main window, so findChild reaches it by name.
        auto* editor = m_window->findChild<QDialog*>(u"TfmAddTicketPosition"_s);
        VANTORIX_STEP(checkDialog(editor, u"position-editor"_s));
        editor->reject();

        // Rows with every line in use and wide amounts: each row lies inside the list, and no amount, caption or
        // button of a row is cut (a long goods name ends with "…" on purpose).
        auto* page = child<TTicketPage>(u"tiTicket"_s);
        QVERIFY(page);
        TSimpleItem wide;
        wide.type = ITEM_TYPE_COMMODITY;
        wide.commodity.name = u"Сыр твёрдый выдержанный, нарезка в вакуумной упаковке, высший сорт"_s;
        wide.commodity.measure_unit_code = u"116"_s;
        wide.commodity.price = 12345678.9;
        wide.commodity.quantity = 999.125;
        wide.commodity.sum = 12334888151.5;
        wide.commodity.taxes = {TSimpleTax{101, 12, 1321595159.09, true}};
        wide.discount = {u"Скидка на позицию"_s, 1234567.89, {}, {}};
        TSimpleItem small;
        small.type = ITEM_TYPE_COMMODITY;
        small.commodity.name = u"Хлеб"_s;
        small.commodity.measure_unit_code = u"796"_s;
        small.commodity.price = small.commodity.sum = 300;
        small.commodity.quantity = 1;
        small.markup = {u"Наценка на позицию"_s, 20, {}, {}};
        page->appendPosition(wide);
        page->appendPosition(small);
        VANTORIX_STEP(checkBothSizes(u"ticket-positions"_s));
        // The rows are checked on their own at both sizes: clippedTexts here looks only inside the
        // position list, and each row must be exactly as wide as the list. A row wider than the
        // list would hide part of it behind the list's edge.
        for (const QSize size : {QSize(800, 600), QSize(1280, 800)}) {
            m_window->resize(size);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            const QStringList cut = vantorix::test::clippedTexts(page->lbxTicketsList);
            QVERIFY2(
                cut.isEmpty(),
                qPrintable(u"position rows (%1) at %2x%3:\n"_s.arg(m_language).arg(size.width()).arg(size.height()) +
                           cut.join(u'\n')));
            for (int i = 0; i < page->lbxTicketsList->count(); ++i)
                QCOMPARE(page->lbxTicketsList->row(i)->width(), page->lbxTicketsList->width());
        }
        page->ClearTicket();
    }

    // The document viewer on a receipt, as the receipt page opens it.
    void documentViewer() {
        VANTORIX_STEP(clickEntry(6));
        // Builds a real receipt image from the fixture response. The request's ticket is taken
        // from the response body, as BuildTicket needs both.
        const vantorix::json::Json data = vantorix::test::documentFixture("ticket_response.json");
        const auto response = vantorix::json::decode<TExtendedTicketResponse>(data);
        TRequest request;
        request.command = COMMAND_TICKET;
        vantorix::json::fromJson(response.body, request.ticket);
        TdmReport report(m_dir->path());
        vantorix::RenderedDocument document;
        document.fileName = report.BuildTicket(response, request, *response.reg_info, response.vat_certificate, {}, {});
        document.image = report.image();
        // Held in a QPointer, which becomes null once the viewer is destroyed. This lets the test
        // wait below for the close to finish.
        QPointer<TfmDocumentImage> viewer = vantorix::kit::showDocument(
            vantorix::shellSession(), child<QWidget>(u"tiTicket"_s), [] { return u"Чек"_s; }, document, QString());
        VANTORIX_STEP(checkDialog(viewer, u"viewer"_s));
        viewer->close();
        QTRY_VERIFY(!viewer);
    }

    void addCashBoxWindows() {
        VANTORIX_STEP(clickEntry(2));
        auto* add = child<QComboBox>(u"cbCashBoxAddPageHeader"_s);
        // Emitting activated with index 1 stands in for a user's choice of the header list's
        // second item, which opens the add window.
        emit add->activated(1);
        auto* existing = m_window->findChild<QDialog*>(u"fmAddCashBox"_s);
        VANTORIX_STEP(checkDialog(existing, u"add-cashbox"_s));
        existing->reject();
        // Waits until the dialog is gone, so the next findChild by name cannot return this one.
        QTRY_VERIFY(!m_window->findChild<QDialog*>(u"fmAddCashBox"_s));

        emit add->activated(0);
        auto* select = m_window->findChild<QDialog*>(u"fmSelectOFD"_s);
        VANTORIX_STEP(checkDialog(select, u"select-ofd"_s));
        auto* ofd = select->findChild<QComboBox*>(u"cbOfdList"_s);
        QTRY_VERIFY(ofd->count() > 0);
        ofd->setCurrentIndex(0);
        // Opened from the small choice window, the serial number window still shows all of its fields at once,
        // whichever size the main window has: its scroll area has nothing to scroll.
        for (const QSize size : {QSize(800, 600), QSize(1280, 800)}) {
            m_window->resize(size);
            // The vendor-id window is reopened at each size because its size is taken when it
            // opens, from the main window's size at that moment.
            QTest::mouseClick(select->findChild<QPushButton*>(u"btnGetVendorID"_s), Qt::LeftButton);
            auto* serial = m_window->findChild<QDialog*>(u"fmGetVendorID"_s);
            VANTORIX_STEP(checkDialog(serial, u"vendor-id"_s));
            // Waits for the serial number to arrive, since the filled label may change the form's
            // height.
            QTRY_VERIFY(!serial->findChild<QLabel*>(u"lbVendorID"_s)->text().isEmpty());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            auto* scroll = serial->findChild<QScrollArea*>(u"FormScrollBox"_s);
            QVERIFY(scroll);
            QVERIFY2(scroll->verticalScrollBar()->maximum() == 0,
                     qPrintable(u"vendor-id (%1) opened at %2x%3 scrolls by %4 px"_s.arg(m_language)
                                    .arg(size.width())
                                    .arg(size.height())
                                    .arg(scroll->verticalScrollBar()->maximum())));
            serial->reject();
            // Waits until the window is destroyed before the next round, so findChild then finds
            // the newly opened one.
            QTRY_VERIFY(!m_window->findChild<QDialog*>(u"fmGetVendorID"_s));
        }
        select->reject();
    }

    void addOperatorWindow() {
        VANTORIX_STEP(clickEntry(3));
        // A push button despite its name: click looks it up as a QPushButton.
        VANTORIX_STEP(click(u"cbOperatorAddPageHeader"_s));
        auto* form = m_window->findChild<QDialog*>(u"fmAddUser"_s);
        VANTORIX_STEP(checkDialog(form, u"add-operator"_s));
        // The button that finishes the form is in sight.
        auto* save = form->findChild<QPushButton*>(u"btnSaveOperator"_s);
        QVERIFY(save->isVisible());
        // Maps the button's top-left corner into the form and requires the whole button rectangle
        // to lie inside the form, so it is not cut off below a scroll.
        QVERIFY(form->rect().contains(QRect(save->mapTo(form, QPoint(0, 0)), save->size())));
        form->reject();
    }
};

// Both languages in one run, each with its own simulator and window.
int main(int argc, char* argv[]) {
    QTEST_MAIN_SETUP()
    QTEST_SET_MAIN_SOURCE_PATH
    int failures = 0;
    // A fresh test object per language runs the whole case list again, each with its own
    // simulator, folder and window.
    for (const QString& language : {u"ru"_s, u"kk"_s}) {
        PageLayoutTest test(language);
        // The exit code is the sum of both runs' failure counts, so it is zero only when both
        // languages pass.
        failures += QTest::qExec(&test, argc, argv);
    }
    return failures;
}
#include "tst_pagelayout.moc"
