#include "gui/kit/breadcrumb.h"

#include "gui/toolkit/stylebook.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace vantorix::kit {

namespace {

// The item crumb carries a name of any length: given less room than the name needs, it paints the name's beginning
// with "…" (whole in its tooltip) instead of cutting it at both ends. text() stays the whole name for the page and
// for screen readers.
class ElidingCrumb : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        const int padding = sizeHint().width() - fontMetrics().horizontalAdvance(text());
        option.text = fontMetrics().elidedText(text(), Qt::ElideRight, qMax(0, width() - padding));
        const QString tip = option.text == text() ? QString() : text();
        if (toolTip() != tip)
            setToolTip(tip);
        painter.drawControl(QStyle::CE_PushButton, option);
    }
};

QPushButton* crumbButton(const QString& name, const TextFn& text, QWidget* parent, bool elides = false) {
    QPushButton* button = elides ? new ElidingCrumb(parent) : new QPushButton(parent);
    if (elides)
        button->setProperty("elidesText", true);
    if (text)
        retranslate(button, [button, text] { button->setText(text()); });
    button->setObjectName(name);
    button->setFlat(true);
    setStyleLookup(button, QStringLiteral("BreadcrumbButtonStyle"));
    return button;
}

QLabel* crumbSeparator(QWidget* parent) {
    auto* label = new QLabel(QStringLiteral("/"), parent);
    setStyleLookup(label, QStringLiteral("BreadcrumbSeparatorStyle"));
    return label;
}

} // namespace

Breadcrumb buildBreadcrumb(QWidget* parent, const BreadcrumbNames& names) {
    auto* bar = new QWidget(parent);
    bar->setObjectName(names.bar);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    QPushButton* list = crumbButton(names.listButton, names.listText, bar);
    row->addWidget(list);
    row->addWidget(crumbSeparator(bar));
    // The item crumb gives way before the page would have to scroll sideways.
    QPushButton* item = crumbButton(names.itemButton, {}, bar, true);
    item->setMinimumWidth(48);
    row->addWidget(item);
    auto* settings = new QWidget(bar);
    settings->setObjectName(names.settingsLayout);
    auto* settingsRow = new QHBoxLayout(settings);
    settingsRow->setContentsMargins(0, 0, 0, 0);
    settingsRow->setSpacing(6);
    settingsRow->addWidget(crumbSeparator(settings));
    auto* current = new QLabel(settings);
    retranslate(current, [current] { current->setText(QCoreApplication::translate("Breadcrumb", "Настройки")); });
    setStyleLookup(current, QStringLiteral("BreadcrumbCurrentStyle"));
    settingsRow->addWidget(current);
    row->addWidget(settings);
    row->addStretch(1);
    return {bar, list, item, settings};
}

} // namespace vantorix::kit
