// The cash box page against the simulator: the list and its search, the empty state, details, deletion, settings
// and the pick lists of other pages.
#include "cashboxfixture.h"

#include "gui/kit/cashboxpicker.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QSignalSpy>

#include <clocale>

using vantorix::json::Json;
using namespace vantorix::test;

namespace {

// Names of the demo seed's cash boxes as the list shows them.
const QString kHall = QStringLiteral("Касса 1 — торговый зал");
const QString kStore = QStringLiteral("Касса 2 — склад");
const QString kBlocked = QStringLiteral("Касса 4 — у входа");
const QString kOffline = QStringLiteral("Касса 5 — выездная торговля");

// Finds the listed cash box with that ofd_id by a linear scan and returns a reference into `list`.
// Callers passing the temporary from listAnswer copy the result at once. A missing box throws,
// since a reference cannot stand for none.
const Json& boxWithOfdId(const Json& list, quint32 ofdId) {
    for (const Json& box : list)
        if (box.at("ofd_id").get<quint32>() == ofdId)
            return box;
    throw std::runtime_error("no such cash box");
}

} // namespace

// Each slot starts its own fixture on the simulator and loads the list itself before looking at
// it.
class CashBoxPageTest : public QObject {
    Q_OBJECT

private slots:
    // The demo seed lists five cash boxes. A row's text is the box's name, or its serial when it
    // has none, and DetailRole holds the ofd_id and registration number. On the list tab the
    // header's add list shows and the breadcrumb is hidden.
    void demoListShowsEveryCashBoxInOrder() {
        CashBoxFixture f;
        QVERIFY(f.start());
        f.refresh();
        QCOMPARE(f.currentTab()->objectName(), QStringLiteral("tiCashBoxList"));
        QCOMPARE(f.label(QStringLiteral("lbCashBoxTabHeader")), QStringLiteral("Кассы"));
        QVERIFY(f.find<QComboBox>(QStringLiteral("cbCashBoxAddPageHeader"))->isVisible());
        QVERIFY(!f.find<QWidget>(QStringLiteral("BreadcrumbCashBox"))->isVisible());

        // The nameless box's serial is taken from the answer rather than written out.
        const Json answer = f.listAnswer();
        const QString unnamedSerial = QString::fromStdString(boxWithOfdId(answer, 100103).at("vendor_id"));
        QListView* list = f.list();
        QCOMPARE(rowCount(list), 5);
        const struct {
            QString text;
            QVariant detail;
        } expected[] = {
            {kHall, QStringLiteral("ID:100101 РНМ:600300123456")},
            {kStore, QStringLiteral("ID:100102 РНМ:600300654321")},
            {unnamedSerial, QVariant()}, // no name: listed by serial; not registered: no detail line
            {kBlocked, QStringLiteral("ID:100104 РНМ:600300777001")},
            {kOffline, QStringLiteral("ID:100105 РНМ:600300777002")},
        };
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(rowValue(list, i).toString(), expected[i].text);
            QCOMPARE(rowValue(list, i, vantorix::cashbox::DetailRole), expected[i].detail);
        }
    }

    // The search matches the row text or its detail line, ignoring case, so "касса" leaves out the
    // nameless box listed by serial. The not-found layout shows only for an empty result, and the
    // clear action whenever text is present.
    void searchNarrowsByTextOrDetailIgnoringCaseAndClears() {
        CashBoxFixture f;
        QVERIFY(f.start());
        f.refresh();
        auto* search = f.find<QLineEdit>(QStringLiteral("sbCashBoxList"));
        auto* clear = search->findChild<QAction*>(QStringLiteral("btnCashBoxListClear"));
        QVERIFY(clear);
        QVERIFY(!clear->isVisible());
        auto* notFound = f.find<QWidget>(QStringLiteral("NotFoundLayout"));

        const struct {
            QString typed;
            QStringList rows;
        } cases[] = {
            {QStringLiteral("СКЛАД"), {kStore}},
            {QStringLiteral("рнм:600300123"), {kHall}}, // found in the detail line only
            {QStringLiteral("касса"), {kHall, kStore, kBlocked, kOffline}},
            {QStringLiteral("нет такой"), {}},
        };
        for (const auto& c : cases) {
            search->clear();
            search->insert(c.typed); // as typed; keyClicks takes Latin-1 only
            QCOMPARE(visibleTexts(f.list()), c.rows);
            QCOMPARE(notFound->isVisible(), c.rows.isEmpty());
            QVERIFY(clear->isVisible());
        }
        // Triggering the clear action empties the search and brings back all five rows.
        clear->trigger();
        QVERIFY(search->text().isEmpty());
        QVERIFY(!clear->isVisible());
        QCOMPARE(visibleTexts(f.list()).size(), 5);
        QVERIFY(!notFound->isVisible());
    }

    // With no cash boxes the page switches to the empty tab, whose own add list replaces the
    // header's.
    void emptyDatabaseShowsTheInvitation() {
        CashBoxFixture f;
        QVERIFY(f.start(SimProcess::Seed::Empty));
        f.refresh();
        QCOMPARE(f.currentTab()->objectName(), QStringLiteral("tiCashBoxEmpty"));
        QCOMPARE(f.label(QStringLiteral("lbAddCashbox")),
                 QStringLiteral("Здесь вы увидите список касс.\nЧтобы добавить кассу, нажмите\nна кнопку «Добавить»"));
        QVERIFY(f.find<QComboBox>(QStringLiteral("cbCashBoxAdd"))->isVisible());
        QVERIFY(!f.find<QComboBox>(QStringLiteral("cbCashBoxAddPageHeader"))->isVisible());
    }

    // The scope guard restores Qt's default locale and sets LC_NUMERIC back to "C" on every exit,
    // including a failed check.
    void detailsOfRegisteredCashBoxUnderCommaLocale() {
        // Money must keep "." whatever the regional settings say.
        const QLocale previous;
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Kazakhstan));
        std::setlocale(LC_NUMERIC, "ru_RU.UTF-8"); // may be missing on the machine; Qt's default matters most
        const auto restore = qScopeGuard([&] {
            QLocale::setDefault(previous);
            std::setlocale(LC_NUMERIC, "C");
        });

        CashBoxFixture f;
        QVERIFY(f.start());
        // A withdrawal leaves 1250.50 in the drawer of the second cash box (15000.00 before) and opens its shift.
        const Json closedBox = boxWithOfdId(f.listAnswer(), 100102);
        f.refresh();
        // Opening the details emits backAvailableChanged once with true; going back emits it a
        // second time.
        QSignalSpy back(f.page(), &TCashBoxPage::backAvailableChanged);
        VANTORIX_STEP(clickRow(f.list(), f.row(kStore)));
        QCOMPARE(f.currentTab()->objectName(), QStringLiteral("tiCashBoxInfo"));
        QCOMPARE(back.count(), 1);
        QCOMPARE(back.first().first().toBool(), true);

        // Turns an ISO date with milliseconds from the list into the seconds-precision form the
        // labels show.
        const auto dateText = [](const Json& value) {
            return QDateTime::fromString(QString::fromStdString(value.get<std::string>()), Qt::ISODateWithMs)
                .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        };
        // Both dates set: the close date wins.
        QCOMPARE(f.label(QStringLiteral("lbKKMShiftState")),
                 QStringLiteral("Закрыта, ") + dateText(closedBox.at("shift_close_date")));
        QCOMPARE(f.label(QStringLiteral("lbKKMShiftNumber")), QStringLiteral("4"));
        // Amounts show two decimals, and only the drawer balance carries the ₸ sign.
        QCOMPARE(f.label(QStringLiteral("lbKKMCashSum")), QStringLiteral("15000.00 ₸"));
        QCOMPARE(f.label(QStringLiteral("lbNonNullableSums2")), QStringLiteral("412500.00"));
        QCOMPARE(f.label(QStringLiteral("lbStartShiftNonNullable2")), QStringLiteral("398000.00"));
        QCOMPARE(f.label(QStringLiteral("lbKKMManufactureYear")), QStringLiteral("2024"));
        QCOMPARE(f.label(QStringLiteral("lbKKMId")), QStringLiteral("100102"));
        QCOMPARE(f.label(QStringLiteral("lbFnsKkmId")), QStringLiteral("600300654321"));
        QCOMPARE(f.label(QStringLiteral("lbKKMOrgID")), QStringLiteral("180540012345"));
        QCOMPARE(f.label(QStringLiteral("lbKKMPosTitle")), QStringLiteral("Склад «Береке»"));
        // The operator's name arrives after a GetOFDList call made with the box's operator uid.
        VANTORIX_WAIT_COMPARE(f.label(QStringLiteral("lbKKMOfdName")), QStringLiteral("АО «Транстелеком»"));
        QVERIFY(f.sent("GetOFDList").back().value("uid", "") == "3C1F0E7A9B2D4E6F8A1B2C3D4E5F6A7B");
        QCOMPARE(f.find<QPushButton>(QStringLiteral("btnCashBoxInfo"))->text(), kStore);
        // A screen reader says which cash box is open: the crumb is named by the name it shows.
        QCOMPARE(QAccessible::queryAccessibleInterface(f.find<QPushButton>(QStringLiteral("btnCashBoxInfo")))
                     ->text(QAccessible::Name),
                 kStore);
        // On the details tab the cash box's own crumb is current and disabled; on the settings tab
        // it becomes enabled.
        QVERIFY(!f.find<QPushButton>(QStringLiteral("btnCashBoxInfo"))->isEnabled());
        QVERIFY(f.find<QPushButton>(QStringLiteral("btnCashBoxSettings"))->isVisible());

        // Button2 copies the box's serial to the clipboard.
        QTest::mouseClick(f.find<QPushButton>(QStringLiteral("Button2")), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromStdString(closedBox.at("vendor_id")));

        // Posted straight to the simulator, past the page. 15000.00 − 13749.50 leaves 1250.50 in
        // the drawer, and the list read afterwards gives the new shift's open date.
        const auto placed =
            f.sim().post("MoneyPlacement",
                         {{"kkm_ofd_id", 100102}, {"operation", 1}, {"sum", 13749.5}, {"pin", SimProcess::kAdminPin}},
                         SimProcess::kAdminPin);
        QCOMPARE(placed.code(), 0);
        const Json openBox = boxWithOfdId(f.listAnswer(), 100102);
        // goBack returns true once to leave the details. On the list it returns false, and the
        // signal count stays at 2.
        QVERIFY(f.page()->goBack());
        QCOMPARE(f.currentTab()->objectName(), QStringLiteral("tiCashBoxList"));
        QCOMPARE(back.count(), 2);
        QVERIFY(!f.page()->goBack());
        // The list is reloaded before the box is reopened, so the details come from the answer
        // after the withdrawal.
        f.refresh();
        VANTORIX_STEP(clickRow(f.list(), f.row(kStore)));
        QCOMPARE(f.label(QStringLiteral("lbKKMCashSum")), QStringLiteral("1250.50 ₸"));
        QCOMPARE(f.label(QStringLiteral("lbKKMShiftState")),
                 QStringLiteral("Открыта, ") + dateText(openBox.at("shift_open_date")));
    }

    // Row 2 is the nameless, unregistered box. Clicking it keeps the list tab, fills no
    // registration details and asks for no operator name.
    void unregisteredCashBoxStaysOnTheList() {
        CashBoxFixture f;
        QVERIFY(f.start());
        f.refresh();
        VANTORIX_STEP(clickRow(f.list(), 2));
        QCOMPARE(f.currentTab()->objectName(), QStringLiteral("tiCashBoxList"));
        QCOMPARE(f.label(QStringLiteral("lbFnsKkmId")), QStringLiteral("Нет данных"));
        QVERIFY(f.label(QStringLiteral("lbKKMOrgTitle")).isEmpty());
        QVERIFY(f.sent("GetOFDList").empty());
    }

    // Button 0 of the confirmation cancels and sends nothing. Button 1 deletes, after which the
    // page reloads to four rows and returns to the list.
    void deletionCancelledSendsNothingConfirmedRemovesTheBox() {
        CashBoxFixture f;
        QVERIFY(f.start());
        f.refresh();
        VANTORIX_STEP(clickRow(f.list(), f.row(kStore)));
        auto* remove = f.find<QPushButton>(QStringLiteral("btnDeleteCashBox"));

        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(dialogTitle(f.window()), QStringLiteral("Удалить кассу"));
        VANTORIX_STEP(pressDialogButton(f.window(), 0)); // "Отмена"
        QVERIFY(!shownDialog(f.window()));
        QVERIFY(f.sent("DeleteKKM").empty());
        QCOMPARE(f.currentTab()->objectName(), QStringLiteral("tiCashBoxInfo"));

        QTest::mouseClick(remove, Qt::LeftButton);
        VANTORIX_STEP(pressDialogButton(f.window(), 1)); // "Удалить"
        VANTORIX_WAIT_COMPARE(rowCount(f.list()), 4);
        VANTORIX_WAIT(!busy(f.window()));
        QCOMPARE(f.row(kStore), -1);
        QCOMPARE(f.currentTab()->objectName(), QStringLiteral("tiCashBoxList"));
        // Sent to the settings' address like every other call, with the whole cash box as listed.
        const auto deleted = f.sent("DeleteKKM");
        QCOMPARE(deleted.size(), size_t(1));
        QVERIFY(deleted[0].at("ofd_id") == 100102);
        QVERIFY(deleted[0].at("pin") == SimProcess::kAdminPin);
        QCOMPARE(f.listAnswer().size(), size_t(4));
    }

    // The settings tab edits only the token, the local name and the advertising text. Every other
    // member of the listed cash box must go back in SaveKKM as it was.
    void settingsSaveOnlyTheEditedMembers() {
        CashBoxFixture f;
        QVERIFY(f.start());
        const Json listed = boxWithOfdId(f.listAnswer(), 100101);
        f.refresh();
        VANTORIX_STEP(clickRow(f.list(), f.row(kHall)));
        QTest::mouseClick(f.find<QPushButton>(QStringLiteral("btnCashBoxSettings")), Qt::LeftButton);
        QCOMPARE(f.currentTab()->objectName(), QStringLiteral("tiCashBoxSettings"));
        QCOMPARE(f.label(QStringLiteral("lbCashBoxTabHeader")), QStringLiteral("Настройки"));
        QVERIFY(f.find<QWidget>(QStringLiteral("CashBoxSettingsLayout"))->isVisible());
        QVERIFY(f.find<QPushButton>(QStringLiteral("btnCashBoxInfo"))->isEnabled());

        auto* token = f.find<QLineEdit>(QStringLiteral("edKKMToken"));
        auto* name = f.find<QLineEdit>(QStringLiteral("edKKMName"));
        auto* memo = f.find<QPlainTextEdit>(QStringLiteral("memAdvertisingText"));
        QCOMPARE(token->text(), QStringLiteral("58214093"));
        QCOMPARE(name->text(), kHall);
        QCOMPARE(memo->toPlainText(), QStringLiteral("Спасибо за покупку! Ждём вас снова."));
        token->clear();
        QTest::keyClicks(token, QStringLiteral("12a34")); // letters never reach a digits-only edit
        QCOMPARE(token->text(), QStringLiteral("1234"));
        name->setText(QStringLiteral("Касса у входа"));
        memo->setPlainText(QStringLiteral("Строка \"1\"\nC:\\чек"));

        QTest::mouseClick(f.find<QPushButton>(QStringLiteral("btnSaveCashBoxSettings")), Qt::LeftButton);
        VANTORIX_WAIT_COMPARE(dialogTitle(f.window()), QStringLiteral("Сохранено"));
        const Json saved = f.sent("SaveKKM").at(0);
        QVERIFY(saved.at("ofd_token") == 1234);
        QVERIFY(saved.at("local_name") == "Касса у входа");
        // The memo's newlines are sent as \r\n and a trailing \r\n is added. The quote and the
        // backslash are kept as typed.
        QVERIFY(saved.at("custom_data") == Json({{"AdvertisingText", "Строка \"1\"\r\nC:\\чек\r\n"}}));
        // Everything the tab does not edit goes back exactly as it was listed.
        for (const char* kept : {"id",
                                 "ofd_id",
                                 "ofd_uid",
                                 "vendor_id",
                                 "reg_info",
                                 "printer",
                                 "bindings",
                                 "shift_state",
                                 "shift_open_date",
                                 "shift_close_date",
                                 "fr_shift_number",
                                 "shift_document_number",
                                 "cash_sum",
                                 "revenue",
                                 "non_nullable_sums",
                                 "start_shift_non_nullable_sums",
                                 "use_software_vpn",
                                 "auto_withdraw_money",
                                 "vat_certificate",
                                 "owner_id",
                                 "ads_info"}) {
            QVERIFY2(saved.at(kept) == listed.at(kept), kept);
        }

        // Closing the message reloads the list and returns to it.
        const size_t listCalls = f.sent("GetKKMList").size();
        VANTORIX_STEP(pressDialogButton(f.window(), 0));
        VANTORIX_WAIT(f.sent("GetKKMList").size() > listCalls);
        VANTORIX_WAIT(!busy(f.window()));
        QCOMPARE(f.currentTab()->objectName(), QStringLiteral("tiCashBoxList"));
        QVERIFY(f.row(QStringLiteral("Касса у входа")) >= 0);
    }

    // A box added straight to the simulator with no name and no custom data is shown as "Касса
    // <id>", and saving its settings stores that shown name. An empty token goes as 0 and an empty
    // memo as an empty AdvertisingText, unlike the add form, which leaves custom_data out.
    void namelessCashBoxSavesItsShownNameNoTokenAndEmptyAdvertising() {
        CashBoxFixture f;
        QVERIFY(f.start());
        // A registered cash box nobody named: the cash core registers it on adding.
        const auto added = f.sim().post(
            "SaveKKM",
            {{"id", 0}, {"ofd_uid", "9E8D7C6B5A4F4E3D2C1B0A9988776655"}, {"ofd_id", 200300}, {"ofd_token", 4455}},
            SimProcess::kAdminPin);
        QCOMPARE(added.code(), 0);
        const Json listed = boxWithOfdId(f.listAnswer(), 200300);
        QVERIFY(listed.at("custom_data").is_null());
        const int id = listed.at("id").get<int>();
        f.refresh();
        // Listed by its serial, since it has no name.
        VANTORIX_STEP(clickRow(f.list(), f.row(QString::fromStdString(listed.at("vendor_id")))));
        QTest::mouseClick(f.find<QPushButton>(QStringLiteral("btnCashBoxSettings")), Qt::LeftButton);
        QCOMPARE(f.find<QLineEdit>(QStringLiteral("edKKMName"))->text(), QStringLiteral("Касса %1").arg(id));
        QVERIFY(f.find<QPlainTextEdit>(QStringLiteral("memAdvertisingText"))->toPlainText().isEmpty());
        f.find<QLineEdit>(QStringLiteral("edKKMToken"))->clear();

        QTest::mouseClick(f.find<QPushButton>(QStringLiteral("btnSaveCashBoxSettings")), Qt::LeftButton);
        VANTORIX_WAIT(!f.sent("SaveKKM").empty());
        const Json saved = f.sent("SaveKKM").at(0);
        QVERIFY(saved.at("local_name") == QStringLiteral("Касса %1").arg(id).toStdString());
        QVERIFY(saved.at("ofd_token") == 0);
        QVERIFY(saved.at("custom_data") == Json({{"AdvertisingText", ""}}));
        VANTORIX_WAIT(!busy(f.window()));
    }

    // 0 asks for no preselection, a listed ofd_id selects its row, and an id not on the list falls
    // back to the first row.
    void pickListPreselection_data() {
        QTest::addColumn<quint32>("kkmID");
        QTest::addColumn<int>("selected");
        QTest::newRow("none asked") << 0u << -1;
        QTest::newRow("known") << 100102u << 1;
        QTest::newRow("unknown takes the first") << 999999u << 0;
    }
    void pickListPreselection() {
        QFETCH(quint32, kkmID);
        QFETCH(int, selected);
        CashBoxFixture f;
        QVERIFY(f.start());
        auto* picker = new QComboBox(f.window());
        // Fills the combo box from the cash core's list asynchronously, hence the wait for five
        // entries. Each entry carries the ofd_id, the detail line and the advertising text in
        // their roles.
        RefreshKKMList(f.session(), picker, kkmID);
        VANTORIX_WAIT_COMPARE(picker->count(), 5);
        QCOMPARE(picker->currentIndex(), selected);
        using namespace vantorix::cashbox;
        QCOMPARE(picker->itemText(0), kHall);
        QCOMPARE(picker->itemData(0, OfdIdRole).toUInt(), 100101u);
        QCOMPARE(picker->itemData(0, AdvertisingTextRole).toString(),
                 QStringLiteral("Спасибо за покупку! Ждём вас снова."));
        QCOMPARE(picker->itemData(1, DetailRole).toString(), QStringLiteral("ID:100102 РНМ:600300654321"));
        QVERIFY(picker->itemData(2, AdvertisingTextRole).toString().isEmpty());
    }
};

QTEST_MAIN(CashBoxPageTest)
#include "tst_cashboxpage.moc"
