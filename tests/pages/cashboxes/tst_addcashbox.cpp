// Registering cash boxes against the simulator: the serial number window and adding an existing cash box.
#include "cashboxfixture.h"

#include "gui/pages/cashboxes/addcashboxform.h"
#include "gui/pages/cashboxes/getvendoridform.h"
#include "gui/pages/cashboxes/selectofdform.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

using vantorix::json::Json;
using namespace vantorix::test;

namespace {

// Operator uids from the simulator's list of three. The first is the operator that allows the
// software VPN tick; the second is one that does not.
const QString kVpnOfd = QStringLiteral("76A41602F148468EA85FA0ECBA8B4BBB");
const QString kOtherOfd = QStringLiteral("3C1F0E7A9B2D4E6F8A1B2C3D4E5F6A7B");

// Chooses the operator with `uid` the way the user does, from the drop-down's entries.
void chooseOfd(QComboBox* list, const QString& uid) {
    // findData compares each entry's user data, so the uid must match an entry's data, not its
    // text. A failed QVERIFY returns from this helper only, and the caller goes on with the
    // selection unchanged.
    const int index = list->findData(uid);
    QVERIFY(index >= 0);
    list->setCurrentIndex(index);
}

} // namespace

// Each slot starts its own fixture on the simulator and loads the cash box list before opening a
// form.
class AddCashBoxTest : public QObject {
    Q_OBJECT

private slots:
    // Entry 1 of the header's add list opens the form for an existing cash box. activated is
    // emitted by hand because setCurrentIndex does not emit it.
    void addExistingCashBox() {
        CashBoxFixture f;
        QVERIFY(f.start());
        f.refresh();
        auto* add = f.find<QComboBox>(QStringLiteral("cbCashBoxAddPageHeader"));
        add->setCurrentIndex(1);
        emit add->activated(1);
        auto* form = f.window()->findChild<TfmAddCashBox*>();
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), QStringLiteral("Добавить существующую кассу"));
        QCOMPARE(add->currentIndex(), -1); // the command list shows "Добавить" again

        auto* ofd = form->findChild<QComboBox*>(QStringLiteral("cbOfdList"));
        auto* vpn = form->findChild<QCheckBox*>(QStringLiteral("cbUseSoftwareVPN"));
        auto* id = form->findChild<QLineEdit*>(QStringLiteral("edKKMId"));
        auto* token = form->findChild<QLineEdit*>(QStringLiteral("edKKMToken"));
        auto* save = form->findChild<QPushButton*>(QStringLiteral("btnSaveKKM"));
        // The operator list fills asynchronously. Until an operator is chosen, the VPN tick and
        // the save button stay disabled.
        VANTORIX_WAIT_COMPARE(ofd->count(), 3);
        VANTORIX_WAIT(!busy(form));
        QCOMPARE(ofd->currentIndex(), -1);
        QVERIFY(!vpn->isEnabled());
        QVERIFY(!save->isEnabled());

        // The software VPN belongs to one operator only, and every change of operator clears the tick.
        const struct {
            QString uid;
            bool tickBefore;
            bool vpnEnabled;
        } changes[] = {{kVpnOfd, false, true}, {kOtherOfd, true, false}, {kVpnOfd, true, true}};
        // The tick is set before each change, so its clearing is seen to come from the change of
        // operator.
        for (const auto& change : changes) {
            vpn->setChecked(change.tickBefore);
            chooseOfd(ofd, change.uid);
            QCOMPARE(vpn->isEnabled(), change.vpnEnabled);
            QVERIFY(!vpn->isChecked());
        }

        QTest::keyClicks(id, QStringLiteral("70x07")); // digits only
        QCOMPARE(id->text(), QStringLiteral("7007"));
        QVERIFY(!save->isEnabled()); // no token yet
        QTest::keyClicks(token, QStringLiteral("31337"));
        // Save needs both an id and a token; clearing the id disables it again.
        QVERIFY(save->isEnabled());
        id->clear();
        QVERIFY(!save->isEnabled());
        QTest::keyClicks(id, QStringLiteral("7007"));
        vpn->setChecked(true);
        form->findChild<QLineEdit*>(QStringLiteral("edKKMName"))->setText(QStringLiteral("Касса у окна"));

        // Saving closes the form, reloads the list to six rows with the new name and returns to
        // the list tab.
        QTest::mouseClick(save, Qt::LeftButton);
        VANTORIX_WAIT(!f.window()->findChild<TfmAddCashBox*>());
        VANTORIX_WAIT(f.row(QStringLiteral("Касса у окна")) >= 0);
        VANTORIX_WAIT(!busy(f.window()));
        QCOMPARE(rowCount(f.list()), 6);
        QCOMPARE(f.currentTab()->objectName(), QStringLiteral("tiCashBoxList"));

        // A new cash box goes with id 0 and its shift and document numbers at 1. The id and the
        // token are sent as numbers and the operator uid as text.
        const Json sent = f.sent("SaveKKM").at(0);
        QVERIFY(sent.at("id") == 0);
        QVERIFY(sent.at("shift_document_number") == 1);
        QVERIFY(sent.at("fr_shift_number") == 1);
        QVERIFY(sent.at("ofd_id") == 7007);
        QVERIFY(sent.at("ofd_token") == 31337);
        QVERIFY(sent.at("ofd_uid") == kVpnOfd.toStdString());
        QVERIFY(sent.at("use_software_vpn") == true);
        QVERIFY(sent.at("custom_data").is_null()); // an empty memo leaves custom_data absent
    }

    // Rejecting the form sends no SaveKKM and reloads nothing: the single GetKKMList is the
    // refresh's own.
    void closingWithoutSavingKeepsTheList() {
        CashBoxFixture f;
        QVERIFY(f.start());
        f.refresh();
        emit f.find<QComboBox>(QStringLiteral("cbCashBoxAddPageHeader"))->activated(1);
        auto* form = f.window()->findChild<TfmAddCashBox*>();
        QVERIFY(form);
        auto* ofd = form->findChild<QComboBox*>(QStringLiteral("cbOfdList"));
        VANTORIX_WAIT_COMPARE(ofd->count(), 3);
        form->reject();
        VANTORIX_WAIT(!f.window()->findChild<TfmAddCashBox*>());
        QCOMPARE(f.sent("GetKKMList").size(), size_t(1));
        QVERIFY(f.sent("SaveKKM").empty());
    }

    // Entry 0 of the add list opens the operator choice, whose serial number button is enabled
    // only once an operator is chosen. The window it opens carries that operator's uid and asks
    // for a new number each time its button is pressed.
    void serialNumberCanBeAskedAgain() {
        CashBoxFixture f;
        QVERIFY(f.start());
        f.refresh();
        emit f.find<QComboBox>(QStringLiteral("cbCashBoxAddPageHeader"))->activated(0);
        auto* select = f.window()->findChild<TfmSelectOFD*>();
        QVERIFY(select);
        auto* ofd = select->findChild<QComboBox*>(QStringLiteral("cbOfdList"));
        auto* getVendorId = select->findChild<QPushButton*>(QStringLiteral("btnGetVendorID"));
        VANTORIX_WAIT_COMPARE(ofd->count(), 3);
        QVERIFY(!getVendorId->isEnabled());
        chooseOfd(ofd, kOtherOfd);
        QVERIFY(getVendorId->isEnabled());
        VANTORIX_WAIT(!busy(select));
        QTest::mouseClick(getVendorId, Qt::LeftButton);

        auto* serial = select->findChild<TfmGetVendorID*>();
        QVERIFY(serial);
        QCOMPARE(serial->ofd_uid, kOtherOfd);
        QCOMPARE(serial->findChild<QLabel*>(QStringLiteral("lbOfdName"))->text(), QStringLiteral("АО «Транстелеком»"));
        auto* vendorId = serial->findChild<QLabel*>(QStringLiteral("lbVendorID"));
        auto* year = serial->findChild<QLabel*>(QStringLiteral("lbYear"));
        VANTORIX_WAIT(!vendorId->text().isEmpty());
        VANTORIX_WAIT(!busy(serial));
        const QString first = vendorId->text();
        QVERIFY(first.startsWith(QStringLiteral("TTC02")));
        QCOMPARE(year->text(), QString::number(QDate::currentDate().year()));

        year->clear(); // so that the second answer visibly writes it again
        QTest::mouseClick(serial->findChild<QPushButton*>(QStringLiteral("btnGetVendorID")), Qt::LeftButton);
        // The simulator answers each request with a different number, so a change of text marks
        // the second answer.
        VANTORIX_WAIT(vendorId->text() != first);
        VANTORIX_WAIT_COMPARE(year->text(), QString::number(QDate::currentDate().year()));
        const auto asked = f.sent("GetVendorId");
        QCOMPARE(asked.size(), size_t(2));
        QVERIFY(asked[1].at("ofd_uid") == kOtherOfd.toStdString());

        // The copy button puts the number currently shown on the system clipboard.
        QTest::mouseClick(serial->findChild<QPushButton*>(QStringLiteral("btnCopyVendorID")), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), vendorId->text());
    }
};

QTEST_MAIN(AddCashBoxTest)
#include "tst_addcashbox.moc"
