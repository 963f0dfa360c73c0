// The overlay dialog and the busy indicator on a bare form: buttons, styles and results of every dialog kind,
// clicks beside a dialog, replacement, sizing, and the indicator's show/fade-out/cancel behaviour.
#include "gui/toolkit/dialoglayout.h"
#include "gui/toolkit/stylebook.h"
#include "gui/toolkit/waitlayout.h"
#include "support/widgetkit.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

// init gives each test a fresh 800×600 form with a button at its top-left corner. A click that
// leaks through an overlay shows up as that button's clicked signal. cleanup destroys the form and
// every overlay on it.
class OverlaysTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QWidget> m_form;
    // The button is a child of m_form, so cleanup frees it along with the form.
    QPushButton* m_beneath = nullptr;

    // Checks of the form "!dialog() ||" allow this to be null when no dialog has been shown yet on
    // the form.
    TDialogLayout* dialog() const { return vantorix::dialogLayoutOf(m_form.get()); }
    QStringList captions() const { return vantorix::test::dialogButtons(m_form.get()); }
    // Style names are listed in button order, matching captions(), so both can be compared with a
    // data row as lists.
    QStringList styles() const {
        QStringList out;
        for (QPushButton* button : dialog()->buttons())
            out << vantorix::styleLookup(button);
        return out;
    }
    // The layer is found by object name, and the point is relative to the layer, not to the form.
    void clickDimmedArea(const char* name) {
        auto* layer = m_form->findChild<QWidget*>(QString::fromLatin1(name));
        QVERIFY(layer);
        // A corner of the form: outside any centred panel.
        QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(5, 5));
    }

