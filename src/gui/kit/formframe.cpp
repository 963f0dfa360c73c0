#include "gui/kit/formframe.h"

#include "gui/toolkit/stylebook.h"

#include <QDialog>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vantorix::kit {

FormFrame buildFormFrame(QDialog* form) {
    auto* outer = new QVBoxLayout(form);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* scroll = new QScrollArea(form);
    scroll->setObjectName(QStringLiteral("FormScrollBox"));
    // Its controls take the focus and are scrolled into view; the area itself would be an invisible stop.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll, 1);
    auto* contentWidget = new QWidget(scroll);
    auto* content = new QVBoxLayout(contentWidget);
    content->setContentsMargins(24, 20, 24, 12);
    content->setSpacing(6);
    scroll->setWidget(contentWidget);
    auto* footer = new QVBoxLayout;
    footer->setContentsMargins(24, 12, 24, 20);
    outer->addLayout(footer);
    return {contentWidget, content, footer};
}

PageForm buildPageForm(QWidget* page, QBoxLayout* outer, const QString& name) {
    auto* scroll = new QScrollArea(page);
    scroll->setObjectName(name + QStringLiteral("ScrollBox"));
    // Its controls take the focus and are scrolled into view; the area itself would be an invisible stop.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll, 1);
    auto* contentWidget = new QWidget(scroll);
    contentWidget->setObjectName(name + QStringLiteral("Content"));
    vantorix::setStyleLookup(contentWidget, QStringLiteral("PageStyle"));
    auto* content = new QVBoxLayout(contentWidget);
    content->setContentsMargins(24, 16, 24, 24);
    content->setSpacing(6);
    scroll->setWidget(contentWidget);
    return {scroll, contentWidget, content};
}

void fitToOwnerWindow(QDialog* form) {
    QSize wanted = form->sizeHint().expandedTo(form->minimumSizeHint());
    // The fields' own height, not the scroll area's guess: a short form shows whole, a long one scrolls.
    if (auto* scroll = form->findChild<QScrollArea*>(QStringLiteral("FormScrollBox")); scroll && scroll->widget())
        wanted.setHeight(wanted.height() - scroll->sizeHint().height() + scroll->widget()->sizeHint().height());
    // The main window, also for a form opened from another form: bounded by a small opener, a form would open
    // smaller than its fields and hide them under its scroll area.
    const QWidget* owner = form->parentWidget() ? form->parentWidget()->window() : nullptr;
    while (owner && qobject_cast<const QDialog*>(owner) && owner->parentWidget())
        owner = owner->parentWidget()->window();
    if (owner) {
        // The smaller of the window now and the smallest it can become, so the form fits after a shrink too.
        constexpr int kInset = 48;
        QSize room = owner->size();
        if (owner->minimumSize().isValid() && !owner->minimumSize().isEmpty())
            room = room.boundedTo(owner->minimumSize());
        wanted = wanted.boundedTo(room - QSize(kInset, kInset));
    }
    form->resize(wanted);
}

} // namespace vantorix::kit
