// The operator page against the simulator: the list and its search, the details, deletion, the settings with
// their cash box rows, and saving; a loopback server of the test's own for answers the simulator never gives.
#include "pages/operators/operatorstestkit.h"

#include "base/service/errortable.h"
#include "gui/pages/operators/operatorfields.h"
#include "gui/pages/operators/operatorspage.h"
#include "gui/toolkit/servicecall.h"
#include "support/localhttpserver.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStackedWidget>

using namespace vantorix::test::operators;
using vantorix::operators::DetailRole;
using vantorix::operators::TagRole;
using vantorix::operators::TagStringRole;
using vantorix::test::SimProcess;

namespace {

// Demo data: operator 2 is the senior cashier bound to cash boxes 1 and 2, operator 3 the cashier bound to 1;
// the simulator knows cash boxes 1, 2 and 3.
constexpr qint32 kSeniorId = 2;
constexpr qint32 kCashierId = 3;
constexpr int kCashBoxCount = 5;

} // namespace

// Each test runs on a fresh simulator and a fresh page, because init and cleanup wrap every test
// function and every data row. The helpers find widgets by object name and tell the page's tabs
// apart by the object name of the stacked widget's current page.
class OperatorsPageTest : public QObject {
    Q_OBJECT

private:
    // Started in init and stopped in cleanup. It supplies the session the page is built on and
    // direct access to the operators the simulator stores, so each test can compare what the page
    // shows with what was saved.
    ShellOnSimulator m_env;
    // Reset in cleanup before the environment stops, so the page never outlives the session it was
    // made from.
    std::unique_ptr<TOperatorsPage> m_page;

    // Searches all descendants, not only direct children. When the name is absent it warns with
    // that name and returns null, so a crash on the next dereference can be traced back to the
    // missing widget.
    template <class T> T* child(const char* name) const {
        T* widget = m_page->findChild<T*>(QString::fromLatin1(name));
        if (!widget)
            qWarning("no child %s", name);
        return widget;
    }
    QListView* operatorList() const { return child<QListView>("lbxOperatorList"); }
    QListWidget* cashBoxList() const { return child<QListWidget>("lbxCheckCashBoxForOperator"); }
    // The tests compare this name with tab object names such as tiOperatorList, tiOperatorInfo and
    // tiOperatorSettings.
    QString currentTab() const { return child<QStackedWidget>("tsOperators")->currentWidget()->objectName(); }
    // A linear scan that decodes the whole record kept in each row's TagStringRole and compares
    // its id. It returns -1 when no row matches, which the deletion test relies on.
    int rowOfOperator(qint32 id) const {
        for (int row = 0; row < operatorList()->model()->rowCount(); ++row)
            if (vantorix::json::decode<TKKMOperator>(rowValue(operatorList(), row, TagStringRole).toString().toUtf8())
                    .id == id)
                return row;
        return -1;
    }

