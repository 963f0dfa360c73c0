// The connection page (`tiConnection`): where the cash core is, the access PIN, and the connection check that
// identifies the operator. Every change of scheme, host or port is stored in Settings and saved at once; the PIN is
// kept (in memory only) when a check succeeds.
#pragma once

#include "gui/kit/pageentry.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

class TConnectionPage : public QWidget {
    Q_OBJECT
public:
    explicit TConnectionPage(QWidget* parent = nullptr);
    // The navigation entry of the page (gui/kit/pageentry.h).
    static vantorix::kit::PageEntry pageEntry();

    // Shows Settings' host, port and scheme; called once the settings file has been read.
    void loadFromSettings();

    void cbHTTPSchemeChange();
    void edVantorixHostChangeTracking();
    void edVantorixPortChangeTracking();
    void edAccessPinChangeTracking();
    void btnCheckConnectionToVantorixClick();

    // The address parts as the controls show them now (the cash box page builds its delete address from them).
    QString schemeText() const;
    QString hostText() const;
    QString portText() const;

signals:
    // A connection check succeeded: CurrentOperator and Settings' PIN are updated.
    void connectionEstablished();

private:
    void createControls(QWidget* form);
    void buildLayout(QWidget* form);
    void connectControls();
    void updateConnectButton();

    QComboBox* cbHTTPScheme;
    QLineEdit* edVantorixHost;
    QLineEdit* edVantorixPort;
    QLineEdit* edAccessPin;
    QPushButton* btnCheckConnectionToVantorix;
    QPushButton* btnHelpConnectionSettings;
    QPushButton* btnHelpAccessPin;
    bool m_loading = false;
};
