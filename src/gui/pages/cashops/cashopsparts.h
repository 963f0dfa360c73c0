// What the money placement and report pages build alike: named captions and separators, and the hidden PIN group
// both carry.
#pragma once

#include "gui/toolkit/translation.h"

#include <QString>

class QFrame;
class QLineEdit;
class QPushButton;
class QWidget;

namespace vantorix::cashops {

// A field caption (kit::fieldCaption) whose text label is named `name`.
QWidget* namedCaption(const QString& name, TextFn text, bool required, QWidget* parent, QWidget* trailing = nullptr);

// A thin horizontal line between groups of fields.
QFrame* separatorLine(const QString& name, QWidget* parent);

// A masked PIN edit with its show button, as the hidden groups of both pages have it.
QLineEdit* pinEdit(const QString& name, QWidget* parent);

// The help text of the hidden PIN fields.
QString pinHelpText();

} // namespace vantorix::cashops
