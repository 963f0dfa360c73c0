// Where the program keeps its files: beside itself while it may write there, in the user's own folders once it is
// installed read-only. A read-only folder means nothing to root (and CI runs as root), so the folder that can never
// be written to is one below a regular file: no one can create anything there.
#include "app/aboutpage.h"
#include "app/applicationsetup.h"
#include "app/mainwindow.h"
#include "app/shellglobals.h"
#include "base/settings/settings.h"
#include "support/widgetkit.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Lists every entry in the folder, hidden and system ones included, leaving out only "." and "..".
// A probe leftover cannot hide from the check.
QStringList everythingBelow(const QString& folder) {
    QStringList found;
    QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        found << name;
    return found;
}

} // namespace

// Each test gets a new temporary home, with the XDG config, cache and data folders pointing inside
// it. Each folder the shell picks can be checked by path, and nothing reaches the real user's
// folders.
class ShellFoldersTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_home;

    // The trailing slash is part of the expected value: the shell's folder strings compared
    // against these end in "/".
    QString config() const { return m_home->filePath(u"config/vantorix/"_s); }
    QString cache() const { return m_home->filePath(u"cache/vantorix/"_s); }
    QString data() const { return m_home->filePath(u"data/vantorix/"_s); }

    // A program folder nobody, root included, can create a file in.
    QString unwritableAppFolder() const {
        // Creates a regular file "opt" once and reuses it on later calls. Any path below it, such
        // as opt/vantorix/bin, cannot be created by anyone, since one of its parts is a file.
        QFile blocker(m_home->filePath(u"opt"_s));
        if (!blocker.exists() && blocker.open(QIODevice::WriteOnly))
            blocker.close();
        return m_home->filePath(u"opt/vantorix/bin"_s);
    }

