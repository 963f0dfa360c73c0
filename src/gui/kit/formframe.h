// The frame of a dialog form: its fields in a scroll area that never scrolls sideways, and a footer below it for
// the button that finishes the form, so that button stays in sight however many fields or rows there are.
//
//     auto frame = vantorix::kit::buildFormFrame(this);
//     frame.content->addWidget(edOperatorName);
//     frame.footer->addWidget(btnSaveOperator, 0, Qt::AlignLeft);
//     ... in showEvent: vantorix::kit::fitToOwnerWindow(this);
#pragma once

class QBoxLayout;
class QDialog;
class QScrollArea;
class QString;
class QVBoxLayout;
class QWidget;

namespace vantorix::kit {

struct FormFrame {
    QWidget* contentWidget;
    QVBoxLayout* content;
    QVBoxLayout* footer;
};

FormFrame buildFormFrame(QDialog* form);

// The form area of a page below its heading: a scroll area named "<name>ScrollBox" that never scrolls sideways,
// added to `outer` with all the spare height, holding "<name>Content" in the page style with a column of fields.
struct PageForm {
    QScrollArea* scroll;
    QWidget* contentWidget;
    QVBoxLayout* content;
};

PageForm buildPageForm(QWidget* page, QBoxLayout* outer, const QString& name);

// Sizes the form to what it needs, but never larger than the window it belongs to.
void fitToOwnerWindow(QDialog* form);

} // namespace vantorix::kit