private slots:
    void initTestCase() { vantorix::applyStyleBook(); }

    void init() {
        // The warning filter is registered again in each init, so it applies to every test
        // function.
        QTest::failOnWarning(QRegularExpression(u"stylesheet"_s)); // a sheet Qt cannot parse styles nothing
        m_form = std::make_unique<QWidget>();
        m_form->resize(800, 600);
        m_beneath = new QPushButton(u"beneath"_s, m_form.get());
        m_beneath->setGeometry(0, 0, 100, 40);
        m_form->show();
        // Waiting for the form to be exposed settles its geometry before any overlay sizes itself
        // to it.
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }
    void cleanup() { m_form.reset(); }

    // Each row maps a kind number to its button captions and styles in order. Kinds 2 and 6 have
    // no row here; they are covered by kindsWithoutButtonsShowNothing.
    void dialogKinds_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("styles");
        const QString ok = u"\u041E\u041A"_s; // Cyrillic capitals, not the Latin "OK"
        const QString sec = u"ButtonstyleSecondary"_s, des = u"ButtonstyleDestructive"_s;
        QTest::newRow("message") << 0 << QStringList{ok} << QStringList{sec};
        QTest::newRow("ok/cancel") << 1 << QStringList{ok, u"Отмена"_s} << QStringList{sec, sec};
        // Kinds 3 to 5 put the secondary cancel button first and the destructive action second.
        QTest::newRow("delete") << 3 << QStringList{u"Отмена"_s, u"Удалить"_s} << QStringList{sec, des};
        QTest::newRow("clear") << 4 << QStringList{u"Отмена"_s, u"Очистить"_s} << QStringList{sec, des};
        QTest::newRow("close") << 5 << QStringList{u"Отмена"_s, u"Закрыть"_s} << QStringList{sec, des};
    }
    void dialogKinds() {
        QFETCH(int, kind);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, styles);
        // Each button gets its own round, and the callback receives the pressed button's index.
        // For example, pressing "Удалить" in kind 3 gives 1.
        for (int pressed = 0; pressed < captions.size(); ++pressed) {
            // The result list is fresh for each round, so exactly one callback call is expected
            // per press.
            QList<int> results;
            ShowDialog(m_form.get(), u"Заголовок"_s, u"Текст"_s, quint8(kind), [&](int r) { results << r; });
            QVERIFY(dialog() && dialog()->isVisible());
            QCOMPARE(this->captions(), captions);
            QCOMPARE(this->styles(), styles);
            QTest::mouseClick(dialog()->buttons().at(pressed), Qt::LeftButton);
            QCOMPARE(results, QList<int>{pressed});
            QVERIFY(!dialog()->isVisible());
        }
    }

    void kindsWithoutButtonsShowNothing() {
        // For each of these kinds the overlay must not show, and the callback must not run.
        for (int kind : {2, 6, 255}) {
            bool called = false;
            ShowDialog(m_form.get(), u"t"_s, u"x"_s, quint8(kind), [&](int) { called = true; });
            QVERIFY2(!dialog() || !dialog()->isVisible(), qPrintable(QString::number(kind)));
            QVERIFY(!called);
        }
    }

    void messageButtonSitsRightAtNearlyHalfWidth() {
        ShowInfoDialog(m_form.get(), u"ПИН-код"_s, u"Введите ПИН-код"_s);
        QPushButton* ok = dialog()->buttons().value(0);
        QVERIFY(ok);
        // The lone button takes 45% of the dialog width: a 400-wide dialog gives qRound(180.0) =
        // 180.
        QCOMPARE(ok->width(), qRound(dialog()->GetDialogWidth() * 0.45));
        const auto* panel = m_form->findChild<QWidget*>(u"DialogLayoutButtonLayout"_s);
        // The space to the button's right inside the button panel must be smaller than its offset
        // from the left, which places it at the right.
        const int rightGap = panel->width() - (ok->x() + ok->width());
        QVERIFY2(rightGap < ok->x(), "the lone button must sit at the right");
    }

    void confirmationButtonsShareTheRow() {
        ShowDialog(m_form.get(), u"Удалить кассу"_s, u"?"_s, 3);
        const auto buttons = dialog()->buttons();
        QCOMPARE(buttons.size(), 2);
        QVERIFY(buttons[0]->x() < buttons[1]->x());
        // Equal widths within one pixel allow for rounding when the row is split in two.
        QVERIFY(qAbs(buttons[0]->width() - buttons[1]->width()) <= 1);
        QVERIFY(buttons[0]->width() > dialog()->GetDialogWidth() / 3);
    }

    // A click on the dimmed background closes the dialog without calling back. The second half
    // shows that a click on the overlay itself never reaches the widget beneath.
    void clickBesideDialogClosesWithoutResult() {
        bool called = false;
        ShowDialog(m_form.get(), u"Удалить"_s, u"?"_s, 3, [&](int) { called = true; });
        clickDimmedArea("DialogLayoutBackgroundRect");
        QVERIFY(!dialog()->isVisible());
        QVERIFY(!called);
        QSignalSpy beneath(m_beneath, &QPushButton::clicked);
        ShowDialog(m_form.get(), u"Удалить"_s, u"?"_s, 3, [&](int) { called = true; });
        // The overlay spans the form, so (10,10) lies over m_beneath at 0,0 100×40. The spy proves
        // the click does not pass through.
        QTest::mouseClick(dialog(), Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(beneath.count(), 0);
    }

    void escapeClosesWithoutResult() {
        bool called = false;
        ShowDialog(m_form.get(), u"t"_s, u"x"_s, 1, [&](int) { called = true; });
        // Escape is sent to a dialog button and closes the dialog the same way a click beside it
        // does: no result is reported.
        QTest::keyClick(dialog()->buttons().first(), Qt::Key_Escape);
        QVERIFY(!dialog()->isVisible());
        QVERIFY(!called);
    }

    void secondDialogReplacesFirst() {
        QList<int> first, second;
        ShowDialog(m_form.get(), u"Первый"_s, u"один"_s, 3, [&](int r) { first << r; });
        TDialogLayout* layout = dialog();
        ShowDialog(m_form.get(), u"Второй"_s, u"два"_s, 0, [&](int r) { second << r; });
        QCOMPARE(dialog(), layout); // one per form, reused
        QCOMPARE(m_form->findChildren<TDialogLayout*>().size(), 1);
        QCOMPARE(vantorix::test::dialogTitle(m_form.get()), u"Второй"_s);
        QCOMPARE(vantorix::test::dialogText(m_form.get()), u"два"_s);
        QCOMPARE(captions(), QStringList{u"\u041E\u041A"_s});
        // The replaced dialog's callback is dropped, so clicking the new OK reports only to the
        // second list.
        QTest::mouseClick(dialog()->buttons().first(), Qt::LeftButton);
        QVERIFY(first.isEmpty());
        QCOMPARE(second, QList<int>{0});
    }

    void callbackMayShowTheNextDialog() {
        bool confirmed = false;
        ShowDialog(m_form.get(), u"Удалить"_s, u"?"_s, 3, [&](int r) {
            if (r == 1)
                ShowDialog(m_form.get(), u"Готово"_s, u"удалено"_s, 0, [&](int) { confirmed = true; });
        });
        QTest::mouseClick(dialog()->buttons().at(1), Qt::LeftButton);
        // The dialog shown from inside the click's callback stays visible, so closing the first
        // dialog does not hide its successor on the shared overlay.
        QVERIFY(dialog()->isVisible());
        QTest::mouseClick(dialog()->buttons().first(), Qt::LeftButton);
        QVERIFY(confirmed);
    }

    void longTextMakesPanelTallerAndWrapsInside() {
        ShowInfoDialog(m_form.get(), u"t"_s, u"Коротко"_s);
        auto* panel = m_form->findChild<QWidget*>(u"DialogLayoutPanel"_s);
        const int shortHeight = panel->height();
        // The text, repeated 12 times, must wrap. The label is then the panel width less 50, and
        // its height is what GetTextHeight gives for that width.
        ShowInfoDialog(m_form.get(), u"t"_s, QString(u"Очень длинный текст сообщения "_s).repeated(12));
        QVERIFY(panel->height() > shortHeight);
        auto* text = m_form->findChild<QLabel*>(u"DialogLayoutLabelText"_s);
        QCOMPARE(text->width(), panel->width() - 50);
        QCOMPARE(text->height(), GetTextHeight(text, panel->width() - 50));
        QVERIFY(panel->geometry().center().x() - m_form->width() / 2 <= 1);
    }

    void formatArgumentsAndDefaults() {
        // %s and %d are filled from the list in order, and %% yields one percent sign.
        ShowDialog(m_form.get(), u"t"_s, u"Касса %s: %d%%"_s, QStringList{u"Главная"_s, u"5"_s}, 0);
        QCOMPARE(vantorix::test::dialogText(m_form.get()), u"Касса Главная: 5%"_s);
        ShowDialogLayout(m_form.get(), u"t"_s, u"x"_s, 0, {}, {}, {});
        QCOMPARE(captions(), QStringList{u"OK"_s}); // the builder's own default is the Latin caption
        QCOMPARE(styles(), QStringList{u"ButtonstyleSecondary"_s});
    }

    void backgroundFadesIn() {
        ShowInfoDialog(m_form.get(), u"t"_s, u"x"_s);
        // Just after showing, the opacity is below its final 0.4. QTRY processes events so the
        // animation can run to its end.
        QVERIFY(dialog()->backgroundOpacity() < 0.4);
        QTRY_COMPARE(dialog()->backgroundOpacity(), 0.4);
    }

    void waitLayoutShowHideFades() {
        TWaitLayout* wait = vantorix::waitLayoutOf(m_beneath); // found from any child of the form
        QCOMPARE(wait, vantorix::waitLayoutOf(m_form.get()));
        wait->Show();
        QVERIFY(wait->isVisible());
        QVERIFY(wait->busy());
        // The indicator layer covers the form's whole rect.
        QCOMPARE(wait->geometry(), m_form->rect());
        QVERIFY(m_form->findChild<QWidget*>(u"WaitLayoutIndicator"_s)->isEnabled());
        QTRY_COMPARE(wait->dimOpacity(), 0.4);

        bool after = false;
        // Hide takes a callback that runs only once the fade-out ends. Until then the layer stays
        // visible with its indicator disabled.
        wait->Hide([&] { after = true; });
        QVERIFY(wait->isVisible()); // fading out, the UI thread is not held
        QVERIFY(!after);
        QVERIFY(!m_form->findChild<QWidget*>(u"WaitLayoutIndicator"_s)->isEnabled());
        QTRY_VERIFY(!wait->isVisible());
        QVERIFY(after);
        QVERIFY(!wait->busy());
    }

    void waitLayoutBlocksClicksAndHidesOnClick() {
        TWaitLayout* wait = vantorix::waitLayoutOf(m_form.get());
        QSignalSpy beneath(m_beneath, &QPushButton::clicked);
        wait->Show();
        // The click at (10,10) lies over m_beneath. The layer swallows it and starts hiding.
        QTest::mouseClick(m_form->findChild<QWidget*>(u"WaitLayoutRect"_s), Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(beneath.count(), 0);
        QTRY_VERIFY(!wait->isVisible());
    }

    void waitLayoutShowCancelsPendingHide() {
        TWaitLayout* wait = vantorix::waitLayoutOf(m_form.get());
        wait->Show();
        int after = 0;
        wait->Hide([&] { ++after; });
        // Show during the fade-out cancels it and flushes the pending callback at once.
        wait->Show();
        QCOMPARE(after, 1); // what waited on the cancelled fade-out is not lost
        // The fade-in runs to its end, which the cancelled fade-out would have outlasted had it gone on.
        QTRY_COMPARE(wait->dimOpacity(), 0.4);
        QVERIFY(wait->isVisible());
        QVERIFY(wait->busy());
        // HideNow skips the fade, so visibility and busy drop in the same step.
        wait->HideNow();
        QVERIFY(!wait->isVisible());
        QVERIFY(!wait->busy());
    }

    // Show calls do not stack: after three of them, one Hide still ends the indicator.
    void waitLayoutOneHideEndsAnyNumberOfShows() {
        TWaitLayout* wait = vantorix::waitLayoutOf(m_form.get());
        wait->Show();
        wait->Show();
        wait->Show();
        wait->Hide();
        QTRY_VERIFY(!wait->isVisible());
    }

    void overlaysFollowTheFormSize() {
        TWaitLayout* wait = vantorix::waitLayoutOf(m_form.get());
        ShowInfoDialog(m_form.get(), u"t"_s, u"x"_s);
        m_form->resize(1000, 700);
        // Both overlays follow the resize at once. After resizing to 1000×700, their geometry
        // equals the new rect with no waiting.
        QCOMPARE(wait->geometry(), m_form->rect());
        QCOMPARE(dialog()->geometry(), m_form->rect());
    }
};

QTEST_MAIN(OverlaysTest)
#include "tst_overlays.moc"
