// The breadcrumb of a list/detail page: "<list> / <item> [/ Настройки]". The list and item crumbs are buttons;
// the settings crumb, with its own separator, is one widget shown only on the settings, so no "/" is left dangling
// after the last crumb.
//
//     auto crumbs = vantorix::kit::buildBreadcrumb(this, {u"BreadcrumbOperator"_s, u"btnOperatorList"_s,
//                                                          [] { return tr("Операторы ККМ"); }, u"btnOperatorInfo"_s,
//                                                          u"OperatorSettingsLayout"_s});
#pragma once

#include "gui/toolkit/translation.h"

#include <QString>

class QPushButton;
class QWidget;

namespace vantorix::kit {

struct BreadcrumbNames {
    QString bar;
    QString listButton;
    TextFn listText;
    QString itemButton;
    QString settingsLayout;
};

struct Breadcrumb {
    QWidget* bar;
    QPushButton* list;
    QPushButton* item;
    QWidget* settings;
};

Breadcrumb buildBreadcrumb(QWidget* parent, const BreadcrumbNames& names);

} // namespace vantorix::kit
