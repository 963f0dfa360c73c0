// The receipt page and the position editor against the simulator: totals, rows, the editor's live amounts and
// confirm rule, edit mode, deletion, the submit button's rule, the display under a comma locale, and the layout.
#include "receiptfixture.h"

#include "app/mainwindow.h"
#include "app/pageregistry.h"
#include "base/model/kkmoperator.h"

#include "gui/pages/receipts/amountlimit.h"

#include <QAccessible>
#include <QApplication>
#include <QLocale>
#include <QScrollArea>
#include <QScrollBar>

using namespace Qt::StringLiterals;
using vantorix::test::ReceiptFixture;
using Position = ReceiptFixture::Position;

namespace {

// Finds the label anywhere below root without a null check, so a wrong name crashes the test
// instead of failing it.
QString text(QWidget* root, const char* name) {
    return root->findChild<QLabel*>(QLatin1String(name))->text();
}

// Every visible widget lies inside the visible area of the widgets around it, and nothing scrolls sideways.
void checkFits(QWidget* root) {
    // A horizontal scroll bar maximum of 0 means the content never scrolls sideways.
    for (QScrollArea* area : root->findChildren<QScrollArea*>())
        QCOMPARE(area->horizontalScrollBar()->maximum(), 0);
    // Skips hidden widgets, the scroll areas' own children and viewports, and the contents of a
    // viewport, because scrolled content may rightly reach past its viewport.
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(root) || qobject_cast<QScrollArea*>(w->parentWidget()) ||
            w->objectName() == QStringLiteral("qt_scrollarea_viewport"))
            continue;
        QWidget* parent = w->parentWidget();
        if (!parent || parent->objectName() == QStringLiteral("qt_scrollarea_viewport"))
            continue;
        const QRect inParent = w->geometry();
        // Geometry is in parent coordinates. Shrinking the rectangle by one pixel lets a widget
        // reach one pixel past the parent's right and bottom edges, and widgets of zero size
        // always pass.
        QVERIFY2(parent->rect().contains(inParent.adjusted(0, 0, -1, -1)) || inParent.isEmpty(),
                 qPrintable(
                     QStringLiteral("%1 %2 lies outside %3 %4")
                         .arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()), parent->objectName())
                         .arg(QStringLiteral("%1x%2").arg(parent->width()).arg(parent->height()))));
    }
}

} // namespace

// Each test builds its own fixture with a simulator and a page. The C locale set in init makes
// amounts show with a point, and it undoes the comma locale set by the locale test.
class TicketPageTest : public QObject {
    Q_OBJECT

private slots:
    // Restored before every test, so a failure in the comma-locale test cannot change the formats
    // seen by later tests.
    void init() { QLocale::setDefault(QLocale::c()); }

    // Trace: bread 300 less its own discount of 20 is 280, milk is 200, so the goods come to 480,
    // and the receipt discount of 30 leaves 450 to pay. The VAT contained in 450 at 12% is
    // 450×12/112 = 48.214, shown as 48.21. Index 2 of the taxation type gives 12% with the default
    // rates.
    void totalsOfTheExampleWithBothReceiptModifiers() {
        ReceiptFixture f;
        QVERIFY(f.start());
        f.open();
        TTicketPage* p = f.page();
        f.add({QStringLiteral("Хлеб"), QStringLiteral("300"), 1, 0, 0, 0, 0, QStringLiteral("20")});
        f.add({QStringLiteral("Молоко"), QStringLiteral("200"), 1});
        p->cbTaxationType->setCurrentIndex(2);
        QTest::keyClicks(p->edModifier, QStringLiteral("30"));
        QCOMPARE(text(p, "lbSumToPay"), QStringLiteral("450.00 ₸"));
        QCOMPARE(text(p, "lbTaskSum"), QStringLiteral("48.21 ₸"));
        QCOMPARE(p->lbTaxTitle->text(), QStringLiteral("В том числе НДС 12%"));
        QCOMPARE(text(p, "lbDiscountSum"), QStringLiteral("30.00 ₸"));
        QCOMPARE(text(p, "lbMarkupSum"), QStringLiteral("0.00 ₸"));

        // With modifier kind 1 the same 30 becomes a markup, so 480 + 30 = 510.
        p->cbModifier->setCurrentIndex(1);
        QCOMPARE(text(p, "lbSumToPay"), QStringLiteral("510.00 ₸"));
        QCOMPARE(text(p, "lbDiscountSum"), QStringLiteral("0.00 ₸"));
        QCOMPARE(text(p, "lbMarkupSum"), QStringLiteral("30.00 ₸"));

        p->cbModifier->setCurrentIndex(0);
        p->edModifier->setText(QStringLiteral("1000"));
        // A discount larger than the goods brings the amount to pay down to 0.00, not below.
        QCOMPARE(text(p, "lbSumToPay"), QStringLiteral("0.00 ₸"));
        p->edModifier->setText(QStringLiteral("."));
        QCOMPARE(text(p, "lbSumToPay"), QStringLiteral("480.00 ₸")); // a lone point counts as 0

        // Taxation index 1 is the 0% rate, so no VAT is contained.
        p->cbTaxationType->setCurrentIndex(1);
        QCOMPARE(p->lbTaxTitle->text(), QStringLiteral("В том числе НДС 0%"));
        QCOMPARE(text(p, "lbTaskSum"), QStringLiteral("0.00 ₸"));

        // The first row shows its own discount.
        TTicketRow* first = p->rowWidget(0);
        // The row's line is quantity × price before the row's own discount, which is shown apart.
        // Unit index 0 is shown as "шт".
        QCOMPARE(first->part(QStringLiteral("TotalTitle"))->text(), QStringLiteral("1.00 x 300.00 ₸"));
        QCOMPARE(first->part(QStringLiteral("DiscountValue"))->text(), QStringLiteral("20.00 ₸"));
        QCOMPARE(first->part(QStringLiteral("MeasureName"))->text(), QStringLiteral("шт"));
    }

