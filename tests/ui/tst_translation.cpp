// The switch of the interface language: texts set through `retranslate` follow it in shown and unshown windows
// alike, and nothing set up for a widget or an action outlives it.
#include "gui/toolkit/translation.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

class TranslationTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { vantorix::setInterfaceLanguage(u"ru"_s); }

    void textsFollowTheLanguageAtOnce() {
        QWidget shown;
        auto* label = new QLabel(&shown);
        int applied = 0;
        vantorix::retranslate(label, [label, &applied] {
            ++applied;
            label->setText(QCoreApplication::translate("NavigationMenu", "Кассы"));
        });
        shown.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shown));
        QWidget hidden; // never shown: no native window of its own
        auto* hiddenLabel = new QLabel(&hidden);
        vantorix::retranslate(hiddenLabel, [hiddenLabel] {
            hiddenLabel->setText(QCoreApplication::translate("NavigationMenu", "О приложении"));
        });
        QCOMPARE(applied, 1);
        QCOMPARE(label->text(), u"Кассы"_s);

        QVERIFY(vantorix::setInterfaceLanguage(u"kk"_s));
        QCOMPARE(vantorix::interfaceLanguage(), u"kk"_s);
        QCOMPARE(vantorix::interfaceTextLanguage(), vantorix::TextLanguage::Kazakh);
        QCOMPARE(label->text(), u"Кассалар"_s);
        QCOMPARE(hiddenLabel->text(), u"Қолданба туралы"_s);
        QCOMPARE(applied, 2);
        QVERIFY(vantorix::setInterfaceLanguage(u"kk"_s)); // the language in use already: nothing to do
        QCOMPARE(applied, 2);

        QVERIFY(vantorix::setInterfaceLanguage(u"de"_s)); // unknown: Russian
        QCOMPARE(vantorix::interfaceLanguage(), u"ru"_s);
        QCOMPARE(label->text(), u"Кассы"_s);
        QCOMPARE(hiddenLabel->text(), u"О приложении"_s);
    }

    // A state text follows the language while it is shown; a value shown after it stays as it is.
    void stateTextsGiveWayToValues() {
        QWidget window;
        auto* label = new QLabel(&window);
        new QObject(label); // children of other kinds beside the helper's own
        vantorix::showText(label, [] { return QCoreApplication::translate("NavigationMenu", "Кассы"); });
        QCOMPARE(label->text(), u"Кассы"_s);
        vantorix::setInterfaceLanguage(u"kk"_s);
        QCOMPARE(label->text(), u"Кассалар"_s);
        label->setText(u"Касса 1 — торговый зал"_s);
        vantorix::setInterfaceLanguage(u"ru"_s);
        QCOMPARE(label->text(), u"Касса 1 — торговый зал"_s);
        vantorix::showText(label, [] { return QCoreApplication::translate("NavigationMenu", "О приложении"); });
        vantorix::setInterfaceLanguage(u"kk"_s);
        QCOMPARE(label->text(), u"Қолданба туралы"_s);
    }

    void serviceErrorsFollowTheLanguage() {
        QCOMPARE(vantorix::serviceErrorText(20), GetErrorTextByCode(20));
        vantorix::setInterfaceLanguage(u"kk"_s);
        QCOMPARE(vantorix::serviceErrorText(20),
                 u"ФДО серверімен байланыс орнатылған жоқ. Интернет байланысты тексеріңіз."_s);
        QVERIFY(vantorix::serviceErrorText(6).isEmpty());
    }

    // An action removed before its edit, and a widget removed before its window, leave nothing behind that a later
    // switch would call.
    void removedOwnersAreForgotten() {
        QWidget window;
        auto* edit = new QLineEdit(&window);
        auto* action = edit->addAction(QIcon(), QLineEdit::TrailingPosition);
        int actionApplied = 0;
        vantorix::retranslate(action, [action, &actionApplied] {
            ++actionApplied;
            action->setText(QCoreApplication::translate("NavigationMenu", "Кассы"));
        });
        auto* label = new QLabel(&window);
        vantorix::retranslate(label, [label] { label->setText(u"x"_s); });
        int editApplied = 0;
        vantorix::retranslate(edit, [&editApplied] { ++editApplied; });

        delete action;
        delete label;
        QVERIFY(vantorix::setInterfaceLanguage(u"kk"_s));
        QCOMPARE(actionApplied, 1);
        QCOMPARE(editApplied, 2);
    }
};

QTEST_MAIN(TranslationTest)
#include "tst_translation.moc"
