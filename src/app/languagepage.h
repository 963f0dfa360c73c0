// The language page (`tiLang`): "Қазақша" or "Русский". A choice switches the running program at once and is kept
// in the settings ("Language"), so the next start opens in it too.
#pragma once

#include "gui/kit/pageentry.h"

#include <QWidget>

class QRadioButton;

class TLanguagePage : public QWidget {
    Q_OBJECT
public:
    explicit TLanguagePage(QWidget* parent = nullptr);
    // The navigation entry of the page (gui/kit/pageentry.h).
    static vantorix::kit::PageEntry pageEntry();

    // Switches the interface to `code` ("ru" or "kk") and stores the choice; what a click on a radio button does.
    void chooseLanguage(const QString& code);

private:
    void showCurrentLanguage();

    QRadioButton* rbLangKazakh;
    QRadioButton* rbLangRussian;
};