    void editorShowsAmountsAndBuildsTheRecord() {
        ReceiptFixture f;
        QVERIFY(f.start());
        f.open();
        TfmAddTicketPosition* e = f.openEditor();
        QVERIFY(e);
        // The editor offers 33 units, and none is chosen when it opens.
        QCOMPARE(e->cbMeasure->count(), 33);
        QCOMPARE(e->cbMeasure->itemText(0), QStringLiteral("Штука"));
        QCOMPARE(e->cbMeasure->currentIndex(), -1);
        QCOMPARE(e->lbTaxTitle->text(), QStringLiteral("Без НДС"));

        // The section last of the five inputs enables the button at once; quantity 0 keeps it off.
        e->edItemName->setText(QStringLiteral("Чай"));
        QTest::keyClicks(e->edPrice, QStringLiteral("150"));
        e->cbMeasure->setCurrentIndex(0);
        QVERIFY(!e->btnAddTickect->isEnabled());
        e->edQuantity->setValue(2);
        QVERIFY(!e->btnAddTickect->isEnabled());
        // Name, price, unit and quantity are set, but the button stays off until a section is
        // chosen.
        e->cbSectionCode->setCurrentIndex(2);
        QVERIFY(e->btnAddTickect->isEnabled());
        // A quantity of 0 turns the button off again even when everything else is filled in.
        e->edQuantity->setValue(0);
        QVERIFY(!e->btnAddTickect->isEnabled());
        e->edQuantity->setValue(2);

        QCOMPARE(e->lbTicketTotalSum->text(), QStringLiteral("300.00 ₸"));
        QCOMPARE(e->lbTicketTotalDescription->text(), QStringLiteral("2.00 x 150.00 ₸"));
        e->cbTax->setCurrentIndex(2);
        QCOMPARE(e->lbTaxTitle->text(), QStringLiteral("НДС на позицию 12%"));
        // The VAT contained in 300 at 12% is 300×12/112 = 32.142, shown as 32.14. With quantity 3
        // it is 450×12/112 = 48.21.
        QCOMPARE(e->lbTaskSum->text(), QStringLiteral("32.14 ₸"));
        e->edQuantity->setValue(3); // the VAT line follows the amount
        QCOMPARE(e->lbTaskSum->text(), QStringLiteral("48.21 ₸"));
        e->edQuantity->setValue(2);

        e->cbModifier->setCurrentIndex(1);
        QTest::keyClicks(e->edModifier, QStringLiteral("25"));
        // With modifier kind 1 the 25 is a markup. The position total stays at 2 × 150 = 300,
        // while the VAT follows the amount with the markup.
        QCOMPARE(e->lbDiscountSum->text(), QStringLiteral("0.00 ₸"));
        QCOMPARE(e->lbMarkupSum->text(), QStringLiteral("25.00 ₸"));
        QCOMPARE(e->lbTicketTotalSum->text(), QStringLiteral("300.00 ₸"));
        // The VAT is contained in the 325 paid for the position, markup included: 34.82.
        QCOMPARE(e->lbTaskSum->text(), QStringLiteral("34.82 ₸"));

        // A price that is no number keeps the button off and says so.
        QTest::keyClicks(e->edPrice, QStringLiteral("."));
        // A trailing point still parses as a number, but a second point ("150.5.") makes the price
        // invalid, turns the button off and shows the price error.
        QCOMPARE(e->edPrice->text(), QStringLiteral("150."));
        QVERIFY(e->btnAddTickect->isEnabled()); // "150." is 150
        QTest::keyClicks(e->edPrice, QStringLiteral("5."));
        QVERIFY(!e->btnAddTickect->isEnabled());
        QVERIFY(e->lbPriceError->isVisible());
        e->edPrice->setText(QStringLiteral("150"));
        QVERIFY(!e->lbPriceError->isVisible());

        QTest::mouseClick(e->btnAddTickect, Qt::LeftButton);
        QTRY_VERIFY(!f.page()->positionEditor());
        // Confirming remembers the chosen section in the default ticket fields, so the next editor
        // opens with it selected.
        QCOMPARE(Settings->DefaultTicketFieldsValue()->SectionCode, QStringLiteral("Секция 3"));
        const TSimpleItem item = f.page()->positions().value(0);
        // The stored sum is quantity × price without the markup. Unit "Штука" is written as code
        // "796", and the markup name is built from a fixed phrase followed by the item's name.
        QCOMPARE(item.commodity.sum, 300.0);
        QCOMPARE(item.commodity.section_code, QStringLiteral("Секция 3"));
        QCOMPARE(item.commodity.measure_unit_code, QStringLiteral("796"));
        QCOMPARE(item.markup.name, QStringLiteral("Наценка на позицию Чай"));
        QCOMPARE(item.commodity.taxes.size(), 1);
        QCOMPARE(f.page()->rowWidget(0)->part(QStringLiteral("TaxTitle"))->text(),
                 QStringLiteral("НДС на позицию 12%"));
        QCOMPARE(f.page()->rowWidget(0)->part(QStringLiteral("TaxValue"))->text(), QStringLiteral("34.82 ₸"));
        QCOMPARE(f.page()->rowWidget(0)->part(QStringLiteral("TotalValue"))->text(), QStringLiteral("300.00 ₸"));

        // 0.335 × 3 is 1.005 exactly; "НДС 0%" gives one entry of 0; the remembered section is preselected.
        e = f.openEditor();
        QCOMPARE(e->cbSectionCode->currentText(), QStringLiteral("Секция 3"));
        ReceiptFixture::fill(e, {QStringLiteral("Кофе"), QStringLiteral("0.335"), 3, 0, 0, 1});
        // 0.335 × 3 is held as 10050 units, i.e. 1.005 exactly, and the position keeps that sum
        // without rounding it to two decimals.
        QCOMPARE(e->commodity_sum.units(), 10050);
        QTest::mouseClick(e->btnAddTickect, Qt::LeftButton);
        QTRY_VERIFY(!f.page()->positionEditor());
        const TSimpleItem coffee = f.page()->positions().value(1);
        QCOMPARE(coffee.commodity.sum, 1.005);
        QCOMPARE(coffee.commodity.taxes.size(), 1);
        // The 0% rate still yields one tax entry, with percent 0 and sum 0.
        QCOMPARE(coffee.commodity.taxes[0].percent, 0.0);
        QCOMPARE(coffee.commodity.taxes[0].sum, 0.0);
    }

