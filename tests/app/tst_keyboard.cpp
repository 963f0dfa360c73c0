// The configurator without a mouse: the real shell on the simulator, driven with Tab, Shift+Tab, Enter, Space, the
// arrows, Escape and typed text only (Enter opens a navigation entry or a list row, Space presses a button). Every page
// of the registry and the dialog forms are walked round with Tab and with Shift+Tab: each control they show is reached,
// in reading order, its focus drawn where it can be seen, and the walk comes back to where it began (nothing keeps the
// focus). Each help dialog closes on Escape and gives the focus back to its button. Then a receipt goes from an empty
// page to its document in the viewer.
#include "app/mainwindow.h"
#include "app/pageregistry.h"
#include "app/shellglobals.h"
#include "base/common/fonts.h"
#include "base/settings/settings.h"
#include "gui/pages/receipts/addticketpositionform.h"
#include "gui/pages/receipts/ticketpage.h"
#include "gui/pages/receipts/ticketrow.h"
#include "gui/toolkit/dialoglayout.h"
#include "gui/toolkit/stylebook.h"
#include "gui/viewer/fmdocumentimage.h"
#include "support/simprocess.h"
#include "support/widgetkit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <tuple>

using namespace Qt::StringLiterals;
using vantorix::test::SimProcess;

namespace {

QString describe(const QWidget* w) {
    if (!w)
        return u"nothing"_s;
    QString name = w->objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(w->metaObject()->className());
    if (!w->accessibleName().isEmpty())
        name += u" \""_s + w->accessibleName() + u'"';
    return name;
}

// Parts that a compound control manages itself (an edit's buttons, a list's viewport, a spin box's edit).
bool insideCompound(const QWidget* w, const QWidget* scope) {
    for (const QWidget* p = w->parentWidget(); p && p != scope; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QLineEdit*>(p) ||
            qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QAbstractItemView*>(p))
            return true;
    return false;
}

// The controls under `scope` that the keyboard must reach: shown, enabled and taking the focus by Tab.
QList<QWidget*> tabStops(QWidget* scope) {
    QList<QWidget*> stops;
    for (QWidget* w : scope->findChildren<QWidget*>()) {
        if (w->isWindow() || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) ||
            w->focusProxy() || insideCompound(w, scope))
            continue;
        // A page's scrolling area only carries the page; its own focus is of no use to anyone.
        if (qobject_cast<QScrollArea*>(w))
            continue;
        // A group of radio buttons is one stop (the arrows choose among them): checked by radioGroupsReached().
        if (auto* radio = qobject_cast<QRadioButton*>(w); radio && radio->autoExclusive())
            continue;
        stops << w;
    }
    return stops;
}

