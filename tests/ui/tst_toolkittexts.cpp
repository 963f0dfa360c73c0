// Qt's own texts in both interface languages: the context menus of the edits (a line, a memo, a number box) and
// the viewer's save dialog, with its file list menu and its question before overwriting a file, read without a word
// of English. Russian comes from Qt's translation that the system carries, Kazakh from ours.
#include "app/shellglobals.h"
#include "gui/toolkit/translation.h"
#include "gui/viewer/fmdocumentimage.h"
#include "support/uitexts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// A text as it reads: without accelerator marks and without the key names a menu entry shows after a tab.
QString readable(QString text) {
    text = text.section(u'\t', 0, 0);
    text.replace(u"&&"_s, u"\x01"_s).remove(u'&').replace(u'\x01', u'&');
    return text;
}

// Latin words of `text` that are not data (file and folder names the dialog shows, the formats PNG and PDF).
QStringList englishWords(const QString& text, const QSet<QString>& data) {
    static const QRegularExpression kLatinWord(u"[A-Za-z]{2,}"_s);
    QStringList words;
    for (auto it = kLatinWord.globalMatch(readable(text)); it.hasNext();) {
        const QString word = it.next().captured();
        if (!data.contains(word.toLower()))
            words << word;
    }
    return words;
}

// Faults of the form "where: "text"" for every text of `root` that holds an English word.
QStringList englishTexts(const vantorix::test::UiTexts& texts, const QSet<QString>& data) {
    QStringList faults;
    for (const auto& entry : texts)
        if (!englishWords(entry.text, data).isEmpty())
            faults << u"%1: \"%2\""_s.arg(entry.where, entry.text);
    return faults;
}

QStringList actionTexts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << action->text();
    return texts;
}

// Runs `open`, which shows a popup or a dialog of type T, possibly inside a nested event loop of its own (a menu's
// or a message box's exec()); `inspect` sees it as soon as it is visible, then it is closed.
template <class T> bool inspectWhenShown(const std::function<void()>& open, const std::function<void(T*)>& inspect) {
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* shown = qobject_cast<T*>(widget);
            if (!shown || !shown->isVisible() || seen)
                continue;
            seen = true;
            poll.stop();
            inspect(shown);
            shown->close();
            return;
        }
    });
    poll.start();
    open();
    return QTest::qWaitFor([&] { return seen; }, 5000);
}

} // namespace

class ToolkitTextsTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_home;
    // Latin words the dialog shows as data: the parts of the folders' and files' names.
    QSet<QString> m_data;