    // The VAT line of the editor and of the row follow what is paid for the position; the page's VAT on the whole
    // receipt agrees with it, and a tie shows as the printed receipt rounds it.
    void vatOfAPositionWithItsOwnModifier() {
        ReceiptFixture f;
        QVERIFY(f.start());
        f.open();
        TTicketPage* p = f.page();
        // Worked values at 12%: a discount gives 1000 − 200 = 800 and 800×12/112 = 85.714, shown
        // as 85.71. A markup gives 1050 and 1050×12/112 = 112.50. A tie gives 8.82×12/112 = 0.945,
        // which shows as 0.95, so ties round up.
        const struct {
            const char* what;
            QString price;
            int modifierKind;
            QString modifier;
            const char* editorVat;
            const char* toPay;
        } cases[] = {
            {"position discount", QStringLiteral("1000"), 0, QStringLiteral("200"), "85.71 ₸", "800.00 ₸"},
            {"position markup", QStringLiteral("1000"), 1, QStringLiteral("50"), "112.50 ₸", "1050.00 ₸"},
            {"a tie", QStringLiteral("8.82"), 0, {}, "0.95 ₸", "8.82 ₸"},
        };
        for (const auto& c : cases) {
            // Each case starts with an empty receipt, so its position is always row 0 and the
            // page's VAT comes from that position alone.
            p->ClearTicket();
            TfmAddTicketPosition* e = f.openEditor();
            QVERIFY(e);
            ReceiptFixture::fill(e, {QStringLiteral("Сыр"), c.price, 1, 0, 0, 2, c.modifierKind, c.modifier});
            QCOMPARE(e->lbTaskSum->text(), QString::fromUtf8(c.editorVat));
            QTest::mouseClick(e->btnAddTickect, Qt::LeftButton);
            QTRY_VERIFY(!p->positionEditor());
            QCOMPARE(p->rowWidget(0)->part(QStringLiteral("TaxValue"))->text(), QString::fromUtf8(c.editorVat));
            p->cbTaxationType->setCurrentIndex(2);
            QCOMPARE(text(p, "lbSumToPay"), QString::fromUtf8(c.toPay));
            QVERIFY2(text(p, "lbTaskSum") == QString::fromUtf8(c.editorVat), c.what);
        }
    }

    // Amounts beyond what the wire carries are marked, said and never sent; none wraps into a small or negative one.
    void amountsBeyondTheWireAreRefused() {
        ReceiptFixture f;
        QVERIFY(f.start());
        f.open();
        TTicketPage* p = f.page();
        TfmAddTicketPosition* e = f.openEditor();
        QVERIFY(e);
        // Price 10 000 000 × quantity 1 000 000 000 is beyond what the wire carries. Both inputs
        // are marked through the "amountTooLarge" property, and the total must not show a value
        // that wrapped negative.
        ReceiptFixture::fill(e, {QStringLiteral("Слиток"), QStringLiteral("10000000"), 1000000000});
        QVERIFY(!e->btnAddTickect->isEnabled());
        QVERIFY(e->lbAmountError->isVisibleTo(e));
        QVERIFY(e->lbAmountError->text().startsWith(QStringLiteral("Сумма слишком велика")));
        QVERIFY(e->edPrice->property("amountTooLarge").toBool());
        QVERIFY(e->edQuantity->property("amountTooLarge").toBool());
        QVERIFY(!e->lbTicketTotalSum->text().startsWith(u'-'));
        // With quantity 1 the amount fits, so the marks and the error clear and the button is
        // enabled again.
        e->edQuantity->setValue(1);
        QVERIFY(e->btnAddTickect->isEnabled());
        QVERIFY(!e->lbAmountError->isVisibleTo(e));
        QVERIFY(!e->edPrice->property("amountTooLarge").toBool());
        // The modifier is checked on its own against the same limit.
        e->edModifier->setText(QStringLiteral("99999999999999999"));
        QVERIFY(!e->btnAddTickect->isEnabled());
        QVERIFY(e->edModifier->property("amountTooLarge").toBool());
        e->reject();
        QTRY_VERIFY(!p->positionEditor());

        // Each position can be sent, their sum cannot.
        TSimpleItem big;
        big.type = ITEM_TYPE_COMMODITY;
        big.commodity.name = QStringLiteral("Слиток");
        big.commodity.price = big.commodity.sum = 300000000000.0;
        big.commodity.quantity = 1;
        p->appendPosition(big);
        p->cbOperationType->setCurrentIndex(2);
        p->edCash->setText(QStringLiteral("1"));
        QVERIFY(p->btnCompleteTIcket->isEnabled());
        QVERIFY(!p->lbAmountError->isVisibleTo(p));
        p->appendPosition(big);
        QVERIFY(!p->btnCompleteTIcket->isEnabled());
        QVERIFY(p->lbAmountError->isVisibleTo(p));
        QCOMPARE(p->lbAmountError->text(), vantorix::receipt::tooLargeText());
        QTest::mouseClick(p->rowWidget(1)->btnDelete, Qt::LeftButton);
        // Confirming the deletion of the second position brings the total back within the limit
        // and re-enables sending.
        VANTORIX_STEP(f.pressDialogButton(1));
        QVERIFY(p->btnCompleteTIcket->isEnabled());
        // A payment too large to be sent marks its edit.
        p->edCard->setText(QStringLiteral("123456789012345678"));
        QVERIFY(p->edCard->property("amountTooLarge").toBool());
        QVERIFY(!p->btnCompleteTIcket->isEnabled());
        // The handler is called directly even though its button is disabled. The recording
        // pass-through then shows that no TradeOperation body was sent and the page never became
        // busy.
        p->btnCompleteTIcketClick(); // called anyway: nothing is sent
        QVERIFY(!f.busy());
        QVERIFY(f.sent("TradeOperation").empty());
    }

