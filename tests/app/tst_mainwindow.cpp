// The main window against the simulator (and, for answers the simulator never gives, a loopback server of the
// test's own): first start, the connect button's rule, connecting in each role, refused and failed checks, the
// About page, the selection rules of the two lists, the settings file and the scratch folder.
#include "support/localhttpserver.h"
#include "support/widgetkit.h"

#include "app/mainwindow.h"
#include "app/shellglobals.h"
#include "base/common/fonts.h"
#include "base/model/kkmoperator.h"
#include "base/service/errortable.h"
#include "base/settings/settings.h"
#include "gui/toolkit/dialoglayout.h"
#include "gui/toolkit/servicecall.h"
#include "gui/toolkit/stylebook.h"
#include "gui/toolkit/waitlayout.h"
#include "support/simprocess.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using vantorix::test::LocalHttpServer;
using vantorix::test::SimProcess;

// Each test gets a fresh temporary folder, shell and window from init, while one simulator,
// started in initTestCase, serves every test, so settings and login state never carry from one
// test to the next.
class MainWindowTest : public QObject {
    Q_OBJECT

private:
    // Started once for the whole run; its port is the target whenever a test needs real answers,
    // and tests also post to it directly to learn the expected results.
    SimProcess m_sim;
    // Handed to initShell in init and reset last in cleanup, after shutdownShell, so the shell has
    // let go of its files before the folder is deleted.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Rebuilt by newWindow, and reset first in cleanup so the window is destroyed while the shell
    // globals it uses still exist.
    std::unique_ptr<TfmMain> m_window;

