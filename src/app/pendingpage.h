// Stands in for a page whose own class is not part of this build yet. It says so plainly (it never pretends to
// list anything) and offers the interface the main window drives a real page through, so that putting the real
// page in its place changes only the include and the construction in TfmMain.
#pragma once

#include "ui/translation.h"

#include <QWidget>

class TPendingPage : public QWidget {
    Q_OBJECT
public:
    TPendingPage(const QString& objectName, vantorix::TextFn title, QWidget* parent = nullptr);

    void RefreshKKMList() {}
    void RefreshOperatorList() {}
    bool goBack() { return false; }

signals:
    void backAvailableChanged(bool visible);
};
