// The tab control of a list/detail page with its tab strip hidden: a stack that is only as large as the page it
// shows. A plain stack is as tall as its tallest page, so a short list scrolled by the height of the settings tab.
#pragma once

#include <QStackedWidget>

namespace vantorix::kit {

class PageStack : public QStackedWidget {
    Q_OBJECT
public:
    explicit PageStack(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

} // namespace vantorix::kit