    // RefreshOperatorList is asynchronous: the page must report busy right after the call, then
    // the helper waits until it is idle again. A successful load always lands on the list tab.
    void refresh() {
        m_page->RefreshOperatorList();
        QVERIFY(busy(m_page.get()));
        QTRY_VERIFY(!busy(m_page.get()));
        QCOMPARE(currentTab(), QStringLiteral("tiOperatorList"));
    }
    // Expects a loaded list. Clicking a row switches to the details tab at once, without a
    // request, so a plain comparison suffices here.
    void openDetails(qint32 id) {
        const int row = rowOfOperator(id);
        QVERIFY(row >= 0);
        VANTORIX_STEP(clickRow(operatorList(), row));
        QCOMPARE(currentTab(), QStringLiteral("tiOperatorInfo"));
    }
    // Unlike the details tab, opening the settings goes through a request, so the helper waits for
    // the page to leave busy before checking the tab.
    void openSettings(qint32 id) {
        openDetails(id);
        QTest::mouseClick(child<QPushButton>("btnOperatorSettings"), Qt::LeftButton);
        QTRY_VERIFY(!busy(m_page.get()));
        QCOMPARE(currentTab(), QStringLiteral("tiOperatorSettings"));
    }
    // Saving ends in a confirmation dialog. Pressing its first button starts another busy period,
    // after which the page is back on the list, so a saving test can read the refreshed rows.
    void saveAndConfirm() {
        QTest::mouseClick(child<QPushButton>("btnSaveOperator"), Qt::LeftButton);
        QTRY_VERIFY(dialogShown(m_page.get()));
        QCOMPARE(dialogTitle(m_page.get()), QStringLiteral("Сохранено"));
        QCOMPARE(dialogText(m_page.get()), QStringLiteral("Настройки успешно сохранены"));
        VANTORIX_STEP(pressDialogButton(m_page.get(), 0));
        QTRY_VERIFY(!busy(m_page.get()));
        QCOMPARE(currentTab(), QStringLiteral("tiOperatorList"));
    }

private slots:
    // The page is shown and exposed because several checks use isVisible, which is true only for
    // widgets in a shown window. A failed start reports the simulator's own error text.
    void init() {
        QVERIFY2(m_env.start(), qPrintable(m_env.sim().errorString()));
        m_page = std::make_unique<TOperatorsPage>(m_env.session());
        m_page->resize(800, 600);
        m_page->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    }
    void cleanup() {
        m_page.reset();
        m_env.stop();
    }

    // The rows are compared one by one with the stored list, so the page must keep the order in
    // which the simulator returns the operators.
    void listsWhatTheCashCoreHolds() {
        QCOMPARE(currentTab(), QStringLiteral("tiOperatorsEmpty"));
        refresh();
        const QList<TKKMOperator> stored = m_env.storedOperators();
        QCOMPARE(rowCount(operatorList()), stored.size());
        for (int row = 0; row < stored.size(); ++row) {
            const TKKMOperator& op = stored[row];
            QCOMPARE(rowValue(operatorList(), row).toString(), op.name);
            // The detail line is "Код:", the id, a middle dot (U+00B7) and the role's display
            // name. The search test matches against this line too.
            QCOMPARE(rowValue(operatorList(), row, DetailRole).toString(),
                     QStringLiteral("Код:%1\u00B7%2").arg(op.id).arg(vantorix::operators::roleName(op.role)));
            // The row keeps the whole record, in the compact text form.
            QCOMPARE(rowValue(operatorList(), row, TagStringRole).toString().toUtf8(),
                     vantorix::json::write(op, {.universalTime = true}));
        }
        // On the list tab the header shows the generic title, the breadcrumb and the settings
        // button are hidden, and only the add button is offered.
        QCOMPARE(child<QLabel>("lbOperatorTabHeader")->text(), QStringLiteral("Операторы ККМ"));
        QVERIFY(child<QWidget>("BreadcrumbOperator")->isHidden());
        QVERIFY(child<QPushButton>("cbOperatorAddPageHeader")->isVisible());
        QVERIFY(child<QPushButton>("btnOperatorSettings")->isHidden());
        QVERIFY(child<QLabel>("NotFoundLayout")->isHidden());
    }

