// Every page and window of the cash box and operator parts fits its window at 800x600 and 1280x800: nothing lies
// outside its visible area, nothing scrolls sideways, a page scrolls only when its content is taller than the
// window, and the dialogs are no larger than the main window. Runs the real shell on the simulator.
#include "app/mainwindow.h"
#include "app/settings/settings.h"
#include "app/shellglobals.h"
#include "core/fonts.h"
#include "support/layoutcheck.h"
#include "support/simprocess.h"
#include "support/widgetkit.h"
#include "ui/dialoglayout.h"
#include "ui/kit/picklist.h"
#include "ui/stylebook.h"
#include "ui/waitlayout.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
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

class PageLayoutTest : public QObject {
    Q_OBJECT

private:
    SimProcess m_sim;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TfmMain> m_window;

    template <class T> T* child(const QString& name) const {
        T* widget = m_window->findChild<T*>(name);
        if (!widget)
            qWarning("no child %s", qPrintable(name));
        return widget;
    }
    bool busy() const { return vantorix::test::busy(m_window.get()); }

    void clickEntry(const QString& text) {
        const bool found = vantorix::test::clickRowWithText(
            {child<QListWidget>(u"lbxNavBar"_s), child<QListWidget>(u"lbxNavBarFooter"_s)}, text);
        QVERIFY2(found, qPrintable(u"no navigation entry "_s + text));
        QTRY_VERIFY(!busy());
    }
    void clickRow(const QString& listName, int row) {
        vantorix::test::clickRow(child<QListView>(listName), row);
        QTRY_VERIFY(!busy());
    }
    void click(const QString& name) {
        auto* button = child<QPushButton>(name);
        QVERIFY(button && button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY(!busy());
    }
    void closeDialogIfShown() {
        if (vantorix::test::dialogShown(m_window.get()))
            vantorix::test::pressDialogButton(m_window.get(), 0);
    }

    // The window at both sizes, with what it shows now; `what` names the state in the failure.
    void checkBothSizes(const QString& what) {
        for (const QSize size : {QSize(800, 600), QSize(1280, 800)}) {
            m_window->resize(size);
            QTRY_COMPARE(m_window->size(), size);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            const QStringList faults = vantorix::test::layoutFaults(m_window.get());
            QVERIFY2(faults.isEmpty(), qPrintable(u"%1 at %2x%3:\n"_s.arg(what).arg(size.width()).arg(size.height()) +
                                                  faults.join(u'\n')));
            grabTo(what, size);
        }
    }
    void checkDialog(QDialog* dialog, const QString& what) {
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->isVisible());
        QTRY_VERIFY(!vantorix::test::busy(dialog));
        for (const QSize size : {QSize(800, 600), QSize(1280, 800)}) {
            m_window->resize(size);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QVERIFY2(dialog->width() <= size.width() && dialog->height() <= size.height(),
                     qPrintable(u"%1 is %2x%3"_s.arg(what).arg(dialog->width()).arg(dialog->height())));
            const QStringList faults = vantorix::test::layoutFaults(dialog);
            QVERIFY2(faults.isEmpty(), qPrintable(what + u":\n"_s + faults.join(u'\n')));
            grabTo(what, size, dialog);
        }
    }
    // Pictures for a person to look at, when the environment asks for them.
    void grabTo(const QString& what, QSize size, QWidget* widget = nullptr) {
        const QString folder = qEnvironmentVariable("VANTORIX_GRAB_DIR");
        if (folder.isEmpty())
            return;
        QWidget* target = widget ? widget : m_window.get();
        target->grab().save(u"%1/%2-%3x%4.png"_s.arg(folder, what).arg(size.width()).arg(size.height()));
    }
    QScrollBar* pageScrollBar(const QString& scrollName) const {
        auto* scroll = child<QScrollArea>(scrollName);
        return scroll ? scroll->verticalScrollBar() : nullptr;
    }

private slots:
    void initTestCase() {
        vantorix::registerDesignFonts();
        vantorix::applyStyleBook();
        QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
        m_dir = std::make_unique<QTemporaryDir>();
        vantorix::initShell(m_dir->path());
        m_window = std::make_unique<TfmMain>();
        // The cash operation pages are offered only on request.
        Settings->setShowOperationsPages(true);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        child<QComboBox>(u"cbHTTPScheme"_s)->setCurrentText(u"http://"_s);
        child<QLineEdit>(u"edVantorixHost"_s)->setText(u"127.0.0.1"_s);
        child<QLineEdit>(u"edVantorixPort"_s)->setText(QString::number(m_sim.port()));
        child<QLineEdit>(u"edAccessPin"_s)->setText(QString::fromLatin1(SimProcess::kAdminPin));
        click(u"btnCheckConnectionToVantorix"_s);
        closeDialogIfShown();
    }
    void cleanupTestCase() {
        m_window.reset();
        vantorix::shutdownShell();
    }

    void connectionAndAbout() {
        clickEntry(u"Подключение"_s);
        checkBothSizes(u"connection"_s);
        clickEntry(u"О приложении"_s);
        checkBothSizes(u"about"_s);
    }

