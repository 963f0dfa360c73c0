#include "gui/kit/breadcrumb.h"

#include "gui/toolkit/stylebook.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace vantorix::kit {

namespace {

QPushButton* crumbButton(const QString& name, const TextFn& text, QWidget* parent) {
    auto* button = new QPushButton(parent);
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
    QPushButton* item = crumbButton(names.itemButton, {}, bar);
    // The item crumb carries a name of any length: it gives way before the page would have to scroll sideways.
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