private slots:
    void initTestCase() {
        QVERIFY(m_home.isValid());
        // The viewer offers the documents folder: a fresh one, so that the dialog lists only what the test puts there.
        qputenv("HOME", QFile::encodeName(m_home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(u".config"_s)));
        QVERIFY(QDir(m_home.path()).mkpath(u"Documents"_s));
        static const QRegularExpression kLatinWord(u"[A-Za-z]{2,}"_s);
        for (auto it = kLatinWord.globalMatch(m_home.path()); it.hasNext();)
            m_data.insert(it.next().captured().toLower());
        for (const char* word : {"documents", "document", "png", "pdf"})
            m_data.insert(QString::fromLatin1(word));
        vantorix::initShell(m_home.filePath(u"app"_s));
    }
    void cleanupTestCase() {
        vantorix::setInterfaceLanguage(u"ru"_s);
        vantorix::shutdownShell();
    }

    void editMenusSpeakTheLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QStringList>("expected"); // the entries, as they read
        const QStringList kazakh = {u"Болдырмау"_s, u"Қайталау"_s, u"Қиып алу"_s,       u"Көшіру"_s,
                                    u"Кірістіру"_s, u"Өшіру"_s,    u"Барлығын таңдау"_s};
        for (const char* widget : {"QLineEdit", "QPlainTextEdit"}) {
            QTest::addRow("ru %s", widget) << u"ru"_s << QString::fromLatin1(widget) << QStringList();
            QTest::addRow("kk %s", widget) << u"kk"_s << QString::fromLatin1(widget) << kazakh;
        }
        QTest::addRow("ru QDoubleSpinBox") << u"ru"_s << u"QDoubleSpinBox"_s << QStringList();
        QTest::addRow("kk QDoubleSpinBox")
            << u"kk"_s << u"QDoubleSpinBox"_s
            << QStringList{u"Болдырмау"_s,       u"Қайталау"_s,         u"Қиып алу"_s,
                           u"Көшіру"_s,          u"Кірістіру"_s,        u"Өшіру"_s,
                           u"Барлығын таңдау"_s, u"Бір қадам жоғары"_s, u"Бір қадам төмен"_s};
    }

    // The menu a right click opens on an edit, as the user sees it: every entry in the language, none in English.
    void editMenusSpeakTheLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, widget);
        QFETCH(QStringList, expected);
        QVERIFY(vantorix::setInterfaceLanguage(language));

        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        QWidget* edit = nullptr;
        if (widget == u"QLineEdit")
            edit = new QLineEdit(u"Касса 1"_s, &window);
        else if (widget == u"QPlainTextEdit")
            edit = new QPlainTextEdit(u"Рекламный текст"_s, &window);
        else
            edit = new QDoubleSpinBox(&window);
        layout->addWidget(edit);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget* target = qobject_cast<QPlainTextEdit*>(edit) ? qobject_cast<QPlainTextEdit*>(edit)->viewport() : edit;

        QStringList entries;
        QVERIFY2(inspectWhenShown<QMenu>(
                     [target] {
                         const QPoint at = target->rect().center();
                         QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
                         QApplication::sendEvent(target, &event);
                     },
                     [&entries](QMenu* menu) { entries = actionTexts(menu); }),
                 "no context menu came up");
        QVERIFY(!entries.isEmpty());
        QStringList faults;
        for (const QString& entry : std::as_const(entries))
            if (!englishWords(entry, {}).isEmpty())
                faults << entry;
        QVERIFY2(faults.isEmpty(), qPrintable(u"English in the menu: "_s + faults.join(u" | "_s)));
        if (!expected.isEmpty()) {
            QStringList shown;
            for (const QString& entry : std::as_const(entries))
                shown << readable(entry);
            QCOMPARE(shown, expected);
        }
    }

    void saveDialogSpeaksTheLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("save");    // the dialog's finishing button, as it reads
        QTest::addColumn<QString>("cancel");  // its other button
        QTest::addColumn<QString>("replace"); // the "yes" of the question before overwriting
        QTest::newRow("ru") << u"ru"_s << u"Сохранить"_s << u"Отмена"_s << u"Да"_s;
        QTest::newRow("kk") << u"kk"_s << u"Сақтау"_s << u"Бас тарту"_s << u"Иә"_s;
    }

    // The viewer's save dialog (Qt's own, not the desktop's): its labels, buttons, tool tips, the names screen
    // readers read, the file list's columns and menu, and the question before overwriting a file.
    void saveDialogSpeaksTheLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, save);
        QFETCH(QString, cancel);
        QFETCH(QString, replace);
        QVERIFY(vantorix::setInterfaceLanguage(language));
        const QString existing = m_home.filePath(u"Documents/document.png"_s);
        {
            QFile file(existing);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }

        TfmDocumentImage viewer;
        QImage bitmap(40, 80, QImage::Format_RGB32);
        bitmap.fill(Qt::white);
        viewer.setBitmap(bitmap);
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        QTest::mouseClick(viewer.btnSaveDocument, Qt::LeftButton);
        QPointer<QFileDialog> dialog = viewer.findChild<QFileDialog*>();
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->isVisible());
        // Qt's widgets, not a dialog of the desktop: these are what our translation covers.
        QVERIFY(dialog->findChild<QLineEdit*>(u"fileNameEdit"_s));
        // Looks: the dialog in each language, when VANTORIX_GRAB_DIR names a folder for the pictures.
        if (const QString grabs = qEnvironmentVariable("VANTORIX_GRAB_DIR"); !grabs.isEmpty())
            dialog->grab().save(QDir(grabs).filePath(u"save-dialog-%1.png"_s.arg(language)));

        vantorix::test::UiTexts texts = vantorix::test::uiTexts(dialog);
        auto* tree = dialog->findChild<QTreeView*>(u"treeView"_s);
        QVERIFY(tree);
        for (int section = 0; section < tree->header()->count(); ++section)
            texts.insert(u"header%1"_s.arg(section),
                         {u"treeView.header"_s, tree->model()->headerData(section, Qt::Horizontal).toString()});
        QVERIFY(inspectWhenShown<QMenu>([tree] { emit tree->customContextMenuRequested(QPoint(4, 4)); },
                                        [&texts](QMenu* menu) {
                                            const QStringList entries = actionTexts(menu);
                                            for (int i = 0; i < entries.size(); ++i)
                                                texts.insert(u"menu%1"_s.arg(i), {u"file list menu"_s, entries[i]});
                                        }));
        QStringList faults = englishTexts(texts, m_data);
        QVERIFY2(faults.isEmpty(), qPrintable(u"English in the save dialog:\n"_s + faults.join(u'\n')));

        auto* buttons = dialog->findChild<QDialogButtonBox*>(u"buttonBox"_s);
        QVERIFY(buttons);
        QStringList buttonTexts;
        for (QAbstractButton* button : buttons->buttons())
            buttonTexts << readable(button->text());
        QVERIFY2(buttonTexts.contains(save) && buttonTexts.contains(cancel), qPrintable(buttonTexts.join(u", "_s)));

        // The suggested name is the file put there: saving asks before replacing it.
        QString question;
        QStringList answers;
        QVERIFY2(inspectWhenShown<QMessageBox>(
                     [dialog] { QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection); },
                     [&](QMessageBox* box) {
                         question = box->text();
                         for (QAbstractButton* button : box->buttons())
                             answers << readable(button->text());
                         box->setEscapeButton(box->button(QMessageBox::No));
                     }),
                 "no question before replacing the file");
        QVERIFY2(englishWords(question, m_data).isEmpty() && englishWords(answers.join(u' '), {}).isEmpty(),
                 qPrintable(question + u" / "_s + answers.join(u", "_s)));
        QVERIFY2(answers.contains(replace), qPrintable(answers.join(u", "_s)));
        QVERIFY(dialog && dialog->isVisible()); // not replaced: the dialog stays
        dialog->reject();
    }

    // Back in Russian, the Kazakh texts of Qt are gone again: the switch unloads our translation of them.
    void switchingBackUnloadsTheKazakhTexts() {
        QVERIFY(vantorix::setInterfaceLanguage(u"kk"_s));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), u"Бас тарту"_s);
        QVERIFY(vantorix::setInterfaceLanguage(u"ru"_s));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), u"Отмена"_s);
        QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), u"&Отменить действие"_s);
    }
};

QTEST_MAIN(ToolkitTextsTest)
#include "tst_toolkittexts.moc"
