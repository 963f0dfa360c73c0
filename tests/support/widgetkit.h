// What widget tests do again and again: read and answer the overlay dialog of a form, wait for its busy indicator,
// click list rows and read the rows a search leaves. Widget tests only; the support library itself has no widgets.
//
//     QTest::mouseClick(deleteButton, Qt::LeftButton);
//     QCOMPARE(vantorix::test::dialogTitle(form), u"Удалить кассу"_s);
//     VANTORIX_STEP(vantorix::test::pressDialogButton(form, 1));
//     VANTORIX_WAIT(!vantorix::test::busy(form));
//
// A helper that can fail returns false after recording the failure where it happened (VANTORIX_CHECK); the test
// stops there with VANTORIX_STEP instead of driving on through a window in the wrong state.
#pragma once

#include "gui/toolkit/dialoglayout.h"
#include "gui/toolkit/waitlayout.h"

#include <QLabel>
#include <QList>
#include <QListView>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStringList>
#include <QTest>

#include <initializer_list>

// Calls go through the simulator on a shared, busy machine: allow them more than QTRY's default five seconds.
#define VANTORIX_WAIT(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, 30000)
#define VANTORIX_WAIT_COMPARE(actual, expected) QTRY_COMPARE_WITH_TIMEOUT(actual, expected, 30000)

// Records a failure at this line, as QVERIFY2 would, and gives the condition's value; for helpers that return bool.
#define VANTORIX_CHECK(cond, what) QTest::qVerify(static_cast<bool>(cond), #cond, (what), __FILE__, __LINE__)
// Runs a helper step; a step that failed has recorded why, and the test function ends here.
#define VANTORIX_STEP(step)                                                                                            \
    do {                                                                                                               \
        if (!(step))                                                                                                   \
            return;                                                                                                    \
    } while (false)

namespace vantorix::test {

// ---- the overlay dialog of a form (any widget of the form will do) ----

// The dialog `form` shows now, or null.
inline TDialogLayout* shownDialog(QWidget* form) {
    TDialogLayout* dialog = dialogLayoutOf(form);
    return dialog && dialog->isVisible() ? dialog : nullptr;
}
inline bool dialogShown(QWidget* form) {
    return shownDialog(form) != nullptr;
}
namespace detail {
inline QString dialogLabel(QWidget* form, const QString& name) {
    TDialogLayout* dialog = shownDialog(form);
    auto* label = dialog ? dialog->findChild<QLabel*>(name) : nullptr;
    return label ? label->text() : QString();
}
} // namespace detail
// Title and text of the dialog shown now; empty when none is.
inline QString dialogTitle(QWidget* form) {
    return detail::dialogLabel(form, QStringLiteral("DialogLayoutLabelTitle"));
}
inline QString dialogText(QWidget* form) {
    return detail::dialogLabel(form, QStringLiteral("DialogLayoutLabelText"));
}
inline QStringList dialogButtons(QWidget* form) {
    QStringList captions;
    if (TDialogLayout* dialog = shownDialog(form))
        for (QPushButton* button : dialog->buttons())
            captions << button->text();
    return captions;
}
// Clicks button `index` (0 is the first) of the dialog shown now; fails the test when there is none.
[[nodiscard]] inline bool pressDialogButton(QWidget* form, int index) {
    TDialogLayout* dialog = shownDialog(form);
    if (!VANTORIX_CHECK(dialog, "no dialog is shown") ||
        !VANTORIX_CHECK(index >= 0 && index < dialog->buttons().size(), "the dialog has no such button"))
        return false;
    QTest::mouseClick(dialog->buttons().at(index), Qt::LeftButton);
    return true;
}

// ---- the busy indicator ----

inline bool busy(QWidget* form) {
    return waitLayoutOf(form)->busy();
}

// ---- list rows ----
// Lists are views: a list widget, or a list view on a model behind the page's search (a filter proxy). "Row" means a
// row as the view shows it, in its model's order.

inline QModelIndex rowIndex(const QListView* list, int row) {
    return list->model()->index(row, 0);
}
inline QVariant rowValue(const QListView* list, int row, int role = Qt::DisplayRole) {
    return rowIndex(list, row).data(role);
}
// Every row, those the search leaves out included.
inline int rowCount(const QListView* list) {
    const QAbstractItemModel* model = list->model();
    if (const auto* filter = qobject_cast<const QSortFilterProxyModel*>(model))
        model = filter->sourceModel();
    return model->rowCount();
}

// Clicks a row in the middle, scrolled into view first, as a user would; fails the test for a row that is not there.
[[nodiscard]] inline bool clickRow(QListView* list, int row) {
    if (!VANTORIX_CHECK(list && row >= 0 && row < list->model()->rowCount(), "no such row"))
        return false;
    const QModelIndex index = rowIndex(list, row);
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    return true;
}
// The first row whose text is `text`, or -1.
inline int rowOfText(const QListView* list, const QString& text) {
    for (int row = 0; row < list->model()->rowCount(); ++row)
        if (rowValue(list, row).toString() == text)
            return row;
    return -1;
}
// Clicks the row whose text is `text` in the first of `lists` that has one; false when none has (not a failure).
inline bool clickRowWithText(std::initializer_list<QListView*> lists, const QString& text) {
    for (QListView* list : lists)
        if (const int row = rowOfText(list, text); row >= 0)
            return clickRow(list, row);
    return false;
}

// The texts of the rows the view shows (a search hides the others).
inline QStringList visibleTexts(const QListView* list) {
    QStringList texts;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        if (!list->isRowHidden(row))
            texts << rowValue(list, row).toString();
    return texts;
}
inline QStringList rowTexts(const QListView* list) {
    QStringList texts;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        texts << rowValue(list, row).toString();
    return texts;
}

// The integer data of every row (an id or tag in `role`), in list order; `tickedOnly` keeps the checked rows.
inline QList<qint64> rowData(const QListView* list, int role, bool tickedOnly = false) {
    QList<qint64> values;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        if (!tickedOnly || rowValue(list, row, Qt::CheckStateRole).toInt() == Qt::Checked)
            values << rowValue(list, row, role).toLongLong();
    return values;
}
// The row whose integer data in `role` is `value`, or -1.
inline int rowOfData(const QListView* list, int role, qint64 value) {
    for (int row = 0; row < list->model()->rowCount(); ++row)
        if (rowValue(list, row, role).toLongLong() == value)
            return row;
    return -1;
}

} // namespace vantorix::test