    // The fiscal bodies carry a quantity in thousandths in 32 bits: one beyond 4 294 967.295 is refused as an amount
    // too large is, with its own reason on the line above the button and read out with the box.
    void quantitiesBeyondTheWireAreRefused() {
        using vantorix::receipt::markedTooLarge;
        using vantorix::receipt::quantityTooLargeText;
        ReceiptFixture f;
        QVERIFY(f.start());
        f.open();
        TTicketPage* p = f.page();
        TfmAddTicketPosition* e = f.openEditor();
        QVERIFY(e);
        // Unit index 1 is kilograms, which allows three decimals, so 4294967.296 can be entered.
        // The price of 0.01 keeps even 999999999 × 0.01 = 9 999 999.99 within the amount limit, so
        // only the quantity can be refused.
        ReceiptFixture::fill(e, {QStringLiteral("Гвозди"), QStringLiteral("0.01"), 1, 0, 1}); // kilograms
        const struct {
            double quantity;
            bool refused;
        } cases[] = {{4294967.295, false}, {4294967.296, true}, {999999999, true}, {2, false}};
        for (const auto& c : cases) {
            e->edQuantity->setValue(c.quantity);
            const QByteArray number = QByteArray::number(c.quantity, 'f', 3);
            const char* what = number.constData();
            QVERIFY2(e->btnAddTickect->isEnabled() == !c.refused, what);
            QVERIFY2(markedTooLarge(e->edQuantity) == c.refused, what);
            QVERIFY2(!markedTooLarge(e->edPrice), what); // 0.01 × 999999999 is an amount the wire carries
            QVERIFY2(e->lbAmountError->isVisibleTo(e) == c.refused, what);
            QAccessibleInterface* box = QAccessible::queryAccessibleInterface(e->edQuantity);
            QVERIFY(box);
            // The refusal reason is also the quantity box's accessible description, and the
            // description is empty when the quantity is accepted.
            QCOMPARE(box->text(QAccessible::Description), c.refused ? quantityTooLargeText() : QString());
            if (c.refused)
                QCOMPARE(e->lbAmountError->text(), quantityTooLargeText());
        }
        QVERIFY(quantityTooLargeText().contains(QStringLiteral("4294967.295")));
        // Counted in pieces (one decimal) the nearest quantity above the limit is 4294967.3.
        e->cbMeasure->setCurrentIndex(0);
        // With one decimal, 4294967.3 is the nearest value above the limit that can be entered,
        // and it is refused.
        e->edQuantity->setValue(4294967.3);
        QVERIFY(!e->btnAddTickect->isEnabled());
        QVERIFY(markedTooLarge(e->edQuantity));
        // An amount and a quantity both too large: both reasons are said.
        e->edPrice->setText(QStringLiteral("1000000"));
        QVERIFY(e->lbAmountError->text().startsWith(vantorix::receipt::tooLargeText()));
        QVERIFY(e->lbAmountError->text().endsWith(quantityTooLargeText()));
        e->reject();
        QTRY_VERIFY(!p->positionEditor());

        // A position that came some other way with such a quantity keeps the receipt from being sent.
        TSimpleItem item;
        item.type = ITEM_TYPE_COMMODITY;
        item.commodity.name = QStringLiteral("Гвозди");
        item.commodity.price = 0.01;
        item.commodity.quantity = 5000000;
        item.commodity.sum = 50000;
        p->appendPosition(item);
        p->cbOperationType->setCurrentIndex(2);
        p->edCash->setText(QStringLiteral("50000"));
        QVERIFY(!p->btnCompleteTIcket->isEnabled());
        QVERIFY(p->lbAmountError->isVisibleTo(p));
    }