    void cashBoxPage() {
        clickEntry(u"Кассы"_s);
        checkBothSizes(u"cashbox-list"_s);
        // Three rows fit: the page does not scroll.
        QCOMPARE(pageScrollBar(u"CashBoxScrollBox"_s)->maximum(), 0);
        child<QLineEdit>(u"sbCashBoxList"_s)->setText(u"нет такой кассы"_s);
        checkBothSizes(u"cashbox-notfound"_s);
        QCOMPARE(pageScrollBar(u"CashBoxScrollBox"_s)->maximum(), 0);
        child<QLineEdit>(u"sbCashBoxList"_s)->clear();

        clickRow(u"lbxCashBoxList"_s, 0);
        QCOMPARE(child<QStackedWidget>(u"tcCashBox"_s)->currentWidget()->objectName(), u"tiCashBoxInfo"_s);
        checkBothSizes(u"cashbox-info"_s);
        click(u"btnCashBoxSettings"_s);
        QCOMPARE(child<QStackedWidget>(u"tcCashBox"_s)->currentWidget()->objectName(), u"tiCashBoxSettings"_s);
        // Focus on an edit must not scroll the page sideways.
        child<QLineEdit>(u"edKKMName"_s)->setFocus();
        checkBothSizes(u"cashbox-settings"_s);
        m_window->btnNavBarBackClick();
        m_window->btnNavBarBackClick();
        QCOMPARE(pageScrollBar(u"CashBoxScrollBox"_s)->maximum(), 0);
    }

    void operatorPage() {
        clickEntry(u"Операторы ККМ"_s);
        checkBothSizes(u"operators-list"_s);
        clickRow(u"lbxOperatorList"_s, 1);
        checkBothSizes(u"operators-info"_s);
        click(u"btnOperatorSettings"_s);
        checkBothSizes(u"operators-settings"_s);
        m_window->btnNavBarBackClick();
        m_window->btnNavBarBackClick();
        checkBothSizes(u"operators-list-again"_s);
    }

    void cashOperationPages() {
        clickEntry(u"Внесение / Изъятие"_s);
        auto* placementList = child<vantorix::kit::PickList>(u"cbMoneyPlacementCashBoxList"_s);
        QVERIFY(placementList && placementList->count() > 0);
        QCOMPARE(placementList->currentIndex(), -1); // the page switch refills the list with nothing chosen
        checkBothSizes(u"money-placement-empty"_s);
        placementList->setCurrentIndex(0);
        child<QRadioButton>(u"rbMoneyPlacementWithDrawal"_s)->setChecked(true);
        child<QLineEdit>(u"edMoneyPlacementSum"_s)->setText(u"1500.5"_s);
        checkBothSizes(u"money-placement-filled"_s);
        // The open list covers the closed box; its rows fit inside the window.
        placementList->showPopup();
        checkBothSizes(u"money-placement-open"_s);
        grabTo(u"money-placement-list"_s, m_window->size(), placementList->view()->window());
        placementList->hidePopup();

        clickEntry(u"Отчеты по кассе"_s);
        auto* reportList = child<vantorix::kit::PickList>(u"cbReportCashBoxList"_s);
        QVERIFY(reportList && reportList->count() > 0);
        QCOMPARE(reportList->currentIndex(), -1);
        reportList->setCurrentIndex(0);
        child<QRadioButton>(u"rbReportTypeZ"_s)->setChecked(true);
        checkBothSizes(u"reports"_s);
        // The Z confirmation over the page.
        QTest::mouseClick(child<QPushButton>(u"btnBuildReport"_s), Qt::LeftButton);
        QVERIFY(vantorix::test::dialogShown(m_window.get()));
        checkBothSizes(u"reports-close-shift"_s);
        vantorix::test::pressDialogButton(m_window.get(), 0);
        QTRY_VERIFY(!busy());

        clickEntry(u"Пробить чек"_s);
        QVERIFY(child<vantorix::kit::PickList>(u"cbTicketCashBoxList"_s));
    }

    void addCashBoxWindows() {
        clickEntry(u"Кассы"_s);
        auto* add = child<QComboBox>(u"cbCashBoxAddPageHeader"_s);
        emit add->activated(1);
        auto* existing = m_window->findChild<QDialog*>(u"fmAddCashBox"_s);
        checkDialog(existing, u"add-cashbox"_s);
        existing->reject();
        QTRY_VERIFY(!m_window->findChild<QDialog*>(u"fmAddCashBox"_s));

        emit add->activated(0);
        auto* select = m_window->findChild<QDialog*>(u"fmSelectOFD"_s);
        checkDialog(select, u"select-ofd"_s);
        auto* ofd = select->findChild<QComboBox*>(u"cbOfdList"_s);
        QTRY_VERIFY(ofd->count() > 0);
        ofd->setCurrentIndex(0);
        QTest::mouseClick(select->findChild<QPushButton*>(u"btnGetVendorID"_s), Qt::LeftButton);
        auto* serial = m_window->findChild<QDialog*>(u"fmGetVendorID"_s);
        checkDialog(serial, u"vendor-id"_s);
        serial->reject();
        select->reject();
    }

    void addOperatorWindow() {
        clickEntry(u"Операторы ККМ"_s);
        click(u"cbOperatorAddPageHeader"_s);
        auto* form = m_window->findChild<QDialog*>(u"fmAddUser"_s);
        checkDialog(form, u"add-operator"_s);
        // The button that finishes the form is in sight.
        auto* save = form->findChild<QPushButton*>(u"btnSaveOperator"_s);
        QVERIFY(save->isVisible());
        QVERIFY(form->rect().contains(QRect(save->mapTo(form, QPoint(0, 0)), save->size())));
        form->reject();
    }
};

QTEST_MAIN(PageLayoutTest)
#include "tst_pagelayout.moc"
