// The kit's pick list: the closed and open entry styles, the chosen entry's height, and the wheel that never
// changes a choice.
#include "gui/kit/picklist.h"
#include "gui/kit/rowdelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace Qt::StringLiterals;
using vantorix::kit::PickList;

class PickListTest : public QObject {
    Q_OBJECT

    static QStringList styles(const PickList& list) {
        // Collects each entry's style name in row order.
        QStringList all;
        for (int i = 0; i < list.count(); ++i)
            all << list.entryStyle(i);
        return all;
    }

private slots:
    // With no choice, every entry uses the detail style. A closed list gives the chosen entry the
    // one-line style, and an open list shows them all in the detail style.
    void entriesSwitchStylesWithTheListOpenOrClosed() {
        QWidget window;
        auto* list = new PickList(&window);
        vantorix::kit::setUpPickList(list, u"cbCashBoxes"_s, u"Выберите кассу"_s, u"Касса"_s);
        (new QVBoxLayout(&window))->addWidget(list);
        window.resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (const QString& name : {u"Касса 1"_s, u"Касса 2"_s, u"Касса 3"_s}) {
            list->addItem(name);
            list->setItemData(list->count() - 1, u"ID:1 РНМ:2"_s, vantorix::kit::DetailRole);
        }
        // Index -1 means no choice: the placeholder shows, and the current text is empty.
        list->setCurrentIndex(-1);
        const QString one = vantorix::kit::oneLineEntryStyle(), two = vantorix::kit::detailEntryStyle();
        QCOMPARE(one, u"ListBoxItemStyle"_s);
        QCOMPARE(two, u"ListBoxDetailItemStyle"_s);
        QCOMPARE(list->placeholderText(), u"Выберите кассу"_s);
        QCOMPARE(list->currentText(), QString());
        QCOMPARE(styles(*list), QStringList({two, two, two}));

        list->setCurrentIndex(1);
        QCOMPARE(styles(*list), QStringList({two, one, two}));
        const QStyleOptionViewItem option;
        // The chosen row's height comes from the delegate with a default option and stays
        // kChosenEntryHeight whether the list is open or closed.
        const auto height = [&](int row) {
            return list->itemDelegate()->sizeHint(option, list->model()->index(row, 0)).height();
        };
        QCOMPARE(height(1), PickList::kChosenEntryHeight);

        list->showPopup();
        QVERIFY(list->isOpen());
        QCOMPARE(styles(*list), QStringList({two, two, two}));
        QCOMPARE(height(1), PickList::kChosenEntryHeight);
        list->hidePopup();
        QVERIFY(!list->isOpen());
        QCOMPARE(styles(*list), QStringList({two, one, two}));

        // A refill restyles what it brings.
        list->clear();
        list->addItem(u"Касса 4"_s);
        list->setCurrentIndex(0);
        // The refilled entry has no detail data, and being chosen it takes the one-line style.
        QCOMPARE(styles(*list), QStringList({one}));
    }

    void wheelLeavesTheChoice() {
        QWidget window;
        auto* list = new PickList(&window);
        vantorix::kit::setUpPickList(list, u"cbCashBoxes"_s, u"Выберите кассу"_s, u"Касса"_s);
        list->addItems({u"a"_s, u"b"_s, u"c"_s});
        list->setCurrentIndex(1);
        window.show();
        const QPointF at = list->rect().center();
        // In Qt, 120 is one wheel notch in eighths of a degree. One notch each way, sent straight
        // to the list, must leave the choice at index 1.
        for (int delta : {120, -120}) {
            QWheelEvent wheel(at, list->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(list, &wheel);
            QCOMPARE(list->currentIndex(), 1);
        }
    }
};

QTEST_MAIN(PickListTest)
#include "tst_picklist.moc"