private slots:
    void init() {
        m_home = std::make_unique<QTemporaryDir>();
        QVERIFY(m_home->isValid());
        // The application name makes the standard locations end in "vantorix", matching config(),
        // cache() and data().
        QCoreApplication::setApplicationName(u"vantorix"_s);
        qputenv("XDG_CONFIG_HOME", m_home->filePath(u"config"_s).toLocal8Bit());
        qputenv("XDG_CACHE_HOME", m_home->filePath(u"cache"_s).toLocal8Bit());
        qputenv("XDG_DATA_HOME", m_home->filePath(u"data"_s).toLocal8Bit());
    }
    void cleanup() {
        // Shuts down the shell and drops the recording URL opener, so the next test begins without
        // a shell and without this test's opener.
        vantorix::shutdownShell();
        vantorix::setDesktopUrlOpener({});
    }

    void writeProbe_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("writable folder") << u"writable"_s;
        QTest::newRow("missing folder") << u"missing"_s;
        QTest::newRow("below a regular file") << u"belowFile"_s;
        QTest::newRow("read-only folder") << u"readOnly"_s;
    }
    void writeProbe() {
        QFETCH(QString, kind);
        QString folder = m_home->filePath(u"app"_s);
        // Only a folder that exists and allows writing is expected to pass. In the "missing" case
        // the folder is never created.
        bool expected = false;
        if (kind == u"writable"_s) {
            QVERIFY(QDir().mkpath(folder));
            expected = true;
        } else if (kind == u"belowFile"_s) {
            folder = unwritableAppFolder();
        } else if (kind == u"readOnly"_s) {
            // Root ignores permission bits, so this case cannot fail as expected under root and is
            // skipped there.
            if (geteuid() == 0)
                QSKIP("permission bits do not hold for root");
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        }
        QCOMPARE(vantorix::folderIsWritable(folder), expected);
        if (QFileInfo::exists(folder)) {
            // Write permission is restored before listing, so the listing works and the temporary
            // home can be removed afterwards.
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QCOMPARE(everythingBelow(folder), QStringList()); // the probe leaves nothing behind
        }
    }

    void writableProgramFolderKeepsEverythingBesideIt() {
        const QString app = m_home->filePath(u"portable"_s);
        QVERIFY(QDir().mkpath(app + u"/tmp"_s));
        // A stale scratch file that initShell is expected to delete.
        QFile old(app + u"/tmp/20250101120000.bmp"_s);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.close();

        vantorix::initShell(app);
        const auto& folders = vantorix::shellFolders();
        QVERIFY(folders.portable);
        QCOMPARE(AppPath, app + u"/"_s);
        QCOMPARE(folders.settings, AppPath);
        QCOMPARE(TmpPath, AppPath + u"tmp/"_s);
        QCOMPARE(Settings->fileName(), AppPath + u"settings.config"_s);
        QVERIFY(!old.exists());
        // The settings file is checked after LoadSettings, and no XDG folder may have been created
        // by the portable run.
        Settings->LoadSettings();
        QVERIFY(QFile::exists(AppPath + u"settings.config"_s));
        QVERIFY(!QFileInfo::exists(m_home->filePath(u"config"_s)));
        QVERIFY(!QFileInfo::exists(m_home->filePath(u"cache"_s)));
    }

    void unwritableProgramFolderUsesTheUsersFolders() {
        QVERIFY(QDir().mkpath(cache()));
        QFile old(cache() + u"20250101120000.bmp"_s);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.close();
        // A subfolder in the scratch folder, which the cleanup must leave in place while it
        // removes files.
        QVERIFY(QDir().mkpath(cache() + u"keep"_s));

        const QString app = unwritableAppFolder();
        vantorix::initShell(app);
        const auto& folders = vantorix::shellFolders();
        QVERIFY(!folders.portable);
        QCOMPARE(AppPath, app + u"/"_s);
        QCOMPARE(folders.settings, config());
        QCOMPARE(TmpPath, cache());
        QCOMPARE(folders.data, data());
        QVERIFY(!old.exists()); // the scratch folder is emptied of files wherever it is
        QVERIFY(QFileInfo(cache() + u"keep"_s).isDir());

        // Saving goes to the user's config folder, which the host value found in the file
        // confirms.
        Settings->setHost(u"10.0.0.5"_s);
        Settings->SaveSettings();
        QFile file(config() + u"settings.config"_s);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("10.0.0.5"));
    }

    void installedCopyUsesTheUsersFoldersEvenWhenWritable() {
        // Root may write to /usr/bin; an installed program must still not keep its files there.
        const QString prefix = m_home->filePath(u"usr"_s);
        QVERIFY(QDir().mkpath(prefix + u"/bin"_s));
        QVERIFY(QDir().mkpath(prefix + u"/share/applications"_s));
        // The bin folder is writable here. Beside it under share/applications lies a desktop
        // entry, and with it the choice still falls on the user's folders.
        QFile entry(prefix + u"/share/applications/kz.vantorix.Configurator.desktop"_s);
        QVERIFY(entry.open(QIODevice::WriteOnly));
        entry.close();
        const auto folders = vantorix::chooseShellFolders(prefix + u"/bin"_s);
        QVERIFY(!folders.portable);
        QCOMPARE(folders.settings, config());
    }

    void chosenOnceAtStart() {
        // A folder that becomes writable later does not move the files of a run under way.
        int asked = 0;
        // A probe that counts its calls and always reports the folder as unwritable. The count
        // shows the folder was judged once, by this probe.
        const auto probe = [&asked](const QString&) {
            ++asked;
            return false;
        };
        vantorix::initShell(vantorix::chooseShellFolders(m_home->path(), probe));
        QCOMPARE(asked, 1);
        QCOMPARE(vantorix::shellFolders().settings, config());
        QCOMPARE(Settings->fileName(), config() + u"settings.config"_s);
    }

    void aboutPageShowsAndOpensTheSettingsFolder() {
        vantorix::initShell(unwritableAppFolder());
        QList<QUrl> opened;
        // Records the URLs instead of opening them, so the click can be checked without a desktop.
        vantorix::setDesktopUrlOpener([&opened](const QUrl& url) {
            opened << url;
            return true;
        });
        TAboutPage page;
        auto* label = page.findChild<QLabel*>(u"lbSettingsFolder"_s);
        QVERIFY(label);
        QCOMPARE(label->toolTip(), QDir::toNativeSeparators(config()));
        // The label text holds zero-width spaces (U+200B). Once they are removed, it must equal
        // the native path that the tooltip shows unchanged.
        QVERIFY(label->text().remove(QChar(0x200B)) == QDir::toNativeSeparators(config()));
        auto* button = page.findChild<QPushButton*>(u"btnOpenSettingsFolder"_s);
        QVERIFY(button);
        QVERIFY(!button->accessibleName().isEmpty());
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(config())});
    }

    void aboutPageFitsTheWindow() {
        // A deep folder name must wrap, not push the page sideways.
        const QString deep =
            m_home->filePath(u"a-rather-long-folder-name/another-long-folder-name/yet-another-folder"_s);
        QVERIFY(QDir().mkpath(deep));
        vantorix::initShell(deep);
        vantorix::setUpApplicationLooks();
        TfmMain window;
        for (const QSize size : {QSize(800, 600), QSize(1280, 800)}) {
            window.resize(size);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            // Reaches the page by its visible Russian title in the footer list.
            QVERIFY(vantorix::test::clickRowWithText({window.findChild<QListWidget*>(u"lbxNavBarFooter"_s)},
                                                     u"О приложении"_s));
            auto* page = window.findChild<QWidget*>(u"tiAbout"_s);
            QTRY_VERIFY(page->isVisible());
            auto* button = window.findChild<QPushButton*>(u"btnOpenSettingsFolder"_s);
            QTRY_VERIFY(button->isVisible());
            // The button's rectangle, mapped into the page, must lie wholly inside the page at
            // both sizes.
            const QRect inPage(button->mapTo(page, QPoint(0, 0)), button->size());
            QVERIFY2(page->rect().contains(inPage), "the open button is cut off");
            const QString shot = qEnvironmentVariable("VANTORIX_SHOTS");
            if (!shot.isEmpty())
                window.grab().save(u"%1/about_%2x%3.png"_s.arg(shot).arg(size.width()).arg(size.height()));
        }
    }
};

QTEST_MAIN(ShellFoldersTest)
#include "tst_shellfolders.moc"
