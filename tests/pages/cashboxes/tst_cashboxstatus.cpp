// Offline, blocked and rejected-token cash boxes at a glance: the details tab's status line and the list rows'
// markers, against the simulator's demo data and for every combination of the record's flags.
#include "cashboxfixture.h"

#include "base/model/kkmobject.h"
#include "gui/pages/cashboxes/cashboxstatus.h"
#include "gui/toolkit/stylebook.h"

using vantorix::cashbox::CashBoxStatusLine;
using vantorix::cashbox::StatusMarkerRole;
using vantorix::cashbox::StatusSeverity;
using vantorix::json::Json;
using namespace vantorix::test;

// Qt Test runs each private slot as a test case; the class is declared in this .cpp, so the moc
// include at the end is needed for Q_OBJECT.
class CashBoxStatusTest : public QObject {
    Q_OBJECT

private slots:
    // Table-driven check of the status for each flag combination. Blocked outranks offline, and
    // its line comes first when both are set. Offline drops the seconds (09:05:30 shows as 09:05)
    // and leaves out the "с …" part when no start date is set. A bad token alone is only a
    // Warning.
    void statusTextsForEveryFlag() {
        const struct {
            const char* what;
            bool offline, blocked, invalidToken;
            QDateTime since;
            StatusSeverity severity;
            QString text;
        } cases[] = {
            {"fine", false, false, false, {}, StatusSeverity::None, {}},
            {"offline", true, false, false, QDateTime(QDate(2026, 3, 4), QTime(9, 5, 30)), StatusSeverity::Warning,
             QStringLiteral("Автономный режим с 04.03.2026 09:05, не отправлено в ОФД: 7")},
            {"offline without a start",
             true,
             false,
             false,
             {},
             StatusSeverity::Warning,
             QStringLiteral("Автономный режим, не отправлено в ОФД: 7")},
            {"blocked",
             false,
             true,
             false,
             {},
             StatusSeverity::Blocked,
             QStringLiteral("Касса заблокирована: не передано 34 документа")},
            {"invalid token",
             false,
             false,
             true,
             {},
             StatusSeverity::Warning,
             QStringLiteral("Токен ОФД недействителен")},
            {"blocked and offline", true, true, false, QDateTime(QDate(2026, 3, 4), QTime(23, 59)),
             StatusSeverity::Blocked,
             QStringLiteral("Касса заблокирована: не передано 34 документа\n"
                            "Автономный режим с 04.03.2026 23:59, не отправлено в ОФД: 7")},
        };
        // blocked_info and the ticket count of 7 are set in every case, but they show up only
        // under their flag, so the "fine" case still expects empty text.
        for (const auto& c : cases) {
            TKKMObject kkm;
            kkm.is_offline = c.offline;
            kkm.is_blocked = c.blocked;
            kkm.blocked_info = QStringLiteral("не передано 34 документа");
            kkm.is_invalid_token = c.invalidToken;
            kkm.offline_start_date = c.since;
            kkm.offline_ticket_number = 7;
            // The same record goes through both the plain function and the widget, so the joined
            // lines and the label text must match exactly.
            const auto status = vantorix::cashbox::cashBoxStatus(kkm);
            QVERIFY2(status.severity == c.severity, c.what);
            QCOMPARE(status.lines.join(u'\n'), c.text);

            CashBoxStatusLine line;
            line.showStatus(kkm);
            // The line is never put on screen, so isVisibleTo(nullptr) reports whether showStatus
            // left it hidden rather than whether it is really visible.
            QCOMPARE(line.isVisibleTo(nullptr), c.severity != StatusSeverity::None);
            QCOMPARE(line.text(), c.text);
        }
    }

