// What the money placement and report pages build alike: named captions and separators, the hidden PIN group
// both carry, and the showing of a finished document in the viewer.
#pragma once

#include "gui/toolkit/translation.h"

#include <QPointer>
#include <QString>

class QFrame;
class QLineEdit;
class QPushButton;
class QWidget;
class TfmDocumentImage;

namespace vantorix {
struct RenderedDocument;
}

namespace vantorix::cashops {

// A field caption (kit::fieldCaption) whose text label is named `name`.
QWidget* namedCaption(const QString& name, TextFn text, bool required, QWidget* parent, QWidget* trailing = nullptr);

// A thin horizontal line between groups of fields.
QFrame* separatorLine(const QString& name, QWidget* parent);

// A masked PIN edit with its show button, as the hidden groups of both pages have it.
QLineEdit* pinEdit(const QString& name, QWidget* parent);

// The help text of the hidden PIN fields.
QString pinHelpText();

// Opens the viewer (no owner, freed on close) on `document` with the window title `caption` and keeps it in
// `viewer`; a document that could not be built gives the "Ошибка" dialog on `page` with `failure` + its reason.
void showDocument(QWidget* page, const QString& caption, const RenderedDocument& document,
                  QPointer<TfmDocumentImage>& viewer, const QString& failure);

} // namespace vantorix::cashops