    // Each row is a raw answer body served by a loopback server. An empty error column means the
    // answer is accepted and no dialog may appear.
    void answersTheSimulatorNeverGives_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("error");
        // An empty operator array is a valid answer and switches the page to its empty tab.
        QTest::newRow("no operators") << R"({"response_code":0,"response_data":[]})"
                                      << "tiOperatorsEmpty" << QString();
        // A role that is not a number must not leave the list half rebuilt.
        QTest::newRow("a malformed operator")
            << R"({"response_code":0,"response_data":[{"id":9,"name":"A","role":1},{"id":10,"role":"lrCashier"}]})"
            << "tiOperatorList" << vantorix::unreadableAnswerText();
    }
    // The list is first loaded from the simulator, so `before` holds a real row count. That count
    // then shows whether a refused answer left the earlier rows untouched.
    void answersTheSimulatorNeverGives() {
        QFETCH(QString, body);
        QFETCH(QString, tab);
        QFETCH(QString, error);
        refresh();
        const int before = rowCount(operatorList());
        vantorix::test::LocalHttpServer server;
        server.answer(200, body.toStdString());
        // Points the next request at the loopback server. The server object lives until the end of
        // this function, so it outlives the refresh that follows.
        Settings->setPort(server.port());
        m_page->RefreshOperatorList();
        QTRY_VERIFY(!busy(m_page.get()));
        QCOMPARE(currentTab(), tab);
        if (error.isEmpty()) {
            QCOMPARE(rowCount(operatorList()), 0);
            QVERIFY(!dialogShown(m_page.get()));
        } else {
            // A refused answer keeps the old rows and stays on the list tab instead of showing a
            // partly rebuilt list.
            QCOMPARE(rowCount(operatorList()), before);
            QVERIFY(dialogShown(m_page.get()));
            QCOMPARE(dialogTitle(m_page.get()), QStringLiteral("Ошибка"));
            // Only the beginning of the text is fixed, so the page may add more after the error
            // message.
            QVERIFY(dialogText(m_page.get()).startsWith(error));
        }
    }

    void search_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<qint32>>("visible");
        // The empty string is a marker: search() replaces it with a slice of a stored name,
        // because the names come from the simulator's demo data at run time.
        QTest::newRow("part of a name in other letter case") << QString() << QList<qint32>{};
        // "Код:3" occurs only in operator 3's detail line, so the filter searches that line and
        // not the name alone.
        QTest::newRow("a code in the detail line") << "Код:3" << QList<qint32>{kCashierId};
        // Both role names contain "кассир", and the upper-cased text still matches them, so the
        // match ignores case. The expected list is in list order, senior first.
        QTest::newRow("a role, ignoring case") << "КАССИР" << QList<qint32>{kSeniorId, kCashierId};
        QTest::newRow("nothing matches") << "нет такого" << QList<qint32>{};
    }
    void search() {
        QFETCH(QString, typed);
        QFETCH(QList<qint32>, visible);
        refresh();
        if (typed.isEmpty()) {
            // A slice of the senior cashier's name, upper-cased, finds that operator alone.
            typed = m_env.storedOperator(kSeniorId)->name.mid(1, 4).toUpper();
            visible = {kSeniorId};
        }
        auto* box = child<QLineEdit>("sbOperatorList");
        auto* clear = m_page->findChild<QAction*>(QStringLiteral("btnOperatorListClear"));
        // The clear action is hidden while the box is empty and appears as soon as there is text.
        QVERIFY(clear && !clear->isVisible());
        box->insert(typed); // keyClicks takes Latin-1 only
        QVERIFY(clear->isVisible());
        QStringList expected;
        for (qint32 id : visible)
            expected << m_env.storedOperator(id)->name;
        QCOMPARE(visibleTexts(operatorList()), expected);
        // The "not found" label is shown exactly when the filter hides every row.
        QCOMPARE(child<QLabel>("NotFoundLayout")->isVisible(), visible.isEmpty());

        // Triggering the clear action empties the filter, so every row is visible again and the
        // label hides.
        clear->trigger();
        QVERIFY(!clear->isVisible());
        QCOMPARE(visibleTexts(operatorList()).size(), rowCount(operatorList()));
        QVERIFY(!child<QLabel>("NotFoundLayout")->isVisible());
    }

    void detailsAndBack() {
        refresh();
        // The spy is made before opening the details so that it catches the emission that makes
        // going back available.
        QSignalSpy back(m_page.get(), &TOperatorsPage::backAvailableChanged);
        openDetails(kSeniorId);
        const TKKMOperator senior = *m_env.storedOperator(kSeniorId);
        QCOMPARE(child<QLabel>("lbOperatorCode")->text(), QString::number(kSeniorId));
        QCOMPARE(child<QLabel>("lbOperatorRole")->text(), QStringLiteral("Старший кассир"));
        QCOMPARE(child<QLabel>("lbOperatorTabHeader")->text(), senior.name);
        QCOMPARE(child<QPushButton>("btnOperatorInfo")->text(), senior.name);
        // The breadcrumb button names the operator, but on the details tab it is disabled because
        // that tab is the current one. It is enabled on the settings tab.
        QVERIFY(!child<QPushButton>("btnOperatorInfo")->isEnabled());
        QVERIFY(child<QWidget>("BreadcrumbOperator")->isVisible());
        QVERIFY(child<QWidget>("OperatorSettingsLayout")->isHidden());
        QVERIFY(child<QPushButton>("btnOperatorSettings")->isVisible());
        QVERIFY(child<QPushButton>("cbOperatorAddPageHeader")->isHidden());
        // The last emission carries true once the page can step back from the details.
        QVERIFY(!back.isEmpty() && back.last().at(0).toBool());

        // Settings, then two steps back; the title names the operator again on the way.
        QTest::mouseClick(child<QPushButton>("btnOperatorSettings"), Qt::LeftButton);
        QTRY_COMPARE(currentTab(), QStringLiteral("tiOperatorSettings"));
        QCOMPARE(child<QLabel>("lbOperatorTabHeader")->text(), QStringLiteral("Настройки"));
        QVERIFY(child<QWidget>("OperatorSettingsLayout")->isVisible());
        QVERIFY(child<QPushButton>("btnOperatorInfo")->isEnabled());
        // goBack returns true when it stepped back one tab. It returns false on the list tab,
        // which is the first level.
        QVERIFY(m_page->goBack());
        QCOMPARE(currentTab(), QStringLiteral("tiOperatorInfo"));
        QCOMPARE(child<QLabel>("lbOperatorTabHeader")->text(), senior.name);
        QVERIFY(m_page->goBack());
        QCOMPARE(currentTab(), QStringLiteral("tiOperatorList"));
        // Going back to the list emits false, and later calls of goBack do nothing.
        QVERIFY(!back.last().at(0).toBool());
        QVERIFY(!m_page->goBack());
    }

    // Cancelling the dialog sends no request, so the page is not busy and the simulator still has
    // the operator. Confirming deletes the operator and refreshes the list.
    void deletionCancelledThenConfirmed() {
        refresh();
        const int count = rowCount(operatorList());
        openDetails(kCashierId);

        QTest::mouseClick(child<QPushButton>("btnDeleteOperator"), Qt::LeftButton);
        QVERIFY(dialogShown(m_page.get()));
        QCOMPARE(dialogTitle(m_page.get()), QStringLiteral("Удалить оператора ККМ"));
        QCOMPARE(dialogText(m_page.get()), QStringLiteral("Вы действительно хотите удалить данного оператора ККМ?"));
        VANTORIX_STEP(pressDialogButton(m_page.get(), 0)); // "Отмена"
        QVERIFY(!busy(m_page.get()));                      // nothing was sent
        QVERIFY(m_env.storedOperator(kCashierId));
        QCOMPARE(currentTab(), QStringLiteral("tiOperatorInfo"));

        QTest::mouseClick(child<QPushButton>("btnDeleteOperator"), Qt::LeftButton);
        VANTORIX_STEP(pressDialogButton(m_page.get(), 1)); // "Удалить"
        // Deletion and the refresh after it are asynchronous, so the row count is polled.
        QTRY_COMPARE(rowCount(operatorList()), count - 1);
        QTRY_VERIFY(!busy(m_page.get()));
        QVERIFY(!dialogShown(m_page.get()));
        QVERIFY(!m_env.storedOperator(kCashierId));
        QCOMPARE(rowOfOperator(kCashierId), -1);
        QCOMPARE(currentTab(), QStringLiteral("tiOperatorList"));
    }

    // An operator with role 0 and no bindings is added straight into the simulator. Its role label
    // is empty, the role combo box opens on an item with empty text, and saving without touching
    // the combo keeps the stored role equal to lrUnknown.
    void roleZeroOpensEmptyAndIsSavedAsZero() {
        const qint32 id = m_env.addOperator(QStringLiteral("Без роли"), QStringLiteral("7301"), 0, {});
        QVERIFY(id > 0);
        refresh();
        openDetails(id);
        QCOMPARE(child<QLabel>("lbOperatorRole")->text(), QString());
        QTest::mouseClick(child<QPushButton>("btnOperatorSettings"), Qt::LeftButton);
        QTRY_COMPARE(currentTab(), QStringLiteral("tiOperatorSettings"));
        auto* role = child<QComboBox>("cbOperatorRole");
        QCOMPARE(role->currentIndex(), 0);
        QCOMPARE(role->currentText(), QString());
        QCOMPARE(child<QLineEdit>("edOperatorCode")->text(), QString::number(id));
        QCOMPARE(child<QLineEdit>("edOperatorPinCode")->text(), QStringLiteral("7301"));
        // The PIN edit shows the stored PIN, masked.
        QCOMPARE(child<QLineEdit>("edOperatorPinCode")->echoMode(), QLineEdit::Password);
        saveAndConfirm();
        QCOMPARE(m_env.storedOperator(id)->role, lrUnknown);
    }

    void savedOperatorIsWhatThePageShowed() {
        refresh();
        openSettings(kSeniorId);
        // The third argument restricts the result to ticked rows, so the senior cashier opens with
        // cash boxes 1 and 2 ticked.
        QCOMPARE(rowData(cashBoxList(), TagRole, true), (QList<qint64>{1, 2}));

        auto* name = child<QLineEdit>("edOperatorName");
        name->clear();
        name->insert(QStringLiteral("Сейткали Айгерим"));
        // The enum value is used as the combo index, so the combo box items must follow the role
        // enum's order.
        child<QComboBox>("cbOperatorRole")->setCurrentIndex(lrCashier);
        auto* pin = child<QLineEdit>("edOperatorPinCode");
        pin->clear();
        QTest::keyClicks(pin, QStringLiteral("4420"));
        VANTORIX_STEP(clickRow(cashBoxList(), rowOfData(cashBoxList(), TagRole, 1))); // untick 1, keep 2
        saveAndConfirm();

        const TKKMOperator stored = *m_env.storedOperator(kSeniorId);
        QCOMPARE(stored.name, QStringLiteral("Сейткали Айгерим"));
        QCOMPARE(stored.role, lrCashier);
        QCOMPARE(stored.access_pin, QStringLiteral("4420"));
        QCOMPARE(stored.bindings, (QList<qint64>{2}));
        // Fields the page does not edit are written as defaults: owner id 0, an empty email and
        // null custom data.
        QCOMPARE(stored.owner_id, 0);
        QCOMPARE(stored.email, QString());
        QVERIFY(stored.custom_data.is_null());
        // The refreshed row shows the stored record.
        const int row = rowOfOperator(kSeniorId);
        QCOMPARE(rowValue(operatorList(), row).toString(), stored.name);
        QCOMPARE(rowValue(operatorList(), row, DetailRole).toString(),
                 QStringLiteral("Код:%1\u00B7Кассир").arg(kSeniorId));
    }

    // Trace: the rows start as {1,2,3,4,5} with only 1 ticked. Ticking 3 moves it just below the
    // ticked 1 and above the unticked 2, giving {1,3,2,4,5}. Unticking 1 moves it just below the
    // still ticked 3 and ahead of the other unticked rows, giving {3,1,2,4,5}.
    void tickedRowsStayFirst() {
        refresh();
        openSettings(kCashierId); // bound to cash box 1
        auto* list = cashBoxList();
        QCOMPARE(rowData(list, TagRole), (QList<qint64>{1, 2, 3, 4, 5}));
        QCOMPARE(rowData(list, TagRole, true), (QList<qint64>{1}));

        VANTORIX_STEP(clickRow(list, rowOfData(list, TagRole, 3))); // ticked: goes above every unticked row
        QCOMPARE(rowData(list, TagRole), (QList<qint64>{1, 3, 2, 4, 5}));
        VANTORIX_STEP(clickRow(list, rowOfData(list, TagRole, 1))); // unticked: goes below every ticked row
        QCOMPARE(rowData(list, TagRole), (QList<qint64>{3, 1, 2, 4, 5}));
        QCOMPARE(rowData(list, TagRole, true), (QList<qint64>{3}));
    }

    // The binding to 9999 matches no cash box, so the list gets no row for it and shows the usual
    // count. Only 1 is ticked, and saving writes the bindings from the ticked rows alone, which
    // drops 9999.
    void bindingOfAVanishedCashBoxIsDropped() {
        const qint32 id =
            m_env.addOperator(QStringLiteral("Старая привязка"), QStringLiteral("7302"), lrCashier, {1, 9999});
        QVERIFY(id > 0);
        QCOMPARE(m_env.storedOperator(id)->bindings, (QList<qint64>{1, 9999}));
        refresh();
        openSettings(id);
        QCOMPARE(cashBoxList()->count(), kCashBoxCount);
        QCOMPARE(rowData(cashBoxList(), TagRole, true), (QList<qint64>{1}));
        saveAndConfirm();
        QCOMPARE(m_env.storedOperator(id)->bindings, (QList<qint64>{1}));
    }

    // A PIN revealed once must not greet the next opening of the settings in clear, even when it is the same PIN.
    void pinOpensMaskedEveryTime() {
        refresh();
        openSettings(kSeniorId);
        auto* pin = child<QLineEdit>("edOperatorPinCode");
        // The reveal action belongs to the PIN edit itself, and triggering it switches the echo
        // mode to Normal.
        auto* reveal = pin->findChild<QAction*>(QStringLiteral("edOperatorPinCodeShowPassword"));
        QVERIFY(reveal && reveal->isVisible());
        QCOMPARE(pin->echoMode(), QLineEdit::Password);
        reveal->trigger();
        QCOMPARE(pin->echoMode(), QLineEdit::Normal);
        QVERIFY(m_page->goBack());
        QTest::mouseClick(child<QPushButton>("btnOperatorSettings"), Qt::LeftButton);
        QTRY_VERIFY(!busy(m_page.get()));
        QCOMPARE(currentTab(), QStringLiteral("tiOperatorSettings"));
        // The same edit pointer is still valid after going back and reopening, so the settings
        // widgets are reused, not rebuilt. Their echo mode and the action's checked state must
        // therefore be reset on each opening.
        QCOMPARE(pin->echoMode(), QLineEdit::Password);
        QVERIFY(!reveal->isChecked());
    }

    void settingsOpenedTwiceKeepTheirHeight() {
        refresh();
        // The list's height is its designed height plus one row height for each cash box. It is
        // checked again after a second opening, so that reopening does not add the rows' height a
        // second time.
        const int expected = vantorix::operators::CashBoxCheckList::DesignedHeight +
                             vantorix::operators::CashBoxCheckList::RowHeight * kCashBoxCount;
        openSettings(kSeniorId);
        QTRY_COMPARE(cashBoxList()->height(), expected);
        QVERIFY(m_page->goBack());
        QTest::mouseClick(child<QPushButton>("btnOperatorSettings"), Qt::LeftButton);
        QTRY_VERIFY(!busy(m_page.get()));
        QCOMPARE(currentTab(), QStringLiteral("tiOperatorSettings"));
        QTRY_COMPARE(cashBoxList()->height(), expected);
        // The tab grows with the list, so the page scrolls instead of the list.
        QVERIFY(child<QStackedWidget>("tsOperators")->height() > expected);
    }
};

// Creates the application object that the widget tests need and runs every private slot as a test.
QTEST_MAIN(OperatorsPageTest)
#include "tst_operatorspage.moc"
