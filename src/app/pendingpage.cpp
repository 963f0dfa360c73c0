#include "app/pendingpage.h"

#include "ui/stylebook.h"
#include "ui/widgethelpers.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TPendingPage::TPendingPage(const QString& objectName, const QString& title, QWidget* parent) : QWidget(parent) {
    setObjectName(objectName);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(vantorix::createPageHeading(title, this));
    auto* note = new QLabel(u"Этот раздел пока недоступен в данной версии конфигуратора"_s, this);
    note->setObjectName(u"lbPendingPageNote"_s);
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    vantorix::setStyleLookup(note, u"EmptyStateStyle"_s);
    layout->addWidget(note, 1);
}