    // The style book is applied before the fixture starts so that styleLookup below can find the
    // blocked style on the label.
    void demoBoxesShowTheirStateOnTheDetailsAndTheRows() {
        vantorix::applyStyleBook();
        CashBoxFixture f;
        QVERIFY(f.start());
        f.refresh();
        const Json answer = f.listAnswer();
        // Returns an empty Json when no entry has that ofd_id.
        const auto box = [&answer](quint32 ofdId) {
            for (const Json& b : answer)
                if (b.at("ofd_id").get<quint32>() == ofdId)
                    return b;
            return Json();
        };
        // The expected offline text is built from the simulator's own answer instead of fixed
        // values. The ISO timestamp is parsed with milliseconds and then formatted to minutes,
        // like the status line.
        const QDateTime since = QDateTime::fromString(
            QString::fromStdString(box(100105).at("offline_start_date").get<std::string>()), Qt::ISODateWithMs);
        const struct {
            QString row;
            StatusSeverity severity;
            QString text;
        } cases[] = {
            {QStringLiteral("Касса 1 — торговый зал"), StatusSeverity::None, {}},
            {QStringLiteral("Касса 4 — у входа"), StatusSeverity::Blocked,
             QStringLiteral("Касса заблокирована: ") + QString::fromStdString(box(100104).at("blocked_info"))},
            {QStringLiteral("Касса 5 — выездная торговля"), StatusSeverity::Warning,
             QStringLiteral("Автономный режим с %1, не отправлено в ОФД: %2")
                 .arg(since.toString(QStringLiteral("dd.MM.yyyy hh:mm")))
                 .arg(box(100105).at("offline_ticket_number").get<int>())},
        };
        for (const auto& c : cases) {
            const int row = f.row(c.row);
            QVERIFY(row >= 0);
            // The role carries the severity as an int, so the enum is cast before comparing.
            QCOMPARE(rowValue(f.list(), row, StatusMarkerRole).toInt(), static_cast<int>(c.severity));
            QCOMPARE(rowValue(f.list(), row, Qt::AccessibleDescriptionRole).toString(), c.text);

            VANTORIX_STEP(clickRow(f.list(), row));
            // Waits until the details tab is current and nothing is busy before the label is read.
            VANTORIX_WAIT(f.currentTab()->objectName() == QStringLiteral("tiCashBoxInfo") && !busy(f.window()));
            auto* line = f.find<QLabel>(QStringLiteral("lbKKMStatus"));
            QVERIFY(line);
            QCOMPARE(line->isVisible(), c.severity != StatusSeverity::None);
            QCOMPARE(line->text(), c.text);
            if (c.severity == StatusSeverity::Blocked)
                QCOMPARE(vantorix::styleLookup(line), QStringLiteral("CashBoxStatusBlockedStyle"));
            grab(f, c.row);
            // Goes back to the list and waits for its tab, so the next case's row lookup and click
            // act on the list.
            f.page()->goBack();
            VANTORIX_WAIT(f.currentTab()->objectName() == QStringLiteral("tiCashBoxList"));
        }
        // Makes sure the demo box's offline start date does not begin with 1899, so the date
        // compared above came from a value that was set.
        QVERIFY(!box(100105).at("offline_start_date").get<std::string>().starts_with("1899"));
        grab(f, QStringLiteral("list"));
    }

private:
    // With VANTORIX_GRAB_DIR set, the window at the two sizes every page must fit, for a look.
    static void grab(CashBoxFixture& f, const QString& what) {
        // Without the variable this does nothing, so normal runs save no pictures.
        const QString folder = qEnvironmentVariable("VANTORIX_GRAB_DIR");
        if (folder.isEmpty())
            return;
        // Resizes both the window and the page, and waits until the page has its new size before
        // grabbing.
        for (const QSize size : {QSize(800, 600), QSize(1280, 800)}) {
            f.window()->resize(size);
            f.page()->resize(size);
            QTRY_COMPARE(f.page()->size(), size);
            // Only the first seven characters of `what` go into the name. "Касса 4 — у входа"
            // gives status-Касса 4-800x600.png, and "list" stays as it is.
            f.page()->grab().save(QStringLiteral("%1/status-%2-%3x%4.png")
                                      .arg(folder, what.left(7))
                                      .arg(size.width())
                                      .arg(size.height()));
        }
    }
};

// Generates main() for this test class.
QTEST_MAIN(CashBoxStatusTest)
#include "tst_cashboxstatus.moc"
