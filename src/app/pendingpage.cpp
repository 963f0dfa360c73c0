/*
 * Builds a placeholder page: a heading with the given title above a centred, word-wrapped note
 * saying the section is not available.
 */
#include "app/pendingpage.h"

#include "ui/stylebook.h"
#include "ui/translation.h"
#include "ui/widgethelpers.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TPendingPage::TPendingPage(const QString& objectName, vantorix::TextFn title, QWidget* parent) : QWidget(parent) {
    setObjectName(objectName);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(vantorix::createPageHeading(std::move(title), this));
    auto* note = new QLabel(this);
    vantorix::retranslate(note,
                          [note] { note->setText(tr("Этот раздел пока недоступен в данной версии конфигуратора")); });
    note->setObjectName(u"lbPendingPageNote"_s);
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    vantorix::setStyleLookup(note, u"EmptyStateStyle"_s);
    // Stretch factor 1 gives the note all the height left under the heading, so with AlignCenter
    // it sits in the page's middle.
    layout->addWidget(note, 1);
}
