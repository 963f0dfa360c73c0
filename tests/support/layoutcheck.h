// Checks that a window fits: every visible widget lies inside the visible area of each widget around it (inside a
// scroll area only the width counts, since a page may scroll down but never sideways), and no scroll area has a
// horizontal range. Widget tests only (it needs Qt Widgets); the support library itself stays without them.
//
//     QVERIFY2(vantorix::test::layoutFaults(window).isEmpty(), qPrintable(layoutFaults(window).join(u'\n')));
#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStringList>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>

namespace vantorix::test {

namespace detail {

inline QString describe(const QWidget* w) {
    QString name = w->objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(w->metaObject()->className());
    return name;
}

// Parts that compound controls lay out themselves (an edit's buttons, a list's viewport and bars).
inline bool isInternalPart(const QWidget* w, const QWidget* root) {
    if (qobject_cast<const QScrollBar*>(w))
        return true;
    for (const QWidget* p = w->parentWidget(); p && p != root; p = p->parentWidget()) {
        if (qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QPlainTextEdit*>(p) ||
            qobject_cast<const QTextEdit*>(p) || qobject_cast<const QComboBox*>(p) ||
            qobject_cast<const QLineEdit*>(p) || qobject_cast<const QAbstractSpinBox*>(p))
            return true;
    }
    return false;
}

inline const QAbstractScrollArea* scrollAreaOfViewport(const QWidget* w) {
    auto* area = w->parentWidget() ? qobject_cast<const QAbstractScrollArea*>(w->parentWidget()) : nullptr;
    return area && area->viewport() == w ? area : nullptr;
}

} // namespace detail

inline QStringList layoutFaults(QWidget* root) {
    QStringList faults;
    const auto widgets = root->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (w->isWindow() || !w->isVisibleTo(root) || detail::isInternalPart(w, root) || w->rect().isEmpty())
            continue;
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w); area && area->horizontalScrollBar()->maximum() > 0)
            faults << QStringLiteral("%1 scrolls sideways by %2 px")
                          .arg(detail::describe(w))
                          .arg(area->horizontalScrollBar()->maximum());
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
            const QRect inParent(w->mapTo(p, QPoint(0, 0)), w->size());
            const bool viewport = detail::scrollAreaOfViewport(p) != nullptr;
            const bool fits =
                viewport ? inParent.left() >= 0 && inParent.right() <= p->rect().right() : p->rect().contains(inParent);
            if (!fits) {
                faults << QStringLiteral("%1 (%2,%3 %4x%5) lies outside %6 (%7x%8)")
                              .arg(detail::describe(w))
                              .arg(inParent.x())
                              .arg(inParent.y())
                              .arg(inParent.width())
                              .arg(inParent.height())
                              .arg(detail::describe(p))
                              .arg(p->width())
                              .arg(p->height());
                break;
            }
            if (p == root || viewport)
                break;
        }
    }
    return faults;
}

// Labels and buttons under `root` given less room than their text needs: a one-line text cut at its end (an amount
// without its "₸", a button without its border), a wrapping one cut at its bottom. A label that ends its text with
// "…" on purpose carries the property "elidesText".
inline QStringList clippedTexts(QWidget* root) {
    QStringList faults;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(root) || w->property("elidesText").toBool())
            continue;
        auto* label = qobject_cast<QLabel*>(w);
        auto* button = qobject_cast<QAbstractButton*>(w);
        if (!label && !button)
            continue;
        // A line edit's clear or show button draws its icon alone.
        if (auto* tool = qobject_cast<QToolButton*>(w); tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            continue;
        const QSize hint = w->sizeHint();
        const bool wraps = label && label->wordWrap();
        const bool cut = wraps ? w->height() < w->heightForWidth(w->width()) : w->width() < hint.width();
        if (cut)
            faults << QStringLiteral("%1 \"%2\" is %3x%4, its text needs %5")
                          .arg(detail::describe(w), label ? label->text() : qobject_cast<QAbstractButton*>(w)->text())
                          .arg(w->width())
                          .arg(w->height())
                          .arg(wraps ? QStringLiteral("a height of %1").arg(w->heightForWidth(w->width()))
                                     : QStringLiteral("a width of %1").arg(hint.width()));
    }
    return faults;
}

} // namespace vantorix::test