    // Finds a named descendant anywhere under the window; a miss logs the name before null is
    // returned, so the log shows which object name was not found.
    template <class T> T* child(const QString& name) const {
        T* widget = m_window->findChild<T*>(name);
        if (!widget)
            qWarning("no child %s", qPrintable(name));
        return widget;
    }
    // Row texts of the navigation lists, in order, so tests can compare the whole visible bar
    // against one expected list.
    QStringList mainEntries() const { return vantorix::test::rowTexts(child<QListWidget>(u"lbxNavBar"_s)); }
    QStringList footerEntries() const { return vantorix::test::rowTexts(child<QListWidget>(u"lbxNavBarFooter"_s)); }
    // The object name of the page now shown in the stack, for example "tiConnection" on a first
    // start.
    QString currentPage() const { return child<QStackedWidget>(u"tcMain"_s)->currentWidget()->objectName(); }
    // Can be null until some call has created it; the About test checks for null before asking
    // whether it is visible.
    TWaitLayout* busy() const { return child<TWaitLayout>(u"WaitLayout"_s); }
    // Reads the raw file under AppPath; a missing or unreadable file gives an empty string, which
    // settingsFile turns into an empty object.
    QString settingsFileText() const {
        QFile file(AppPath + u"settings.config"_s);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // Text that is not JSON parses to a null document, whose object() is empty, so value() lookups
    // on it give undefined values.
    QJsonObject settingsFile() const { return QJsonDocument::fromJson(settingsFileText().toUtf8()).object(); }

    // Searches the main list and then the footer list, so a caller need not know which list holds
    // an entry.
    void clickEntry(const QString& text) {
        const bool found = vantorix::test::clickRowWithText(
            {child<QListWidget>(u"lbxNavBar"_s), child<QListWidget>(u"lbxNavBarFooter"_s)}, text);
        QVERIFY2(found, qPrintable(u"no navigation entry "_s + text));
    }
    // Sets the fields directly instead of typing, with plain http because both the simulator and
    // LocalHttpServer are reached on 127.0.0.1.
    void fillConnection(int port, const QString& pin) {
        child<QComboBox>(u"cbHTTPScheme"_s)->setCurrentText(u"http://"_s);
        child<QLineEdit>(u"edVantorixHost"_s)->setText(u"127.0.0.1"_s);
        child<QLineEdit>(u"edVantorixPort"_s)->setText(QString::number(port));
        child<QLineEdit>(u"edAccessPin"_s)->setText(pin);
    }
    // Presses the connect button and waits for the call to end in a dialog (or, when none comes, for the
    // busy indicator to go).
    void connectWith(int port, const QString& pin) {
        // The button is enabled only when host, port and PIN pass the rule tested in
        // connectButtonRule.
        fillConnection(port, pin);
        auto* button = child<QPushButton>(u"btnCheckConnectionToVantorix"_s);
        QVERIFY(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        // The indicator must already be visible when the click returns, so the check runs in the
        // background while the event loop goes on.
        QVERIFY(busy()->isVisible());
        QTRY_VERIFY(!busy()->busy());
    }
    // Waits until the window is exposed, so the isVisible checks and viewport rectangles the tests
    // use reflect a window that is really shown.
    void newWindow() {
        m_window = std::make_unique<TfmMain>();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

private slots:
    // Fonts and the style book are set up once, before any window exists; a simulator that fails
    // to start stops the run with its own error text.
    void initTestCase() {
        vantorix::registerDesignFonts();
        vantorix::applyStyleBook();
        QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
    }

    // initShell points the shell at the new empty folder, so every test starts as a first start
    // with no settings file.
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        vantorix::initShell(m_dir->path());
        newWindow();
    }
    // Window, then shell, then folder: the reverse of the order init built them in.
    void cleanup() {
        m_window.reset();
        vantorix::shutdownShell();
        m_dir.reset();
    }

    void firstStart() {
        QCOMPARE(m_window->windowTitle(), u"Vantorix - Конфигуратор"_s);
        QCOMPARE(m_window->minimumSize(), QSize(800, 600));
        QCOMPARE(currentPage(), u"tiConnection"_s);
        QCOMPARE(mainEntries(), QStringList{u"Подключение"_s});
        QCOMPARE(footerEntries(), (QStringList{u"О приложении"_s, u"Язык интерфейса"_s}));
        // The only entry starts selected, matching the page shown.
        QCOMPARE(child<QListWidget>(u"lbxNavBar"_s)->selectedItems().value(0)->text(), u"Подключение"_s);
        QVERIFY(!child<QWidget>(u"NavBarHeader"_s)->isVisible());
        // Disabled because no PIN has been typed yet, the "no pin" case of connectButtonRule.
        QVERIFY(!child<QPushButton>(u"btnCheckConnectionToVantorix"_s)->isEnabled());
        // The settings file did not exist: it now holds the defaults, which the page shows.
        QCOMPARE(settingsFile().value(u"host"_s).toString(), u"127.0.0.1"_s);
        QCOMPARE(child<QLineEdit>(u"edVantorixHost"_s)->text(), u"127.0.0.1"_s);
        QCOMPARE(child<QLineEdit>(u"edVantorixPort"_s)->text(), u"8080"_s);
        QCOMPARE(child<QComboBox>(u"cbHTTPScheme"_s)->currentText(), u"http://"_s);
        // Before any connection, item 1 exists and item 2 does not.
        QVERIFY(m_window->navigationItem(1));
        QVERIFY(!m_window->navigationItem(2));
        // The footer is tall enough to show its last entry whole.
        auto* footer = child<QListWidget>(u"lbxNavBarFooter"_s);
        // Item 10 lies in the footer list; its rectangle must fit inside the viewport, which fails
        // if the footer clips it.
        QVERIFY(footer->viewport()->rect().contains(footer->visualItemRect(m_window->navigationItem(10))));
    }

    void connectButtonRule_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("pin");
        QTest::addColumn<bool>("enabled");
        // Port 0 is refused and port 1 accepted, so the lowest accepted port is 1.
        QTest::newRow("port 0") << u"127.0.0.1"_s << u"0"_s << u"6183"_s << false;
        QTest::newRow("port 1") << u"127.0.0.1"_s << u"1"_s << u"6183"_s << true;
        QTest::newRow("no port") << u"127.0.0.1"_s << u""_s << u"6183"_s << false;
        // The port field never takes letters, so typing "abc" leaves it empty, the same as the "no
        // port" row.
        QTest::newRow("letters refused") << u"127.0.0.1"_s << u"abc"_s << u"6183"_s << false;
        QTest::newRow("no host") << u""_s << u"8080"_s << u"6183"_s << false;
        QTest::newRow("no pin") << u"127.0.0.1"_s << u"8080"_s << u""_s << false;
    }
    // Host and port are cleared because a first start fills them with defaults; the PIN field
    // starts empty. Typing goes through keyClicks so validators and change handlers run as they do
    // for a user.
    void connectButtonRule() {
        QFETCH(QString, host);
        QFETCH(QString, port);
        QFETCH(QString, pin);
        QFETCH(bool, enabled);
        auto* hostEdit = child<QLineEdit>(u"edVantorixHost"_s);
        auto* portEdit = child<QLineEdit>(u"edVantorixPort"_s);
        hostEdit->clear();
        portEdit->clear();
        QTest::keyClicks(hostEdit, host);
        QTest::keyClicks(portEdit, port);
        QTest::keyClicks(child<QLineEdit>(u"edAccessPin"_s), pin);
        QCOMPARE(child<QPushButton>(u"btnCheckConnectionToVantorix"_s)->isEnabled(), enabled);
    }

    void connectInEachRole_data() {
        QTest::addColumn<QString>("pin");
        QTest::addColumn<int>("role");
        QTest::addColumn<QStringList>("entries");
        // Only role 1 gets the two extra entries; roles 2 and 3 keep the bar as it was before
        // connecting.
        const QStringList all{u"Подключение"_s, u"Кассы"_s, u"Операторы ККМ"_s};
        const QStringList connectionOnly{u"Подключение"_s};
        QTest::newRow("administrator") << QString::fromLatin1(SimProcess::kAdminPin) << 1 << all;
        QTest::newRow("senior cashier") << QString::fromLatin1(SimProcess::kSeniorPin) << 2 << connectionOnly;
        QTest::newRow("cashier") << QString::fromLatin1(SimProcess::kCashierPin) << 3 << connectionOnly;
    }
    void connectInEachRole() {
        QFETCH(QString, pin);
        QFETCH(int, role);
        QFETCH(QStringList, entries);
        connectWith(m_sim.port(), u"  "_s + pin + u" "_s);
        QCOMPARE(vantorix::test::dialogTitle(m_window.get()), u"Соединение установлено"_s);
        QCOMPARE(vantorix::test::dialogText(m_window.get()), u"Соединение с сервером успешно установлено"_s);
        QCOMPARE(int(CurrentOperator.role), role);
        QVERIFY(CurrentOperator.id != 0);
        QCOMPARE(Settings->PinCode(), pin); // trimmed, in memory only
        // The PIN lives in memory only and must never reach the settings file.
        QVERIFY(!settingsFileText().contains(pin));
        QCOMPARE(mainEntries(), entries);
        QCOMPARE(footerEntries(), (QStringList{u"О приложении"_s, u"Язык интерфейса"_s}));
        // After connecting, the first entry is still current.
        QCOMPARE(child<QListWidget>(u"lbxNavBar"_s)->currentRow(), 0);
    }

    void wrongPinIsRefused() {
        // The simulator is asked directly with the same wrong PIN first, so the expected error
        // code and its text come from the simulator instead of being written into the test.
        const auto expected = m_sim.post("GetOperatorList", nlohmann::ordered_json::object(), "0000");
        QVERIFY(expected.code() > 0);
        connectWith(m_sim.port(), u"0000"_s);
        QCOMPARE(vantorix::test::dialogTitle(m_window.get()), u"Ошибка"_s);
        QCOMPARE(vantorix::test::dialogText(m_window.get()), GetErrorTextByCode(expected.code()));
        // A refused PIN leaves no stored PIN, no operator and the bar unchanged.
        QVERIFY(Settings->PinCode().isEmpty());
        QCOMPARE(CurrentOperator.id, 0);
        QCOMPARE(mainEntries(), QStringList{u"Подключение"_s});
    }

    void stoppedSimulatorIsAConnectionError() {
        SimProcess sim;
        // A second simulator is killed right after start, so its port was in use a moment ago and
        // now has no listener.
        QVERIFY2(sim.start(SimProcess::Seed::Empty), qPrintable(sim.errorString()));
        const int port = sim.port();
        sim.kill(); // how it went away does not matter here, only that nothing answers any more
        QVERIFY(!sim.isRunning());
        connectWith(port, QString::fromLatin1(SimProcess::kAdminPin));
        // No server answering gives its own title and text, unlike the "Ошибка" dialog for an
        // answer that carries an error code.
        QCOMPARE(vantorix::test::dialogTitle(m_window.get()), u"Ошибка соединения"_s);
        QCOMPARE(vantorix::test::dialogText(m_window.get()), u"Не удается установить соединение с сервером"_s);
        // The indicator must hide even though the call ended in an error dialog.
        QTRY_VERIFY(!busy()->isVisible());
        QVERIFY(Settings->PinCode().isEmpty());
    }

    // Answers only a misbehaving or foreign server gives: each must leave the PIN unstored and the bar as it was.
    void checkAgainstOddAnswers_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        // An error code inside a 200 answer is handled as a refusal, and its text comes from the
        // error table like a real refusal.
        QTest::newRow("refused pin with 200")
            << 200 << u"{\"response_code\":11,\"response_data\":[]}"_s << u"Ошибка"_s << GetErrorTextByCode(11);
        // A 404 with a body that would otherwise mean success yields no dialog and no connection.
        QTest::newRow("404") << 404 << u"{\"response_code\":0,\"response_data\":[{\"id\":9,\"role\":1}]}"_s << QString()
                             << QString();
        QTest::newRow("not json") << 200 << u"<html><body>It works!</body></html>"_s << u"Ошибка"_s
                                  << vantorix::unreadableAnswerText();
        // The list is present but its operator cannot be read ("id" is a string); only the error
        // title is checked.
        QTest::newRow("operator not decodable")
            << 200 << u"{\"response_code\":0,\"response_data\":[{\"id\":\"x\"}]}"_s << u"Ошибка"_s << QString();
        // Only a list names the operator who connected.
        const QString unexpected = vantorix::unreadableAnswerText();
        QTest::newRow("object") << 200 << u"{\"response_code\":0,\"response_data\":{\"id\":1,\"role\":1}}"_s
                                << u"Ошибка"_s << unexpected;
        QTest::newRow("null") << 200 << u"{\"response_code\":0,\"response_data\":null}"_s << u"Ошибка"_s << unexpected;
        QTest::newRow("operator of nulls")
            << 200 << u"{\"response_code\":0,\"response_data\":[{\"id\":null,\"name\":null,\"role\":null}]}"_s
            << u"Ошибка"_s << unexpected;
    }
    void checkAgainstOddAnswers() {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, title);
        QFETCH(QString, text);
        // A new server for each row gives the same status and body to every request; HTML bodies
        // are labelled text/html, all others JSON.
        LocalHttpServer server;
        server.answer(status, body.toStdString(),
                      status == 200 && body.startsWith(u'<') ? "text/html" : "application/json");
        connectWith(server.port(), u"6183"_s);
        // Exactly one request per check, so the window does not repeat a call after a bad answer.
        QCOMPARE(server.requestCount(), size_t(1));
        QCOMPARE(vantorix::test::dialogTitle(m_window.get()), title);
        // startsWith lets the dialog add details after the expected text; on failure the full text
        // is printed.
        if (!text.isEmpty())
            QVERIFY2(vantorix::test::dialogText(m_window.get()).startsWith(text),
                     qPrintable(vantorix::test::dialogText(m_window.get())));
        QVERIFY(Settings->PinCode().isEmpty());
        QCOMPARE(CurrentOperator.id, 0);
        QCOMPARE(mainEntries(), QStringList{u"Подключение"_s});
        QTRY_VERIFY(!busy()->isVisible());
    }

    // An empty list still connects and keeps the PIN, but names no operator, so the id stays 0.
    void emptyOperatorListStillConnects() {
        LocalHttpServer server;
        server.answer(200, R"({"response_code":0,"response_data":[]})");
        connectWith(server.port(), u"4321"_s);
        QCOMPARE(vantorix::test::dialogTitle(m_window.get()), u"Соединение установлено"_s);
        QCOMPARE(Settings->PinCode(), u"4321"_s);
        QCOMPARE(CurrentOperator.id, 0);
    }

    void aboutPageAsksTheCoreOnlyWithAnOperator() {
        LocalHttpServer server;
        server.answer(200, R"({"response_code":0,"response_data":{"current":{"versionName":"9.9"}}})");
        // The local server's port is filled in, so any request from the About page would show up
        // in requestCount.
        fillConnection(server.port(), QString());
        clickEntry(u"О приложении"_s);
        QCOMPARE(currentPage(), u"tiAbout"_s);
        QCOMPARE(child<QLabel>(u"lbVantorixConfigVer"_s)->text(), u"1.0.1"_s);
        QCOMPARE(child<QLabel>(u"lbVantorixVer"_s)->text(), u"Отсутствует подключение"_s);
        QVERIFY(!busy() || !busy()->isVisible()); // made by the first call that shows it
        // No operator yet, so the page shows the no-connection text without asking the server.
        QCOMPARE(server.requestCount(), size_t(0));

        clickEntry(u"Подключение"_s);
        connectWith(m_sim.port(), QString::fromLatin1(SimProcess::kAdminPin));
        // Button 0 closes the success dialog before navigating on.
        VANTORIX_STEP(vantorix::test::pressDialogButton(m_window.get(), 0));
        const auto version = m_sim.post("GetVersionInfo", nlohmann::ordered_json::object(), {}, false);
        // The expected version name is read from the simulator's own answer, not written into the
        // test.
        const QString expected = QString::fromStdString(version.data()["current"]["versionName"].get<std::string>());
        clickEntry(u"О приложении"_s);
        QTRY_COMPARE(child<QLabel>(u"lbVantorixVer"_s)->text(), expected);
        QTRY_VERIFY(!busy()->busy());
        // Fetching the version raises no dialog.
        QCOMPARE(vantorix::test::dialogTitle(m_window.get()), QString());
    }

    void onlyOneEntryOfBothListsIsSelected() {
        connectWith(m_sim.port(), QString::fromLatin1(SimProcess::kAdminPin));
        VANTORIX_STEP(vantorix::test::pressDialogButton(m_window.get(), 0));
        auto* main = child<QListWidget>(u"lbxNavBar"_s);
        auto* footer = child<QListWidget>(u"lbxNavBarFooter"_s);
        // Choosing a footer entry clears the selection in the main list; exactly one row in the
        // two lists stays selected.
        clickEntry(u"О приложении"_s);
        QVERIFY(main->selectedItems().isEmpty());
        QCOMPARE(footer->selectedItems().size(), 1);
        // About starts a version call; waiting for it to end keeps it from running into the next
        // navigation.
        QTRY_VERIFY(!busy()->busy());
        clickEntry(u"Кассы"_s);
        QVERIFY(footer->selectedItems().isEmpty());
        QCOMPARE(main->selectedItems().value(0)->text(), u"Кассы"_s);
        QCOMPARE(currentPage(), u"tiCashBox"_s);
        clickEntry(u"Операторы ККМ"_s);
        QCOMPARE(currentPage(), u"tiOperators"_s);
        // The header stays hidden whichever page is shown.
        QVERIFY(!child<QWidget>(u"NavBarHeader"_s)->isVisible());
    }

    // A page asked for before it was shown must be the one navigation shows later, never a second copy.
    void pageAskedForEarlyIsTheOneShown() {
        // page() builds a page on request, returns the same pointer on each later call and null
        // for an unknown name.
        QWidget* about = m_window->page(u"tiAbout"_s);
        QVERIFY(about);
        QCOMPARE(m_window->page(u"tiAbout"_s), about);
        QVERIFY(!m_window->page(u"tiNoSuchPage"_s));
        clickEntry(u"О приложении"_s);
        QCOMPARE(child<QStackedWidget>(u"tcMain"_s)->currentWidget(), about);
        // Navigation reuses the early page: exactly one widget carries the name.
        QCOMPARE(m_window->findChildren<QWidget*>(u"tiAbout"_s).size(), 1);
        QCOMPARE(child<QLabel>(u"lbVantorixConfigVer"_s)->text(), u"1.0.1"_s);
    }

    void keyboardOpensTheEntryUnderTheCursor() {
        auto* footer = child<QListWidget>(u"lbxNavBarFooter"_s);
        footer->setFocus();
        footer->setCurrentRow(0);
        // Return on the current row opens it as a click does; footer row 0 is the About entry.
        QTest::keyClick(footer, Qt::Key_Return);
        QCOMPARE(currentPage(), u"tiAbout"_s);
        QVERIFY(child<QListWidget>(u"lbxNavBar"_s)->selectedItems().isEmpty());
    }

    void everyChangeOfTheAddressIsSaved() {
        auto* host = child<QLineEdit>(u"edVantorixHost"_s);
        auto* port = child<QLineEdit>(u"edVantorixPort"_s);
        host->clear();
        // The leading space is dropped before saving, and the file is rewritten on every
        // keystroke, so it already holds "10.0.0".
        QTest::keyClicks(host, u" 10.0.0"_s);
        QCOMPARE(settingsFile().value(u"host"_s).toString(), u"10.0.0"_s); // on every keystroke
        QTest::keyClicks(host, u".5 "_s);
        QCOMPARE(settingsFile().value(u"host"_s).toString(), u"10.0.0.5"_s);

        port->clear();
        // Clearing the port leaves the last valid number in the file, 8080 here.
        QCOMPARE(settingsFile().value(u"port"_s).toInt(), 8080); // empty is not a number
        QTest::keyClicks(port, u"4a43"_s);                       // the letter never gets in
        QCOMPARE(port->text(), u"443"_s);
        QCOMPARE(settingsFile().value(u"port"_s).toInt(), 443);

        child<QComboBox>(u"cbHTTPScheme"_s)->setCurrentText(u"https://"_s);
        QCOMPARE(settingsFile().value(u"HTTPScheme"_s).toString(), u"https://"_s);
        QCOMPARE(Settings->URL(), u"https://10.0.0.5:443/"_s);

        QTest::keyClicks(child<QLineEdit>(u"edAccessPin"_s), u"918273"_s);
        // Typing a PIN still writes nothing of it to the file.
        QVERIFY(!settingsFileText().contains(u"918273"_s));

        // The next start shows what was saved.
        m_window.reset();
        delete Settings;
        Settings = new TSettings(AppPath + u"settings.config"_s);
        newWindow();
        QCOMPARE(child<QLineEdit>(u"edVantorixHost"_s)->text(), u"10.0.0.5"_s);
        QCOMPARE(child<QLineEdit>(u"edVantorixPort"_s)->text(), u"443"_s);
        QCOMPARE(child<QComboBox>(u"cbHTTPScheme"_s)->currentText(), u"https://"_s);
    }

    void editButtonsShowOnlyWithText() {
        auto* host = child<QLineEdit>(u"edVantorixHost"_s);
        auto* clear = m_window->findChild<QAction*>(u"btnVantorixHostClear"_s);
        auto* pin = child<QLineEdit>(u"edAccessPin"_s);
        auto* reveal = m_window->findChild<QAction*>(u"btnAccessPinShowPassword"_s);
        QVERIFY(clear && reveal);
        // Visible from the start because the host field holds the default address.
        QVERIFY(clear->isVisible());
        clear->trigger();
        QVERIFY(host->text().isEmpty());
        QVERIFY(!clear->isVisible());
        // The reveal action shows only while the PIN field has text, and the field starts masked.
        QVERIFY(!reveal->isVisible());
        QCOMPARE(pin->echoMode(), QLineEdit::Password);
        QTest::keyClicks(pin, u"6183"_s);
        QVERIFY(reveal->isVisible());
        reveal->trigger();
        QCOMPARE(pin->echoMode(), QLineEdit::Normal);
    }

    void helpButtonsExplain_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("connection") << u"btnHelpConnectionSettings"_s << u"Параметры подключения"_s
                                    << u"Укажите IP - адрес и шлюз сервера, к которому будет подключена система"_s;
        QTest::newRow("pin") << u"btnHelpAccessPin"_s << u"ПИН-код"_s
                             << u"Введите ПИН-код для подтверждения выполнения текущей операции. По умолчанию 6183"_s;
    }
    void helpButtonsExplain() {
        QFETCH(QString, button);
        QFETCH(QString, title);
        QFETCH(QString, text);
        auto* help = child<QPushButton>(button);
        // Both help buttons share one style.
        QCOMPARE(vantorix::styleLookup(help), u"HelpButtonStyle"_s);
        QTest::mouseClick(help, Qt::LeftButton);
        QCOMPARE(vantorix::test::dialogTitle(m_window.get()), title);
        QCOMPARE(vantorix::test::dialogText(m_window.get()), text);
        // A help dialog offers exactly one button.
        QCOMPARE(vantorix::dialogLayoutOf(m_window.get())->buttons().size(), 1);
    }

    void everyControlHasAnAccessibleName() {
        // The shell's own parts; each page that is wired in answers for its own controls in its own tests.
        QList<QWidget*> widgets;
        widgets += child<QWidget>(u"NavBar"_s)->findChildren<QWidget*>();
        // Pages are built on first navigation; the window builds them on request.
        for (const QString& page : {u"tiConnection"_s, u"tiAbout"_s, u"tiLang"_s})
            widgets += m_window->page(page)->findChildren<QWidget*>();
        QStringList unnamed;
        for (QWidget* widget : std::as_const(widgets)) {
            const bool interactive = qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget) ||
                                     qobject_cast<QComboBox*>(widget) || qobject_cast<QListWidget*>(widget);
            // qt_spinbox_lineedit is the editor Qt places inside a spin box; it is skipped so only
            // the spin box itself is judged.
            if (interactive && widget->accessibleName().isEmpty() && widget->objectName() != u"qt_spinbox_lineedit"_s)
                unnamed << (widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                           : widget->objectName());
        }
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", "_s)));
    }

    void scratchFolderIsEmptiedAtStart() {
        // The window is closed before the scratch folder is filled and the shell is set up again.
        m_window.reset();
        QDir tmp(TmpPath);
        QVERIFY(tmp.mkpath(u"keep"_s));
        // Three cases: a plain file, a hidden file and a file inside a subfolder.
        for (const QString& name : {u"20240101101010.bmp"_s, u"keep/inner.bmp"_s, u".hidden"_s}) {
            QFile file(tmp.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        vantorix::initShell(m_dir->path());
        // Every top-level file, hidden ones included, is gone after initShell.
        QCOMPARE(QDir(TmpPath).entryList(QDir::Files | QDir::Hidden), QStringList());
        QVERIFY(QFile::exists(TmpPath + u"keep/inner.bmp"_s)); // subfolders are left alone
    }
};

// QTEST_MAIN supplies main(); the moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
