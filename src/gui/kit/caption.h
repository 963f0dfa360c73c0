// The caption of a form field: "Caption", with a "*" mark (in "RequiredMarkStyle") on a required field and an
// optional widget at its right, usually the field's help button. One row widget, shared by every form.
#pragma once

#include "gui/toolkit/translation.h"

#include <QString>

class QWidget;

namespace vantorix::kit {

QWidget* fieldCaption(const QString& text, bool required, QWidget* parent, QWidget* trailing = nullptr);
// With a caption that follows the interface language.
QWidget* fieldCaption(TextFn text, bool required, QWidget* parent, QWidget* trailing = nullptr);

} // namespace vantorix::kit
