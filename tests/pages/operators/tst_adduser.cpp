// The add-operator window opened from the operator page, against the simulator: its cash box list, the rule of
// "Добавить", what it sends, a refused PIN, and closing without adding.
#include "pages/operators/operatorstestkit.h"

#include "base/service/errortable.h"
#include "gui/pages/operators/adduserform.h"
#include "gui/pages/operators/operatorspage.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStackedWidget>

using namespace vantorix::test::operators;
using vantorix::operators::TagRole;
using vantorix::test::SimProcess;

namespace {
constexpr int kCashBoxCount = 5; // demo cash boxes 1 to 5
} // namespace

// `init` and `cleanup` run around every test slot, so each case starts with a fresh simulator,
// operator page and add-operator window.
class AddUserTest : public QObject {
    Q_OBJECT

private:
    ShellOnSimulator m_env;
    std::unique_ptr<TOperatorsPage> m_page;
    // `m_form` is a `QPointer`, so it becomes null once the window is deleted.
    // `closingWithoutAddingDoesNotRefresh` waits for this, and the `delete` in `cleanup` then does
    // nothing.
    QPointer<TfmAddUser> m_form;

    // Looks a widget up by its object name inside the window; if none is found, it logs a warning
    // and returns null.
    template <class T> T* field(const char* name) const {
        T* widget = m_form->findChild<T*>(QString::fromLatin1(name));
        if (!widget)
            qWarning("no field %s", name);
        return widget;
    }
    QListView* operatorList() const { return m_page->findChild<QListView*>(QStringLiteral("lbxOperatorList")); }
    QListWidget* cashBoxList() const { return field<QListWidget>("lbxCheckCashBoxForOperator"); }
    QPushButton* addButton() const { return field<QPushButton>("btnSaveOperator"); }

