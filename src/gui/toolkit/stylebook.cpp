#include "gui/toolkit/stylebook.h"

#include <QApplication>
#include <QFile>
#include <QStyle>
#include <QWidget>

// The resource lives in a static library: without an explicit init the linker may drop it.
static void initStyleBookResource() {
    Q_INIT_RESOURCE(stylebook);
}

namespace vantorix {

void setStyleLookup(QWidget* widget, const QString& styleName) {
    if (widget->property(kStyleLookupProperty).toString() == styleName)
        return;
    widget->setProperty(kStyleLookupProperty, styleName);
    // Qt evaluates property selectors only when polishing, so a changed name needs a fresh polish. A widget not yet
    // polished gets its first polish (which drops any rules cached so far) when it is shown or measured; polishing
    // it here would be thrown away again when it is put into its parent, for every widget built at start-up.
    if (!widget->testAttribute(Qt::WA_WState_Polished))
        return;
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

QString styleLookup(const QWidget* widget) {
    return widget->property(kStyleLookupProperty).toString();
}

QString styleBookText() {
    initStyleBookResource();
    QFile file(QStringLiteral(":/ui/stylebook.qss"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

void applyStyleBook() {
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        app->setStyleSheet(styleBookText());
}

} // namespace vantorix
