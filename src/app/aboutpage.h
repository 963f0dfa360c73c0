// The About page (`tiAbout`): the configurator's version, the cash core's version (asked only once an operator is
// known), the manufacturer, the folder the settings are kept in, and the way to the call log for support.
#pragma once

#include "gui/kit/pageentry.h"

#include <QWidget>

class QLabel;
class QPushButton;

class TAboutPage : public QWidget {
    Q_OBJECT
public:
    explicit TAboutPage(QWidget* parent = nullptr);
    // The navigation entry of the page (gui/kit/pageentry.h).
    static vantorix::kit::PageEntry pageEntry();

    // Shows the configurator's version; the page switch calls it every time the page is opened.
    void showConfiguratorVersion();
    // Asks the cash core for its version, only while CurrentOperator is known.
    void GetVantorixVersionInfo();

private:
    QWidget* settingsFolderRow(QWidget* parent);
    void updatePlaceholders();
    QPushButton* logFolderButton(QWidget* parent);

    QLabel* lbVantorixConfigVer;
    QLabel* lbSettingsFolder;
    QLabel* lbVantorixVer;
    QPushButton* m_openFolder = nullptr;
    bool m_configVerShown = false;
    bool m_coreVerShown = false;
};
