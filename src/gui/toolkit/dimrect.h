// The dimmed grey layer under overlay dialogs and the busy indicator. It paints #808080 at its own opacity (animated
// by its owner) and swallows every mouse press so nothing beneath is reached; a click runs `onClicked`.
#pragma once

#include <QWidget>

#include <functional>

namespace vantorix {

class DimRect : public QWidget {
public:
    explicit DimRect(QWidget* parent);

    qreal opacity() const { return m_opacity; }
    void setOpacity(qreal opacity);

    std::function<void()> onClicked;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    qreal m_opacity = 0.0;
    bool m_pressed = false;
};

} // namespace vantorix