// Where a control stands in the window, for reading order.
QRect placeOf(const QWidget* w) {
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

// `a` comes before `b` when one reads the window as a page of text: above it, or on the same line further left.
bool readsBefore(const QRect& a, const QRect& b) {
    if (a.center().y() < b.top())
        return true;
    if (b.center().y() < a.top())
        return false;
    return a.left() < b.left();
}

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

    SimProcess m_sim;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TfmMain> m_window;

    template <class T> T* child(const QString& name) const {
        T* widget = m_window->findChild<T*>(name);
        if (!widget)
            qWarning("no child %s", qPrintable(name));
        return widget;
    }
    bool busy() const { return vantorix::test::busy(m_window.get()); }
    [[nodiscard]] bool idle() {
        return VANTORIX_CHECK(QTest::qWaitFor([this] { return !busy(); }), "still busy");
    }
    QWidget* focus() const { return QApplication::focusWidget(); }
    QWidget* currentPage() const { return child<QStackedWidget>(u"tcMain"_s)->currentWidget(); }

    // A key as the keyboard gives it: to the control that has the focus (to the active window when none has).
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = focus() ? focus() : QApplication::activeWindow();
        if (target)
            QTest::keyClick(target, key, modifiers);
    }
    void type(const QString& text) { QTest::keyClicks(focus(), text); }
    void tab(bool forward = true) {
        press(forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? Qt::NoModifier : Qt::ShiftModifier);
    }

    // Presses Tab until `target` has the focus; fails when it is not reached within a round of the window.
    [[nodiscard]] bool tabTo(QWidget* target, bool forward = true) {
        for (int i = 0; i < 120 && focus() != target; ++i)
            tab(forward);
        return VANTORIX_CHECK(focus() == target, qPrintable(u"Tab never reaches "_s + describe(target)));
    }

    // The focus can be seen where it is: the control is in view (not scrolled away, not outside its window) and
    // looks different with the focus than without it.
    [[nodiscard]] bool inView(QWidget* w) {
        const int needed = std::min(w->height(), 24);
        QRect visible;
        // Once the layouts the last key started have settled, as the user sees it.
        static_cast<void>(QTest::qWaitFor(
            [&] {
                visible = w->visibleRegion().boundingRect();
                return visible.height() >= needed && visible.width() >= std::min(w->width(), 24);
            },
            2000));
        return VANTORIX_CHECK(
            w->isVisible() && visible.height() >= needed && visible.width() >= std::min(w->width(), 24),
            qPrintable(u"the focus is on %1, which is out of view (%2 of %3x%4 shown)"_s.arg(describe(w))
                           .arg(visible.height())
                           .arg(w->width())
                           .arg(w->height())));
    }

    // One round of Tab (or Shift+Tab) from the control that has the focus now, back to it. Returns the controls met,
    // in order, starting with the first; checks on the way that the focus moves, shows, and stays in `window`.
    [[nodiscard]] bool walkRound(QWidget* window, bool forward, QList<QWidget*>& met) {
        met.clear();
        QWidget* start = focus();
        if (!VANTORIX_CHECK(start && start->window() == window,
                            qPrintable(u"the focus is not in "_s + describe(window))))
            return false;
        met << start;
        for (int i = 0; i < 150; ++i) {
            QWidget* here = focus();
            if (!inView(here))
                return false;
            const QImage focused = here->grab().toImage();
            tab(forward);
            QWidget* next = focus();
            if (!VANTORIX_CHECK(next && next->window() == window,
                                qPrintable(u"Tab from %1 left the window"_s.arg(describe(here)))) ||
                !VANTORIX_CHECK(next != here, qPrintable(u"Tab does not leave "_s + describe(here))))
                return false;
            if (!VANTORIX_CHECK(here->grab().toImage() != focused,
                                qPrintable(u"%1 looks the same with the focus and without"_s.arg(describe(here)))))
                return false;
            if (next == start)
                return true;
            if (!VANTORIX_CHECK(!met.contains(next), qPrintable(u"the focus goes round without coming back to "_s +
                                                                describe(start) + u", through "_s + describe(next))))
                return false;
            met << next;
        }
        return VANTORIX_CHECK(false, "no end to the round");
    }

    // Both rounds through `scope` (a page, or a dialog form's window): every control reached both ways, the controls
    // of `scope` in reading order (one wrap from its end to its start is the round itself).
    [[nodiscard]] bool walkScope(QWidget* scope, const QString& what) {
        QWidget* window = scope->window();
        const QList<QWidget*> expected = tabStops(scope);
        QList<QWidget*> any = expected;
        for (QRadioButton* radio : scope->findChildren<QRadioButton*>())
            if (radio->isVisible() && radio->isEnabled())
                any << radio;
        if (!VANTORIX_CHECK(!any.isEmpty(), qPrintable(what + u" has no control for the keyboard"_s)))
            return false;
        if (!focus() || focus()->window() != window || !focus()->isVisible())
            any.first()->setFocus(Qt::TabFocusReason); // the test's own start: a click would put it there too
        for (const bool forward : {true, false}) {
            QList<QWidget*> met;
            if (!walkRound(window, forward, met))
                return false;
            for (QWidget* w : expected)
                if (!VANTORIX_CHECK(met.contains(w), qPrintable(u"%1: %2 is never reached with %3"_s.arg(
                                                         what, describe(w), forward ? u"Tab"_s : u"Shift+Tab"_s))))
                    return false;
            for (QRadioButton* radio : scope->findChildren<QRadioButton*>()) {
                if (!radio->isVisible() || !radio->isEnabled() || !radio->autoExclusive())
                    continue;
                const auto group = radio->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
                const bool reached =
                    std::any_of(group.begin(), group.end(), [&met](QRadioButton* r) { return met.contains(r); });
                if (!VANTORIX_CHECK(reached,
                                    qPrintable(u"%1: the group of %2 is never reached"_s.arg(what, describe(radio)))))
                    return false;
            }
            QList<QWidget*> inScope;
            for (QWidget* w : std::as_const(met))
                if (scope == window || scope->isAncestorOf(w))
                    inScope << w;
            if (!forward)
                std::reverse(inScope.begin(), inScope.end());
            int wraps = 0;
            QStringList jumps;
            for (qsizetype i = 0; i < inScope.size(); ++i) {
                QWidget* a = inScope.at(i);
                QWidget* b = inScope.at((i + 1) % inScope.size());
                if (!readsBefore(placeOf(a), placeOf(b))) {
                    ++wraps;
                    jumps << describe(a) + u" → "_s + describe(b);
                }
            }
            if (!VANTORIX_CHECK(wraps <= 1,
                                qPrintable(u"%1 is not walked in reading order: "_s.arg(what) + jumps.join(u", "_s))))
                return false;
        }
        return true;
    }

    // Each help button of `scope`: Space opens its dialog with the focus on its button, Tab stays in the dialog,
    // Escape closes it and the focus is back on the help button.
    [[nodiscard]] bool helpDialogs(QWidget* scope, const QString& what) {
        for (QPushButton* help : scope->findChildren<QPushButton*>()) {
            if (help->property("styleLookup").toString() != u"HelpButtonStyle"_s || !help->isVisible())
                continue;
            if (!tabTo(help))
                return false;
            press(Qt::Key_Space);
            TDialogLayout* dialog = vantorix::test::shownDialog(scope);
            if (!VANTORIX_CHECK(dialog, qPrintable(what + u": Space on "_s + describe(help) + u" opens no dialog"_s)) ||
                !VANTORIX_CHECK(dialog->isAncestorOf(focus()), "the open dialog does not have the focus"))
                return false;
            for (int i = 0; i < 3; ++i) {
                tab();
                if (!VANTORIX_CHECK(dialog->isAncestorOf(focus()), "Tab leaves the open dialog for what it covers"))
                    return false;
            }
            press(Qt::Key_Escape);
            if (!VANTORIX_CHECK(!dialog->isVisible(), "Escape does not close the dialog") ||
                !VANTORIX_CHECK(focus() == help, qPrintable(u"%1: after the dialog the focus is on %2, not on %3"_s.arg(
                                                     what, describe(focus()), describe(help)))))
                return false;
        }
        return true;
    }

    // Chooses the navigation entry `id` with the arrows and Enter, from the list that holds it.
    [[nodiscard]] bool chooseEntry(int id) {
        QListWidgetItem* item = m_window->navigationItem(id);
        if (!VANTORIX_CHECK(item, qPrintable(u"no navigation entry %1"_s.arg(id))))
            return false;
        QListWidget* list = item->listWidget();
        if (!tabTo(list))
            return false;
        press(Qt::Key_Home);
        for (int i = 0; i < list->count() && list->currentItem() != item; ++i)
            press(Qt::Key_Down);
        if (!VANTORIX_CHECK(list->currentItem() == item, "the arrows do not reach the entry"))
            return false;
        press(Qt::Key_Return);
        if (!idle())
            return false;
        // The page as the user meets it: laid out, with its lists filled.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        return true;
    }

    // Escape closes the dialog form `form` and the focus is back on `opener`.
    [[nodiscard]] bool escapeForm(QDialog* form, QWidget* opener, const QString& what) {
        QPointer<QDialog> guard(form);
        press(Qt::Key_Escape);
        if (!VANTORIX_CHECK(QTest::qWaitFor([&] { return !guard || !guard->isVisible(); }),
                            qPrintable(u"Escape does not close "_s + what)))
            return false;
        // The window manager gives the main window back its activation; the offscreen platform has none.
        if (!QApplication::activeWindow())
            m_window->activateWindow();
        return VANTORIX_CHECK(
            QTest::qWaitFor([&] { return focus() == opener; }),
            qPrintable(u"after %1 the focus is on %2, not on %3"_s.arg(what, describe(focus()), describe(opener))));
    }

    template <class Form> Form* openForm(const QString& name) {
        Form* form = nullptr;
        const bool open = QTest::qWaitFor([&] {
            form = m_window->findChild<Form*>(name);
            return form && form->isVisible() && QApplication::activeWindow() == form;
        });
        return open ? form : nullptr;
    }

