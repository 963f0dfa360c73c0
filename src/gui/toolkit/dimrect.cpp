#include "gui/toolkit/dimrect.h"

#include <QMouseEvent>
#include <QPainter>

namespace vantorix {

DimRect::DimRect(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_NoSystemBackground);
}

void DimRect::setOpacity(qreal opacity) {
    if (qFuzzyCompare(m_opacity + 1.0, opacity + 1.0))
        return;
    m_opacity = opacity;
    update();
}

void DimRect::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QColor grey(0x80, 0x80, 0x80);
    grey.setAlphaF(float(qBound(0.0, m_opacity, 1.0)));
    painter.fillRect(rect(), grey);
}

void DimRect::mousePressEvent(QMouseEvent* event) {
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

// A click is a press and a release on the layer; a press that started beneath a dialog that has just closed
// must not count.
void DimRect::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    const bool clicked = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (clicked && onClicked)
        onClicked();
}

void DimRect::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

void DimRect::wheelEvent(QWheelEvent* event) {
    event->accept();
}

} // namespace vantorix