    // 0.125 kg can be sold: three decimals for measured units, one for counted ones, also when a position is edited.
    void quantityDecimalsFollowTheUnit() {
        ReceiptFixture f;
        QVERIFY(f.start());
        f.open();
        TfmAddTicketPosition* e = f.openEditor();
        QVERIFY(e);
        // With no unit chosen the quantity box allows one decimal.
        QCOMPARE(e->edQuantity->decimals(), 1);
        ReceiptFixture::fill(e, {QStringLiteral("Сыр"), QStringLiteral("4000"), 0.125, 0, 1});
        QCOMPARE(e->cbMeasure->currentText(), QStringLiteral("Килограмм"));
        QCOMPARE(e->edQuantity->decimals(), 3);
        e->edQuantity->clear();
        QTest::keyClicks(e->edQuantity, QStringLiteral("0.125"));
        QCOMPARE(e->edQuantity->value(), 0.125);
        // 0.125 × 4000 = 500. The description shows the quantity with three decimals, while prices
        // keep two.
        QCOMPARE(e->lbTicketTotalSum->text(), QStringLiteral("500.00 ₸"));
        QCOMPARE(e->lbTicketTotalDescription->text(), QStringLiteral("0.125 x 4000.00 ₸"));
        QTest::mouseClick(e->btnAddTickect, Qt::LeftButton);
        QTRY_VERIFY(!f.page()->positionEditor());
        QCOMPARE(f.page()->positions().value(0).commodity.quantity, 0.125);
        // Kilograms are written as unit code "116".
        QCOMPARE(f.page()->positions().value(0).commodity.measure_unit_code, QStringLiteral("116"));
        QCOMPARE(f.page()->rowWidget(0)->part(QStringLiteral("TotalTitle"))->text(),
                 QStringLiteral("0.125 x 4000.00 ₸"));

        QTest::mouseClick(f.page()->rowWidget(0)->btnEdit, Qt::LeftButton);
        e = f.page()->positionEditor();
        QVERIFY(e);
        QCOMPARE(e->edQuantity->value(), 0.125); // the unit is chosen first, so nothing is rounded away
        e->cbMeasure->setCurrentIndex(0);        // pieces
        // Switching back to pieces sets one decimal again in edit mode too.
        QCOMPARE(e->edQuantity->decimals(), 1);
        e->reject();
    }