private slots:
    void initTestCase() {
        vantorix::registerDesignFonts();
        vantorix::applyStyleBook();
        QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
        m_dir = std::make_unique<QTemporaryDir>();
        vantorix::initShell(m_dir->path());
        Settings->setShowOperationsPages(true);
        m_window = std::make_unique<TfmMain>();
        m_window->resize(1280, 800);
        m_window->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    void cleanupTestCase() {
        m_window.reset();
        vantorix::shutdownShell();
    }

    // Connecting, typed: the scheme with the arrows, the address, the port and the PIN, then Enter on the button.
    void connectByKeyboard() {
        auto* scheme = child<QComboBox>(u"cbHTTPScheme"_s);
        VANTORIX_STEP(tabTo(scheme));
        press(Qt::Key_End); // "http://", the last entry
        QCOMPARE(scheme->currentText(), u"http://"_s);
        for (const auto& [name, text] : {std::pair{u"edVantorixHost"_s, u"127.0.0.1"_s},
                                         std::pair{u"edVantorixPort"_s, QString::number(m_sim.port())},
                                         std::pair{u"edAccessPin"_s, QString::fromLatin1(SimProcess::kAdminPin)}}) {
            auto* edit = child<QLineEdit>(name);
            VANTORIX_STEP(tabTo(edit));
            press(Qt::Key_A, Qt::ControlModifier);
            press(Qt::Key_Delete);
            type(text);
        }
        auto* connect = child<QPushButton>(u"btnCheckConnectionToVantorix"_s);
        VANTORIX_STEP(tabTo(connect));
        QVERIFY(connect->isEnabled());
        press(Qt::Key_Space);
        VANTORIX_STEP(idle());
        QVERIFY(m_window->navigationItem(static_cast<int>(vantorix::kit::PageId::CashBoxes)));
        if (vantorix::test::dialogShown(m_window.get()))
            press(Qt::Key_Escape);
    }

    // Every page the registry offers, as first shown: both rounds, and each help dialog.
    void everyPage() {
        for (const vantorix::kit::PageEntry& entry : vantorix::pageRegistry()) {
            if (!entry.create || !entry.offeredTo(CurrentOperator, true))
                continue;
            VANTORIX_STEP(chooseEntry(static_cast<int>(entry.id)));
            if (vantorix::test::dialogShown(m_window.get()))
                press(Qt::Key_Escape);
            QWidget* page = currentPage();
            QCOMPARE(page->objectName(), QString::fromLatin1(entry.objectName));
            const QString what = QString::fromLatin1(entry.objectName);
            VANTORIX_STEP(walkScope(page, what));
            VANTORIX_STEP(helpDialogs(page, what));
        }
    }

    // The list/detail pages past their lists: a row opened with the arrows and Enter, its details and settings.
    void detailPages() {
        for (const auto& [id, listName, settingsName] :
             {std::tuple{vantorix::kit::PageId::CashBoxes, u"lbxCashBoxList"_s, u"btnCashBoxSettings"_s},
              std::tuple{vantorix::kit::PageId::Operators, u"lbxOperatorList"_s, u"btnOperatorSettings"_s}}) {
            VANTORIX_STEP(chooseEntry(static_cast<int>(id)));
            auto* list = child<QAbstractItemView>(listName);
            QTRY_VERIFY(list->model()->rowCount() > 0);
            VANTORIX_STEP(tabTo(list));
            press(Qt::Key_Down);
            press(Qt::Key_Return);
            VANTORIX_STEP(idle());
            QWidget* page = currentPage();
            VANTORIX_STEP(walkScope(page, listName + u" details"_s));
            auto* settings = child<QPushButton>(settingsName);
            VANTORIX_STEP(tabTo(settings));
            press(Qt::Key_Space);
            VANTORIX_STEP(idle());
            VANTORIX_STEP(walkScope(page, listName + u" settings"_s));
            VANTORIX_STEP(helpDialogs(page, listName + u" settings"_s));
        }
    }

    void addOperatorForm() {
        VANTORIX_STEP(chooseEntry(static_cast<int>(vantorix::kit::PageId::Operators)));
        auto* add = child<QPushButton>(u"cbOperatorAddPageHeader"_s);
        VANTORIX_STEP(tabTo(add));
        press(Qt::Key_Space);
        auto* form = openForm<QDialog>(u"fmAddUser"_s);
        QVERIFY(form);
        VANTORIX_STEP(walkScope(form, u"fmAddUser"_s));
        VANTORIX_STEP(helpDialogs(form, u"fmAddUser"_s));
        VANTORIX_STEP(escapeForm(form, add, u"fmAddUser"_s));
    }

    // From an empty receipt page to an issued receipt and its document, and back.
    void receiptWithoutMouse() {
        VANTORIX_STEP(chooseEntry(static_cast<int>(vantorix::kit::PageId::Receipt)));
        auto* page = child<TTicketPage>(u"tiTicket"_s);
        QTRY_VERIFY(page->cbTicketCashBoxList->count() > 0 && !busy());

        VANTORIX_STEP(tabTo(page->cbTicketCashBoxList));
        if (page->cbTicketCashBoxList->currentIndex() < 0)
            press(Qt::Key_Down);
        QVERIFY(page->cbTicketCashBoxList->currentIndex() >= 0);
        VANTORIX_STEP(tabTo(page->cbOperationType));
        while (page->cbOperationType->currentIndex() < 2)
            press(Qt::Key_Down); // "Продажа"

        VANTORIX_STEP(tabTo(page->btnAddItem));
        press(Qt::Key_Space);
        auto* editor = openForm<TfmAddTicketPosition>(u"TfmAddTicketPosition"_s);
        QVERIFY(editor);
        VANTORIX_STEP(walkScope(editor, u"TfmAddTicketPosition"_s));
        VANTORIX_STEP(tabTo(editor->edItemName));
        type(u"Bread"_s); // QTest types Latin-1 only
        VANTORIX_STEP(tabTo(editor->cbSectionCode));
        if (editor->cbSectionCode->currentIndex() < 0)
            press(Qt::Key_Down);
        VANTORIX_STEP(tabTo(editor->edPrice));
        type(u"300"_s);
        VANTORIX_STEP(tabTo(editor->edQuantity));
        press(Qt::Key_A, Qt::ControlModifier);
        type(u"2"_s);
        VANTORIX_STEP(tabTo(editor->cbMeasure));
        if (editor->cbMeasure->currentIndex() < 0)
            press(Qt::Key_Down);
        VANTORIX_STEP(tabTo(editor->btnAddTickect));
        QVERIFY2(editor->btnAddTickect->isEnabled(), "the position cannot be confirmed");
        QPointer<TfmAddTicketPosition> editorGuard(editor);
        press(Qt::Key_Space);
        QTRY_VERIFY(!editorGuard || !editorGuard->isVisible());
        if (!QApplication::activeWindow())
            m_window->activateWindow();
        QTRY_COMPARE(page->lbxTicketsList->count(), 1);
        QTRY_COMPARE(focus(), page->btnAddItem);

        VANTORIX_STEP(tabTo(page->edCash));
        type(u"600"_s);
        VANTORIX_STEP(walkScope(page, u"tiTicket with a position"_s));
        VANTORIX_STEP(tabTo(page->btnCompleteTIcket));
        QVERIFY(page->btnCompleteTIcket->isEnabled());
        press(Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(page->documentViewer() && page->documentViewer()->isVisible(), 30000);
        TfmDocumentImage* viewer = page->documentViewer();
        QTRY_COMPARE(QApplication::activeWindow(), viewer);
        QTRY_VERIFY(focus() && focus()->window() == viewer);
        VANTORIX_STEP(walkScope(viewer, u"fmDocumentImage"_s));
        // Escape closes the document, which starts the next receipt; the keyboard is back on the page.
        QPointer<TfmDocumentImage> viewerGuard(viewer);
        press(Qt::Key_Escape);
        QTRY_VERIFY(!viewerGuard || !viewerGuard->isVisible());
        QTRY_COMPARE(page->lbxTicketsList->count(), 0);
        if (!QApplication::activeWindow())
            m_window->activateWindow();
        QTRY_VERIFY(focus() && focus()->window() == m_window.get());
        QVERIFY2(focus()->isVisible() && focus()->isEnabled(), qPrintable(describe(focus())));
    }
};

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
