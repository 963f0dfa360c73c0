/*
 * Builds the caption row of a form field. The row holds a caption label in its style, retranslated
 * from its text function, an optional "*" mark whose accessible name is translated, an optional
 * trailing widget, and a stretch that pushes them all left. The fixed-text overload wraps its
 * string in a function and hands it to the same builder.
 */
#include "gui/kit/caption.h"

#include "gui/toolkit/stylebook.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace vantorix::kit {

QWidget* fieldCaption(const QString& text, bool required, QWidget* parent, QWidget* trailing) {
    // The string is copied into the lambda, so the row keeps its caption after the caller's string
    // is gone.
    return fieldCaption([text] { return text; }, required, parent, trailing);
}

QWidget* fieldCaption(TextFn text, bool required, QWidget* parent, QWidget* trailing) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* caption = new QLabel(row);
    setStyleLookup(caption, u"FieldCaptionStyle"_s);
    retranslate(caption, [caption, text = std::move(text)] { caption->setText(text()); });
    layout->addWidget(caption);
    if (required) {
        auto* mark = new QLabel(u"*"_s, row);
        setStyleLookup(mark, u"RequiredMarkStyle"_s);
        retranslate(mark, [mark] {
            mark->setAccessibleName(QCoreApplication::translate("FieldCaption", "обязательное поле"));
        });
        layout->addWidget(mark);
    }
    if (trailing)
        layout->addWidget(trailing);
    layout->addStretch(1);
    return row;
}

} // namespace vantorix::kit
