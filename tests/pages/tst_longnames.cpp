// A name of any length shows in the lists as its beginning cut with "…": neither a blank row nor a list scrolled
// sideways. Rows are put into the lists' models directly, as a refresh would leave them.
#include "base/model/kkmobject.h"
#include "base/model/kkmoperator.h"
#include "gui/pages/cashboxes/cashboxpage.h"
#include "gui/pages/cashboxes/cashboxrows.h"
#include "gui/pages/operators/operatorrows.h"
#include "gui/pages/operators/operatorspage.h"
#include "gui/toolkit/session.h"
#include "gui/toolkit/stylebook.h"

#include <QImage>
#include <QListView>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Pixels of the row that differ clearly from the row's own background (its right edge, which no text reaches).
int inkIn(QListView* list, int row) {
    const QImage image = list->viewport()->grab().toImage();
    const QRect rect = list->visualRect(list->model()->index(row, 0)).intersected(image.rect());
    const QColor background = image.pixelColor(rect.right() - 2, rect.center().y());
    int ink = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.lightness() - background.lightness()) > 80)
                ++ink;
        }
    return ink;
}

QString hugeName() {
    return u"Касса "_s + QString(2 * 1024 * 1024, u'Ж');
}

} // namespace

class LongNamesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { vantorix::applyStyleBook(); }

    void cashBoxListElidesAHugeName() {
        const vantorix::Session session; // nothing of the shell: the rows are put in by hand
        TCashBoxPage page(session);
        page.resize(800, 600);
        auto* list = page.findChild<QListView*>(u"lbxCashBoxList"_s);
        auto kkm = std::make_unique<TKKMObject>();
        kkm->local_name = hugeName();
        std::vector<std::unique_ptr<TKKMObject>> cashBoxes;
        cashBoxes.push_back(std::move(kkm));
        page.findChild<vantorix::cashbox::CashBoxListModel*>()->setCashBoxes(std::move(cashBoxes));
        page.findChild<QStackedWidget*>(u"tcCashBox"_s)->setCurrentIndex(1);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QVERIFY(inkIn(list, 0) > 50);
        QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
    }

    void operatorListElidesAHugeName() {
        const vantorix::Session session;
        TOperatorsPage page(session);
        page.resize(800, 600);
        auto* list = page.findChild<QListView*>(u"lbxOperatorList"_s);
        TKKMOperator op;
        op.id = 7;
        op.name = hugeName();
        op.role = lrCashier;
        page.findChild<vantorix::operators::OperatorListModel*>()->setOperators({op});
        page.findChild<QStackedWidget*>(u"tsOperators"_s)->setCurrentIndex(1);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QVERIFY(inkIn(list, 0) > 50);
        QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
    }
};

QTEST_MAIN(LongNamesTest)
#include "tst_longnames.moc"