    // Every row is an ordinary widget: a screen reader finds its name, lines and amounts and presses its buttons,
    // and the keyboard reaches the buttons between "Очистить весь чек" and "Добавить позицию".
    void rowsAreReachableThroughAccessibilityAndKeyboard() {
        ReceiptFixture f;
        QVERIFY(f.start());
        f.open();
        TTicketPage* p = f.page();
        f.add({QStringLiteral("Хлеб"), QStringLiteral("300"), 1, 0, 0, 2, 0, QStringLiteral("20")});
        f.add({QStringLiteral("Молоко"), QStringLiteral("200"), 1});

        // The accessible list has one child per row, and the children follow deletions.
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(p->lbxTicketsList);
        QVERIFY(list);
        QCOMPARE(list->childCount(), 2);
        QAccessibleInterface* first = list->child(0);
        QCOMPARE(first->text(QAccessible::Name), QStringLiteral("Хлеб"));
        // The row's description contains its quantity × price line.
        QVERIFY(first->text(QAccessible::Description).contains(QStringLiteral("1.00 x 300.00 ₸")));
        QStringList texts;
        QAccessibleInterface* editButton = nullptr;
        QAccessibleInterface* deleteButton = nullptr;
        // Only visible parts count. The static texts are collected by name, and the buttons are
        // recognized by names that end with the position's name.
        for (int i = 0; i < first->childCount(); ++i) {
            QAccessibleInterface* part = first->child(i);
            if (part->state().invisible)
                continue;
            if (part->role() == QAccessible::StaticText)
                texts << part->text(QAccessible::Name);
            if (part->role() == QAccessible::Button && part->text(QAccessible::Name) == u"Изменить позицию Хлеб")
                editButton = part;
            if (part->role() == QAccessible::Button && part->text(QAccessible::Name) == u"Удалить позицию Хлеб")
                deleteButton = part;
        }
        // For bread: 300 less 20 is 280, and the VAT contained at 12% is 280×12/112 = 30.00.
        for (const QString& expected : {QStringLiteral("Хлеб"), QStringLiteral("шт"), QStringLiteral("1.00 x 300.00 ₸"),
                                        QStringLiteral("300.00 ₸"), QStringLiteral("Скидка"), QStringLiteral("20.00 ₸"),
                                        QStringLiteral("НДС на позицию 12%"), QStringLiteral("30.00 ₸")})
            QVERIFY2(texts.contains(expected), qPrintable(expected + u" not in "_s + texts.join(u" | "_s)));
        QVERIFY(editButton && deleteButton);

        // Pressed as a screen reader presses: the editor opens, the delete confirmation appears.
        editButton->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(p->positionEditor());
        QCOMPARE(p->positionEditor()->edItemName->text(), QStringLiteral("Хлеб"));
        p->positionEditor()->reject();
        QTRY_VERIFY(!p->positionEditor());
        // Pressing delete opens the confirmation dialog, and confirming removes bread, so milk
        // becomes the first child.
        deleteButton->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(f.dialogTitle(), QStringLiteral("Удалить позицию"));
        VANTORIX_STEP(f.pressDialogButton(1));
        QCOMPARE(p->lbxTicketsList->count(), 1);
        QCOMPARE(list->childCount(), 1);
        QCOMPARE(list->child(0)->text(QAccessible::Name), QStringLiteral("Молоко"));

        f.add({QStringLiteral("Чай"), QStringLiteral("50"), 1});
        // The window must be active before focus moves and Tab presses take effect.
        f.window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.window()));
        QList<QWidget*> order;
        p->btnClearTicket->setFocus();
        // Tab order from the clear button runs through each row's edit and delete buttons in row
        // order, then reaches the add button.
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << QApplication::focusWidget();
        }
        QCOMPARE(order, (QList<QWidget*>{p->rowWidget(0)->btnEdit, p->rowWidget(0)->btnDelete, p->rowWidget(1)->btnEdit,
                                         p->rowWidget(1)->btnDelete, p->btnAddItem}));
        p->btnClearTicket->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Space on the first row's edit button opens the editor for that row, which is milk now
        // that bread is gone.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTRY_VERIFY(p->positionEditor());
        QCOMPARE(p->positionEditor()->edItemName->text(), QStringLiteral("Молоко"));
        p->positionEditor()->reject();
    }

    void editModeOpensWithTheMarkupAndNoVatShowsZero() {
        ReceiptFixture f;
        QVERIFY(f.start());
        f.open();
        // The position carries both a discount of 5 and a markup of 7, and its tax of 12%
        // corresponds to the editor's tax index 2.
        TSimpleItem both;
        both.type = ITEM_TYPE_COMMODITY;
        both.commodity.name = QStringLiteral("Сыр");
        both.commodity.section_code = QStringLiteral("Секция 2");
        both.commodity.price = 12.5;
        both.commodity.quantity = 4;
        both.commodity.sum = 50;
        both.commodity.measure_unit_code = QStringLiteral("796");
        both.commodity.taxes = {TSimpleTax{101, 12, 50.0 * 12 / 112, true}};
        both.discount = {QStringLiteral("Скидка на позицию Сыр"), 5, {}, {}};
        both.markup = {QStringLiteral("Наценка на позицию Сыр"), 7, {}, {}};
        f.page()->appendPosition(both);

        QTest::mouseClick(f.page()->rowWidget(0)->btnEdit, Qt::LeftButton);
        TfmAddTicketPosition* e = f.page()->positionEditor();
        QVERIFY(e);
        QCOMPARE(e->lbTitleAddTicket->text(), QStringLiteral("Изменить позицию"));
        QCOMPARE(e->btnAddTickect->text(), QStringLiteral("Сохранить"));
        QCOMPARE(e->edPrice->text(), QStringLiteral("12.5"));
        QCOMPARE(e->cbSectionCode->currentText(), QStringLiteral("Секция 2"));
        QCOMPARE(e->cbMeasure->currentText(), QStringLiteral("Штука"));
        QCOMPARE(e->cbTax->currentIndex(), 2);
        // When both are present the editor opens on the markup, kind 1 with value 7.
        QCOMPARE(e->cbModifier->currentIndex(), 1);
        QCOMPARE(e->edModifier->text(), QStringLiteral("7"));
        // Choosing "Без НДС" makes the row show no rate and a VAT of 0.00.
        e->cbTax->setCurrentIndex(0);
        QTest::mouseClick(e->btnAddTickect, Qt::LeftButton);
        QTRY_VERIFY(!f.page()->positionEditor());
        TTicketRow* row = f.page()->rowWidget(0);
        // The first row is numbered 1.
        QCOMPARE(row->objectName(), QStringLiteral("lbiTicket_1"));
        QCOMPARE(row->part(QStringLiteral("TaxTitle"))->text(), QStringLiteral("Без НДС"));
        QCOMPARE(row->part(QStringLiteral("TaxValue"))->text(), QStringLiteral("0.00 ₸"));
        // The editor holds one modifier, so saving keeps the markup of 7 and leaves the discount
        // at 0.
        QCOMPARE(f.page()->positions().value(0).markup.sum, 7.0);
        QCOMPARE(f.page()->positions().value(0).discount.sum, 0.0);
    }

    void deletingRowsKeepsHeightsGapsAndUniqueNames() {
        ReceiptFixture f;
        QVERIFY(f.start());
        f.open();
        TTicketPage* p = f.page();
        const struct {
            const char* name;
            const char* price;
        } goods[] = {{"a", "10"}, {"b", "20"}, {"c", "40"}};
        for (const auto& g : goods)
            f.add({QString::fromLatin1(g.name), QString::fromLatin1(g.price), 1});
        // Three rows make the list 450 high, 150 per row. After one row is deleted the list is 300
        // high.
        QCOMPARE(p->lbxTicketsList->height(), 450);

        QTest::mouseClick(p->rowWidget(1)->btnDelete, Qt::LeftButton);
        QCOMPARE(f.dialogTitle(), QStringLiteral("Удалить позицию"));
        // Button 0 cancels, so the count stays at 3. Button 1 then deletes.
        VANTORIX_STEP(f.pressDialogButton(0)); // "Отмена"
        QCOMPARE(p->lbxTicketsList->count(), 3);
        QTest::mouseClick(p->rowWidget(1)->btnDelete, Qt::LeftButton);
        VANTORIX_STEP(f.pressDialogButton(1));
        QCOMPARE(p->lbxTicketsList->count(), 2);
        QCOMPARE(p->lbxTicketsList->height(), 300);
        // With rows present, 6 pixels separate the list's bottom from the add button.
        QTRY_COMPARE(p->lbxTicketsList->geometry().bottom() + 1 + 6, p->btnAddItem->geometry().top());
        QCOMPARE(text(p, "lbSumToPay"), QStringLiteral("50.00 ₸"));
        // The middle one went, from the receipt and from the rows alike; each row still shows its own position.
        const auto shown = [p] {
            QStringList rows, positions;
            for (int i = 0; i < p->lbxTicketsList->count(); ++i)
                rows << p->rowWidget(i)->part(QStringLiteral("PositionName"))->text();
            for (const TSimpleItem& item : p->positions())
                positions << item.commodity.name;
            return rows == positions
                       ? rows.join(u',')
                       : QStringLiteral("rows %1, positions %2").arg(rows.join(u','), positions.join(u','));
        };
        // The remaining goods are 10 + 40 = 50. After c becomes e with quantity 2, its row shows
        // 80 and the receipt comes to 10 + 80 = 90.
        QCOMPARE(shown(), QStringLiteral("a,c"));
        // Changing the row after the gap changes that position and no other.
        QTest::mouseClick(p->rowWidget(1)->btnEdit, Qt::LeftButton);
        TfmAddTicketPosition* e = p->positionEditor();
        QVERIFY(e);
        QCOMPARE(e->edItemName->text(), QStringLiteral("c"));
        e->edItemName->setText(QStringLiteral("e"));
        e->edQuantity->setValue(2);
        QTest::mouseClick(e->btnAddTickect, Qt::LeftButton);
        QTRY_VERIFY(!p->positionEditor());
        QCOMPARE(shown(), QStringLiteral("a,e"));
        QCOMPARE(text(p, "lbSumToPay"), QStringLiteral("90.00 ₸"));
        QCOMPARE(p->rowWidget(1)->part(QStringLiteral("TotalValue"))->text(), QStringLiteral("80.00 ₸"));

        f.add({QStringLiteral("d"), QStringLiteral("10"), 1});
        QStringList names;
        for (int i = 0; i < p->lbxTicketsList->count(); ++i)
            names << p->rowWidget(i)->objectName();
        // Row names are never reused: b's number 2 stays free, the edited row keeps 3, and the new
        // row d gets 4.
        QCOMPARE(names, (QStringList{QStringLiteral("lbiTicket_1"), QStringLiteral("lbiTicket_3"),
                                     QStringLiteral("lbiTicket_4")}));

        for (int left = 2; left >= 1; --left) {
            QTest::mouseClick(p->rowWidget(0)->btnDelete, Qt::LeftButton);
            VANTORIX_STEP(f.pressDialogButton(1));
            QCOMPARE(p->lbxTicketsList->count(), left);
        }
        // With one row left the list's bottom touches the add button, without the 6-pixel gap.
        QTRY_COMPARE(p->lbxTicketsList->geometry().bottom() + 1, p->btnAddItem->geometry().top());

        QTest::mouseClick(p->btnClearTicket, Qt::LeftButton);
        QCOMPARE(f.dialogTitle(), QStringLiteral("Очистка чека"));
        VANTORIX_STEP(f.pressDialogButton(1));
        QCOMPARE(p->lbxTicketsList->count(), 0);
        // Clearing the whole receipt after confirmation collapses the list to height 0 and empties
        // the positions.
        QCOMPARE(p->lbxTicketsList->height(), 0);
        QVERIFY(p->positions().isEmpty());
    }

    void submitButtonNeedsCashBoxTypePositionAndAPayment() {
        ReceiptFixture f;
        QVERIFY(f.start());
        // Operation type -1 in the defaults makes the combo box open with nothing chosen and show
        // its placeholder.
        Settings->DefaultTicketFieldsValue()->OperationType = -1;
        f.open();
        TTicketPage* p = f.page();
        QCOMPARE(p->cbOperationType->currentIndex(), -1);
        QCOMPARE(p->cbOperationType->placeholderText(), QStringLiteral("Выберите тип операции"));
        f.add({QStringLiteral("a"), QStringLiteral("10"), 1});
        QTest::keyClicks(p->edCash, QStringLiteral("0"));
        // A position and a payment are not enough while no operation type is chosen.
        QVERIFY(!p->btnCompleteTIcket->isEnabled());
        p->cbOperationType->setCurrentIndex(2);
        QVERIFY(p->btnCompleteTIcket->isEnabled());
        p->edCash->clear();
        // A cleared payment field disables sending, while "0" typed in another payment field
        // enables it, so an entered value counts even when it is zero.
        QVERIFY(!p->btnCompleteTIcket->isEnabled());
        QTest::keyClicks(p->edMobile, QStringLiteral("0"));
        QVERIFY(p->btnCompleteTIcket->isEnabled());

        // The buyer's number takes 12 digits and nothing else.
        QTest::keyClicks(p->edClientID, QStringLiteral("12ab3456789012345"));
        // Letters are dropped and the digits are cut at 12: "12ab3456789012345" becomes
        // "123456789012".
        QCOMPARE(p->edClientID->text(), QStringLiteral("123456789012"));
    }

    void commaLocaleShowsCommasAndReadsPoints() {
        // Set before the fixture starts, so the page is built under the Russian locale.
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        ReceiptFixture f;
        QVERIFY(f.start());
        f.open();
        f.add({QStringLiteral("Хлеб"), QStringLiteral("150.5"), 2, 0, 0, 2});
        TTicketPage* p = f.page();
        p->cbTaxationType->setCurrentIndex(2);
        QTest::keyClicks(p->edModifier, QStringLiteral("1.5"));
        // 150.5 × 2 = 301, less the 1.5 typed with a point, is 299.50, shown with a comma. The VAT
        // contained is 299.5×12/112 = 32.089, shown as 32,09.
        QCOMPARE(text(p, "lbSumToPay"), QStringLiteral("299,50 ₸"));
        QCOMPARE(text(p, "lbTaskSum"), QStringLiteral("32,09 ₸"));
        QCOMPARE(p->rowWidget(0)->part(QStringLiteral("TotalTitle"))->text(), QStringLiteral("2,00 x 150,50 ₸"));
        QCOMPARE(p->positions().value(0).commodity.price, 150.5);
        QLocale::setDefault(QLocale::c());
    }

    void operationsEntriesOnlyWithTheSetting() {
        TKKMOperator admin;
        admin.id = 1;
        admin.role = lrAdministrator;
        TKKMOperator cashier = admin;
        cashier.role = lrCashier;
        // A default-constructed operator, used as the case with no role.
        const TKKMOperator nobody;
        const auto offered = [](int id, const TKKMOperator& op, bool operationsPages = false) {
            // Looks up the registry entry for a page id. An id with no entry counts as not
            // offered.
            const auto* entry = vantorix::registeredPage(static_cast<vantorix::kit::PageId>(id));
            return entry && entry->offeredTo(op, operationsPages);
        };
        // Pages 4, 5 and 6 are offered only with the operations setting and to an operator with a
        // role. Page 4 is not offered to a cashier.
        for (int id : {4, 5, 6}) {
            QVERIFY(!offered(id, admin));
            QVERIFY(offered(id, admin, true));
            QVERIFY(!offered(id, nobody, true));
            QCOMPARE(offered(id, cashier, true), id != 4);
        }
        QVERIFY(!offered(7, admin, true));
        // The language choice is offered to everyone, before any connection too.
        QVERIFY(offered(10, admin, true));
        // Page 10 is offered even to the default operator and without the setting.
        QVERIFY(offered(10, nobody));
    }

    void mainWindowOffersAndOpensTheReceiptPage() {
        ReceiptFixture f;
        QVERIFY(f.start());
        // The settings are saved before the window is made, so its navigation and the receipt page
        // read these defaults.
        Settings->setShowOperationsPages(true);
        Settings->DefaultTicketFieldsValue()->KKMId = 100102;
        Settings->DefaultTicketFieldsValue()->OperationType = 1;
        Settings->SaveSettings();
        TfmMain window;
        window.show();
        // With the default current operator, the navigation has no item 6.
        QVERIFY(!window.navigationItem(6)); // nobody has connected yet
        // A global operator that is reset at the end so later tests do not inherit it.
        CurrentOperator.id = 1;
        CurrentOperator.role = lrAdministrator;
        window.BuildNavigation();
        for (int id : {4, 5, 6})
            QVERIFY(window.navigationItem(id));
        window.NavItemClick(window.navigationItem(6));
        auto* page = qobject_cast<TTicketPage*>(window.page(QStringLiteral("tiTicket")));
        QVERIFY(page);
        // The page loads the cash box list on opening and selects 100102 and operation type 1 from
        // the saved defaults.
        RECEIPT_WAIT(page->cbTicketCashBoxList->count() == 5);
        QCOMPARE(page->cbTicketCashBoxList->currentData(vantorix::cashbox::OfdIdRole).toUInt(), 100102u);
        QCOMPARE(page->cbOperationType->currentIndex(), 1);
        page->appendPosition(TSimpleItem{});
        // Chosen again while showing: the page keeps its receipt.
        window.NavItemClick(window.navigationItem(6));
        // Selecting the same navigation item again does not clear the receipt.
        QCOMPARE(page->lbxTicketsList->count(), 1);
        for (const QSize size : {QSize(800, 600), QSize(1280, 800)}) {
            window.resize(size);
            QApplication::processEvents(); // let the layouts settle before measuring (test only)
            // The layout is checked at both sizes, and a screenshot of each is saved next to the
            // test binary.
            checkFits(page);
            window.grab().save(QDir(QStringLiteral(VANTORIX_BINARY_DIR))
                                   .filePath(QStringLiteral("mainwindow_ticket_%1.png").arg(size.width())));
        }
        CurrentOperator = TKKMOperator{};
    }

    void pageAndEditorFitTheirWindows() {
        ReceiptFixture f;
        QVERIFY(f.start());
        f.open();
        // The long name and the large price, quantity and discount stress the widths of the row
        // and of the totals.
        f.add({QStringLiteral("Очень длинное наименование товара, которое не помещается в одну строку"),
               QStringLiteral("123456.78"), 1000, 0, 0, 2, 0, QStringLiteral("1000")});
        f.add({QStringLiteral("b"), QStringLiteral("10"), 1});
        // The page area of the main window: the window less its 320-wide navigation bar.
        for (const QSize window : {QSize(800, 600), QSize(1280, 800)}) {
            // Only the page area is sized here, so the page is checked at the size it gets inside
            // the main window.
            const QSize area(window.width() - 320, window.height());
            f.window()->resize(area);
            f.page()->resize(area);
            QApplication::processEvents(); // let the layouts settle before measuring (test only)
            checkFits(f.page());
            f.page()->grab().save(QDir(QStringLiteral(VANTORIX_BINARY_DIR))
                                      .filePath(QStringLiteral("ticketpage_%1.png").arg(window.width())));
        }
        // The editor is checked once, at the size it opens with.
        TfmAddTicketPosition* e = f.openEditor();
        QVERIFY(e);
        QApplication::processEvents();
        checkFits(e);
        e->grab().save(QDir(QStringLiteral(VANTORIX_BINARY_DIR)).filePath(QStringLiteral("ticketeditor.png")));
        e->reject();
    }
};

QTEST_MAIN(TicketPageTest)
#include "tst_ticketpage.moc"