    // `role` is applied as the role combo box's current index.
    void fill(const QString& name, const QString& pin, int role) {
        field<QLineEdit>("edOperatorName")->setText(name);
        field<QLineEdit>("edOperatorPin")->setText(pin);
        field<QComboBox>("cbOperatorRole")->setCurrentIndex(role);
    }
    // Presses "Добавить" and waits until the window closes with the page's list refreshed.
    void addAndWaitForRefresh(const QString& name) {
        // The spy is attached before the click so that the `finished` signal sent by the click is
        // recorded.
        QSignalSpy finished(m_form.data(), &QDialog::finished);
        QVERIFY(addButton()->isEnabled());
        QTest::mouseClick(addButton(), Qt::LeftButton);
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(finished.first().at(0).toInt(), int(QDialog::Accepted));
        // The list refresh runs after the window closes, so the check waits for the page's busy
        // indicator to clear before searching the visible rows for the new name.
        QTRY_VERIFY(!busy(m_page.get()));
        QVERIFY(!visibleTexts(operatorList()).filter(name).isEmpty());
    }

private slots:
    void init() {
        QVERIFY2(m_env.start(), qPrintable(m_env.sim().errorString()));
        m_page = std::make_unique<TOperatorsPage>(m_env.session());
        m_page->resize(800, 600);
        m_page->show();
        // Waits until the window is exposed, so that the simulated mouse clicks below reach a
        // shown widget.
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
        m_page->RefreshOperatorList();
        QTRY_VERIFY(!busy(m_page.get()));

        QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("cbOperatorAddPageHeader")), Qt::LeftButton);
        // The add-operator window is created as a child of the page, which is why `findChild` on
        // the page finds it.
        m_form = m_page->findChild<TfmAddUser*>();
        QVERIFY(m_form);
        QVERIFY(m_form->isModal());
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Добавить оператора ККМ"));
        // Its own busy indicator covers it while the cash boxes load.
        QVERIFY(busy(m_form));
        QTRY_VERIFY(!busy(m_form));
        // Once loading ends, the list holds one row per demo cash box.
        QCOMPARE(cashBoxList()->count(), kCashBoxCount);
    }
    void cleanup() {
        delete m_form;
        m_page.reset();
        m_env.stop();
    }

    void opensEmptyWithEveryCashBox() {
        // With `true`, `rowData` gives only the tags of ticked rows, and here none are ticked.
        QVERIFY(rowData(cashBoxList(), TagRole, true).isEmpty());
        // The list's height grows by one row height per cash box: the designed height plus five
        // rows.
        QCOMPARE(cashBoxList()->height(), vantorix::operators::CashBoxCheckList::DesignedHeight +
                                              vantorix::operators::CashBoxCheckList::RowHeight * kCashBoxCount);
        QCOMPARE(field<QComboBox>("cbOperatorRole")->currentIndex(), 0);
        QCOMPARE(field<QLineEdit>("edOperatorPin")->echoMode(), QLineEdit::Password);
        QVERIFY(!addButton()->isEnabled());
    }

    // The rows show the rule: "Добавить" is enabled only when both a name and a PIN are typed, and
    // the role does not matter, not even role index 0.
    void addIsEnabledByNameAndPin_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pin");
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("nothing typed") << ""
                                       << "" << 0 << false;
        QTest::newRow("name only") << "Иванов Иван"
                                   << "" << 1 << false;
        QTest::newRow("PIN only") << ""
                                  << "1234" << 1 << false;
        QTest::newRow("name and PIN, empty role item") << "Иванов Иван"
                                                       << "1234" << 0 << true;
        QTest::newRow("name, PIN and a role") << "Иванов Иван"
                                              << "1234" << 3 << true;
    }
    void addIsEnabledByNameAndPin() {
        QFETCH(QString, name);
        QFETCH(QString, pin);
        QFETCH(int, role);
        QFETCH(bool, enabled);
        fill(name, pin, role);
        QCOMPARE(addButton()->isEnabled(), enabled);
        // Clearing the name afterwards always disables it again.
        field<QLineEdit>("edOperatorName")->clear();
        QVERIFY(!addButton()->isEnabled());
    }

    void addsWithoutCashBoxes() {
        fill(QStringLiteral("Нурлан Ахметов"), QStringLiteral("8101"), 0);
        // With no cash box ticked, the serialized operator still carries `bindings` as an empty
        // array, not leaving the field out.
        QVERIFY(vantorix::json::write(m_form->readOperator(), {.universalTime = true}).contains("\"bindings\":[]"));
        addAndWaitForRefresh(QStringLiteral("Нурлан Ахметов"));
        const auto stored = m_env.storedOperatorNamed(QStringLiteral("Нурлан Ахметов"));
        QVERIFY(stored);
        QVERIFY(stored->id > 0);
        // Role index 0 is stored as `lrUnknown`.
        QCOMPARE(stored->role, lrUnknown);
        QCOMPARE(stored->access_pin, QStringLiteral("8101"));
        QVERIFY(stored->bindings.isEmpty());
    }

    void tickUntickTickSendsTheCashBoxOnce() {
        fill(QStringLiteral("Жанна Омарова"), QStringLiteral("8102"), lrCashier);
        // Three clicks on the row tagged 2 tick it, untick it and tick it again. The result must
        // be a single binding of 2, with no duplicate and no trace of the removal.
        for (int i = 0; i < 3; ++i)
            VANTORIX_STEP(clickRow(cashBoxList(), rowOfData(cashBoxList(), TagRole, 2)));
        QCOMPARE(rowData(cashBoxList(), TagRole, true), (QList<qint64>{2}));
        // Without the filter, `rowData` lists every row's tag, and the row tagged 2 must come
        // first.
        QCOMPARE(rowData(cashBoxList(), TagRole).first(), 2);
        QCOMPARE(m_form->readOperator().bindings, (QList<qint64>{2}));
        addAndWaitForRefresh(QStringLiteral("Жанна Омарова"));
        const auto stored = m_env.storedOperatorNamed(QStringLiteral("Жанна Омарова"));
        QVERIFY(stored);
        QCOMPARE(stored->bindings, (QList<qint64>{2}));
        QCOMPARE(stored->role, lrCashier);
    }

    // `kSeniorPin` already belongs to a stored operator, so the simulator refuses the save. The
    // error is shown over the add window rather than the page, and the window stays open with its
    // name, PIN and ticked box unchanged; nothing is stored.
    void pinOfAnotherOperatorKeepsTheWindowOpen() {
        QSignalSpy finished(m_form.data(), &QDialog::finished);
        const int operators = m_env.storedOperators().size();
        fill(QStringLiteral("Дубль"), QString::fromLatin1(SimProcess::kSeniorPin), lrCashier);
        VANTORIX_STEP(clickRow(cashBoxList(), rowOfData(cashBoxList(), TagRole, 3)));
        QTest::mouseClick(addButton(), Qt::LeftButton);
        QTRY_VERIFY(dialogShown(m_form));
        QCOMPARE(dialogTitle(m_form), QStringLiteral("Ошибка"));
        // The expected text comes from the application's own error table, so the check follows any
        // change of wording there.
        QCOMPARE(dialogText(m_form), GetErrorTextByCode(12));
        QVERIFY(!dialogShown(m_page.get()));
        QVERIFY(m_form->isVisible());
        QVERIFY(finished.isEmpty());
        QCOMPARE(field<QLineEdit>("edOperatorName")->text(), QStringLiteral("Дубль"));
        QCOMPARE(field<QLineEdit>("edOperatorPin")->text(), QString::fromLatin1(SimProcess::kSeniorPin));
        QCOMPARE(rowData(cashBoxList(), TagRole, true), (QList<qint64>{3}));
        QCOMPARE(m_env.storedOperators().size(), operators);
    }

    void closingWithoutAddingDoesNotRefresh() {
        // The spy on `modelReset` would record any rebuild of the operator list caused by a
        // refresh.
        QSignalSpy rebuilt(operatorList()->model(), &QAbstractItemModel::modelReset);
        fill(QStringLiteral("Не добавлен"), QStringLiteral("8103"), lrCashier);
        QSignalSpy finished(m_form.data(), &QDialog::finished);
        m_form->reject();
        // `reject` emits `finished` synchronously, so the count is checked at once, without
        // waiting.
        QCOMPARE(finished.size(), 1);
        // A refresh would have shown the page's busy indicator at once and rebuilt its rows.
        QVERIFY(!busy(m_page.get()));
        QCOMPARE(rebuilt.count(), 0);
        // The window is freed after it closes, so this waits until the `QPointer` has turned null.
        QTRY_VERIFY(!m_form); // freed
        QVERIFY(!m_env.storedOperatorNamed(QStringLiteral("Не добавлен")));
    }
};

QTEST_MAIN(AddUserTest)
#include "tst_adduser.moc"
