// The Kazakh interface against the simulator: the language page switches the running window at once and keeps what
// the user has typed and chosen, the choice is stored and read at the next start, every text of every page has a
// Kazakh form, and the error dialogs speak Kazakh.
#include "app/mainwindow.h"
#include "app/pageregistry.h"
#include "app/shellglobals.h"
#include "base/common/fonts.h"
#include "base/model/kkmoperator.h"
#include "base/reference/units.h"
#include "base/service/errortable.h"
#include "base/settings/settings.h"
#include "gui/pages/receipts/addticketpositionform.h"
#include "gui/pages/receipts/ticketpage.h"
#include "gui/toolkit/dialoglayout.h"
#include "gui/toolkit/stylebook.h"
#include "gui/toolkit/translation.h"
#include "gui/toolkit/waitlayout.h"
#include "gui/viewer/fmdocumentimage.h"
#include "support/simprocess.h"
#include "support/uitexts.h"
#include "support/widgetkit.h"

#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using vantorix::test::SimProcess;
using vantorix::test::UiTexts;

namespace {

// Words that are spelt the same in both languages, and the names of the two languages, which each language page
// shows in its own language.
const QSet<QString> kSameInBothLanguages = {
    u"Қазақша"_s, u"Русский"_s, u"ПИН-код"_s, u"Vantorix - Конфигуратор"_s, u"Касса"_s, u"Кассир"_s, u"Токен"_s,
    u"Чек"_s,     u"Секция"_s,  u"ОК"_s,
};

// The section captions travel in the receipt as its section code, so they are the same in every language; unit
// names that Kazakh spells as Russian does, and the short unit names, are shown as they are.
bool sameInBothLanguages(const QString& text) {
    static const QRegularExpression kSection(u"^Секция \\d+$"_s);
    if (kSameInBothLanguages.contains(text) || kSection.match(text).hasMatch())
        return true;
    for (const vantorix::MeasureUnit& unit : vantorix::measureUnits())
        if ((text == QString::fromUtf8(unit.name) && text == QString::fromUtf8(unit.name_kaz)) ||
            text == QString::fromUtf8(unit.short_))
            return true;
    return false;
}

void collectStrings(const nlohmann::ordered_json& value, QSet<QString>& out) {
    if (value.is_string())
        out.insert(QString::fromStdString(value.get<std::string>()));
    else if (value.is_structured())
        for (const auto& item : value)
            collectStrings(item, out);
}

} // namespace

class LanguageTest : public QObject {
    Q_OBJECT

private:
    SimProcess m_sim;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TfmMain> m_window;
    // Names, addresses and other texts that come from the cash core: they are shown as they are in any language.
    QSet<QString> m_data;

    template <class T> T* child(const QString& name) const {
        T* widget = m_window->findChild<T*>(name);
        if (!widget)
            qWarning("no child %s", qPrintable(name));
        return widget;
    }
    bool busy() const { return vantorix::waitLayoutOf(m_window.get())->busy(); }
    QString dialogTitle() const {
        auto* dialog = vantorix::dialogLayoutOf(m_window.get());
        return dialog && dialog->isVisible() ? child<QLabel>(u"DialogLayoutLabelTitle"_s)->text() : QString();
    }
    QString dialogText() const { return child<QLabel>(u"DialogLayoutLabelText"_s)->text(); }
    void closeDialogIfShown() {
        auto* dialog = vantorix::dialogLayoutOf(m_window.get());
        if (dialog && dialog->isVisible())
            QTest::mouseClick(dialog->buttons().first(), Qt::LeftButton);
    }
    QJsonObject settingsFile() const {
        QFile file(AppPath + u"settings.config"_s);
        return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
    }

    // Each step returns false after recording why; the test stops there with VANTORIX_STEP.
    [[nodiscard]] bool idle() {
        return VANTORIX_CHECK(QTest::qWaitFor([this] { return !busy(); }), "still busy");
    }
    [[nodiscard]] bool clickEntry(int id) {
        QListWidgetItem* item = m_window->navigationItem(id);
        if (!VANTORIX_CHECK(item, qPrintable(u"no navigation entry %1"_s.arg(id))))
            return false;
        QListWidget* list = item->listWidget();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        return idle();
    }
    [[nodiscard]] bool clickRow(const QString& listName, int row) {
        return vantorix::test::clickRow(child<QListView>(listName), row) && idle();
    }
    // As a user does it: the language entry, then the radio button.
    [[nodiscard]] bool chooseLanguage(const QString& radioName) {
        QWidget* shownBefore = child<QStackedWidget>(u"tcMain"_s)->currentWidget();
        if (!clickEntry(10) ||
            !VANTORIX_CHECK(child<QStackedWidget>(u"tcMain"_s)->currentWidget()->objectName() == u"tiLang"_s,
                            "the language page is shown"))
            return false;
        QTest::mouseClick(child<QRadioButton>(radioName), Qt::LeftButton);
        if (!VANTORIX_CHECK(child<QRadioButton>(radioName)->isChecked(), qPrintable(radioName + u" is chosen"_s)))
            return false;
        child<QStackedWidget>(u"tcMain"_s)->setCurrentWidget(shownBefore);
        return true;
    }

    // The texts of `root` that read the same in Kazakh as in Russian, though they are words of the program.
    QStringList untranslated(QWidget* root) {
        vantorix::setInterfaceLanguage(u"ru"_s);
        const UiTexts russian = vantorix::test::uiTexts(root);
        vantorix::setInterfaceLanguage(u"kk"_s);
        const UiTexts kazakh = vantorix::test::uiTexts(root);
        vantorix::setInterfaceLanguage(u"ru"_s);
        QStringList faults;
        for (auto it = russian.cbegin(); it != russian.cend(); ++it) {
            const QString& text = it->text;
            if (!vantorix::test::hasCyrillic(text) || sameInBothLanguages(text) || isData(text))
                continue;
            if (kazakh.value(it.key()).text == text)
                faults << u"%1: \"%2\""_s.arg(it->where, text);
        }
        return faults;
    }
    // Data alone, or data with marks and numbers around it ("ID:1", "Касса 1 — торговый зал").
    bool isData(QString text) const {
        if (m_data.contains(text))
            return true;
        for (const QString& value : m_data)
            if (!value.isEmpty())
                text.replace(value, QString());
        return !vantorix::test::hasCyrillic(text);
    }
    [[nodiscard]] bool verifyTranslated(QWidget* root, const char* what) {
        const QStringList faults = untranslated(root);
        return VANTORIX_CHECK(faults.isEmpty(),
                              qPrintable(QString::fromLatin1(what) + u" untranslated:\n"_s + faults.join(u'\n')));
    }

private slots:
    void initTestCase() {
        vantorix::registerDesignFonts();
        vantorix::applyStyleBook();
        QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
        for (const char* method : {"GetKKMList", "GetOperatorList", "GetOFDList"})
            collectStrings(m_sim.post(method, nlohmann::ordered_json::object(), SimProcess::kAdminPin).data(), m_data);
        QVERIFY(!m_data.isEmpty());
        m_dir = std::make_unique<QTemporaryDir>();
        vantorix::initShell(m_dir->path());
        // The receipt, cash operation and report pages are part of the program whether offered or not.
        Settings->setShowOperationsPages(true);
        m_window = std::make_unique<TfmMain>();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        child<QComboBox>(u"cbHTTPScheme"_s)->setCurrentText(u"http://"_s);
        child<QLineEdit>(u"edVantorixHost"_s)->setText(u"127.0.0.1"_s);
        child<QLineEdit>(u"edVantorixPort"_s)->setText(QString::number(m_sim.port()));
        child<QLineEdit>(u"edAccessPin"_s)->setText(QString::fromLatin1(SimProcess::kAdminPin));
        QTest::mouseClick(child<QPushButton>(u"btnCheckConnectionToVantorix"_s), Qt::LeftButton);
        QTRY_VERIFY(CurrentOperator.id != 0);
        QTRY_VERIFY(!busy());
        closeDialogIfShown();
    }
    void cleanupTestCase() {
        m_window.reset();
        vantorix::setInterfaceLanguage(u"ru"_s);
        vantorix::shutdownShell();
    }
    void cleanup() {
        closeDialogIfShown();
        vantorix::setInterfaceLanguage(u"ru"_s);
    }

    // Switching there and back: everything reads Kazakh at once, then Russian byte for byte as before; what was
    // typed and chosen stays, and the choice is stored.
    void switchingKeepsWhatTheUserDid() {
        VANTORIX_STEP(clickEntry(2));
        VANTORIX_STEP(clickRow(u"lbxCashBoxList"_s, 1));
        const QString chosen = child<QListView>(u"lbxCashBoxList"_s)->currentIndex().data().toString();
        auto* pin = child<QLineEdit>(u"edAccessPin"_s);
        pin->setText(u"1234"_s);
        const UiTexts russian = vantorix::test::uiTexts(m_window.get());
        auto* stack = child<QStackedWidget>(u"tcMain"_s);
        QCOMPARE(stack->currentWidget()->objectName(), u"tiCashBox"_s);
        const QString cashBoxTab = child<QStackedWidget>(u"tcCashBox"_s)->currentWidget()->objectName();

        VANTORIX_STEP(chooseLanguage(u"rbLangKazakh"_s));
        QCOMPARE(vantorix::interfaceLanguage(), u"kk"_s);
        QCOMPARE(settingsFile().value(u"Language"_s).toString(), u"kk"_s);
        QCOMPARE(m_window->navigationItem(2)->text(), u"Кассалар"_s);
        QCOMPARE(m_window->navigationItem(10)->text(), u"Интерфейс тілі"_s);
        QCOMPARE(child<QPushButton>(u"btnCheckConnectionToVantorix"_s)->text(), u"Қосылу"_s);
        QCOMPARE(pin->text(), u"1234"_s);
        QCOMPARE(stack->currentWidget()->objectName(), u"tiCashBox"_s);
        QCOMPARE(child<QStackedWidget>(u"tcCashBox"_s)->currentWidget()->objectName(), cashBoxTab);
        QCOMPARE(child<QListView>(u"lbxCashBoxList"_s)->currentIndex().row(), 1);
        QVERIFY(m_window->navigationItem(10)->isSelected());

        VANTORIX_STEP(chooseLanguage(u"rbLangRussian"_s));
        QCOMPARE(settingsFile().value(u"Language"_s).toString(), u"ru"_s);
        const UiTexts again = vantorix::test::uiTexts(m_window.get());
        for (auto it = russian.cbegin(); it != russian.cend(); ++it)
            QVERIFY2(again.value(it.key()).text == it->text, qPrintable(it->where));
        QCOMPARE(pin->text(), u"1234"_s);
        QCOMPARE(child<QListView>(u"lbxCashBoxList"_s)->currentIndex().data().toString(), chosen);
        pin->setText(QString::fromLatin1(SimProcess::kAdminPin));
    }

    // After connecting as before it, the footer offers the language entry in full sight.
    void languageEntryIsInTheFooter() {
        QListWidgetItem* entry = m_window->navigationItem(10);
        QVERIFY(entry);
        QListWidget* footer = entry->listWidget();
        QCOMPARE(footer->objectName(), u"lbxNavBarFooter"_s);
        QVERIFY(footer->viewport()->rect().contains(footer->visualItemRect(entry)));
    }

    void shellIsTranslated() {
        VANTORIX_STEP(clickEntry(8));
        VANTORIX_STEP(clickEntry(10));
        VANTORIX_STEP(clickEntry(1));
        for (const char* page : {"tiConnection", "tiAbout", "tiLang"})
            VANTORIX_STEP(verifyTranslated(m_window->page(QString::fromLatin1(page)), page));
        VANTORIX_STEP(verifyTranslated(child<QWidget>(u"NavBar"_s), "NavBar"));
        QCOMPARE(m_window->windowTitle(), u"Vantorix - Конфигуратор"_s);
    }

    // Every entry and page of the registry as first shown, so that a page added there is covered at once.
    void everyRegisteredPageIsTranslated() {
        for (const vantorix::kit::PageEntry& entry : vantorix::pageRegistry()) {
            vantorix::setInterfaceLanguage(u"kk"_s);
            const QString kazakh = entry.caption();
            vantorix::setInterfaceLanguage(u"ru"_s);
            QVERIFY2(kazakh != entry.caption(), entry.name);
            if (!entry.create || !entry.offeredTo(CurrentOperator, true))
                continue;
            VANTORIX_STEP(clickEntry(static_cast<int>(entry.id)));
            closeDialogIfShown();
            VANTORIX_STEP(verifyTranslated(m_window->page(QString::fromLatin1(entry.objectName)), entry.objectName));
        }
    }

    // Every page in each of its states, and every window it opens: each text of the program reads differently in
    // Kazakh (shown or not at the moment, so hidden groups and later states count too).
    void everyPageIsTranslated() {
        VANTORIX_STEP(clickEntry(2));
        VANTORIX_STEP(clickRow(u"lbxCashBoxList"_s, 0));
        QTest::mouseClick(child<QPushButton>(u"btnCashBoxSettings"_s), Qt::LeftButton);
        QTRY_VERIFY(!busy());
        VANTORIX_STEP(verifyTranslated(m_window->page(u"tiCashBox"_s), "tiCashBox"));
        m_window->btnNavBarBackClick();
        m_window->btnNavBarBackClick();

        VANTORIX_STEP(clickEntry(3));
        VANTORIX_STEP(clickRow(u"lbxOperatorList"_s, 1));
        VANTORIX_STEP(verifyTranslated(m_window->page(u"tiOperators"_s), "tiOperators (details)"));
        QTest::mouseClick(child<QPushButton>(u"btnOperatorSettings"_s), Qt::LeftButton);
        QTRY_VERIFY(!busy());
        VANTORIX_STEP(verifyTranslated(m_window->page(u"tiOperators"_s), "tiOperators (settings)"));
        m_window->btnNavBarBackClick();
        m_window->btnNavBarBackClick();

        for (const char* page : {"tiReports", "tiMoneyPlacement", "tiTicket"})
            VANTORIX_STEP(verifyTranslated(m_window->page(QString::fromLatin1(page)), page));
    }

    void formsAreTranslated() {
        VANTORIX_STEP(clickEntry(2));
        auto* add = child<QComboBox>(u"cbCashBoxAddPageHeader"_s);
        emit add->activated(1);
        auto* existing = m_window->findChild<QDialog*>(u"fmAddCashBox"_s);
        QVERIFY(existing);
        QTRY_VERIFY(!vantorix::waitLayoutOf(existing)->busy());
        VANTORIX_STEP(verifyTranslated(existing, "fmAddCashBox"));
        existing->reject();
        QTRY_VERIFY(!m_window->findChild<QDialog*>(u"fmAddCashBox"_s));

        emit add->activated(0);
        auto* select = m_window->findChild<QDialog*>(u"fmSelectOFD"_s);
        QVERIFY(select);
        auto* ofd = select->findChild<QComboBox*>(u"cbOfdList"_s);
        QTRY_VERIFY(ofd->count() > 0);
        VANTORIX_STEP(verifyTranslated(select, "fmSelectOFD"));
        ofd->setCurrentIndex(0);
        QTest::mouseClick(select->findChild<QPushButton*>(u"btnGetVendorID"_s), Qt::LeftButton);
        auto* serial = m_window->findChild<QDialog*>(u"fmGetVendorID"_s);
        QVERIFY(serial);
        QTRY_VERIFY(!vantorix::waitLayoutOf(serial)->busy());
        VANTORIX_STEP(verifyTranslated(serial, "fmGetVendorID"));
        serial->reject();
        select->reject();

        VANTORIX_STEP(clickEntry(3));
        QTest::mouseClick(child<QPushButton>(u"cbOperatorAddPageHeader"_s), Qt::LeftButton);
        auto* user = m_window->findChild<QDialog*>(u"fmAddUser"_s);
        QVERIFY(user);
        QTRY_VERIFY(!vantorix::waitLayoutOf(user)->busy());
        VANTORIX_STEP(verifyTranslated(user, "fmAddUser"));
        user->reject();

        // The position editor, and the receipt page with a position in it.
        auto* ticket = static_cast<TTicketPage*>(m_window->page(u"tiTicket"_s));
        QTest::mouseClick(ticket->btnAddItem, Qt::LeftButton);
        TfmAddTicketPosition* editor = ticket->positionEditor();
        QVERIFY(editor);
        VANTORIX_STEP(verifyTranslated(editor, "TfmAddTicketPosition"));
        editor->edItemName->setText(u"Молоко"_s);
        editor->cbSectionCode->setCurrentIndex(0);
        editor->edPrice->setText(u"100"_s);
        editor->edQuantity->setValue(2);
        editor->cbMeasure->setCurrentIndex(0);
        editor->cbTax->setCurrentIndex(2);
        QTest::mouseClick(editor->btnAddTickect, Qt::LeftButton);
        QTRY_VERIFY(!ticket->positionEditor());
        m_data.insert(u"Молоко"_s);
        VANTORIX_STEP(verifyTranslated(ticket, "tiTicket with a position"));

        TfmDocumentImage viewer(nullptr);
        VANTORIX_STEP(verifyTranslated(&viewer, "fmDocumentImage"));
    }

    // The service error text comes from the table's Kazakh column, the titles and buttons from the translation.
    void errorDialogsSpeakKazakh() {
        VANTORIX_STEP(chooseLanguage(u"rbLangKazakh"_s));
        VANTORIX_STEP(clickEntry(1));
        const auto expected = m_sim.post("GetOperatorList", nlohmann::ordered_json::object(), "0000");
        QVERIFY(expected.code() > 0);
        child<QLineEdit>(u"edAccessPin"_s)->setText(u"0000"_s);
        QTest::mouseClick(child<QPushButton>(u"btnCheckConnectionToVantorix"_s), Qt::LeftButton);
        QTRY_VERIFY(!busy());
        QCOMPARE(dialogTitle(), u"Қате"_s);
        QCOMPARE(dialogText(), vantorix::errorTextByCode(expected.code(), vantorix::TextLanguage::Kazakh));
        QVERIFY(dialogText() != GetErrorTextByCode(expected.code()));
        QCOMPARE(vantorix::dialogLayoutOf(m_window.get())->buttons().first()->text(), u"ОК"_s);
        closeDialogIfShown();

        // Nothing answers on a port of a stopped simulator.
        SimProcess stopped;
        QVERIFY2(stopped.start(SimProcess::Seed::Empty), qPrintable(stopped.errorString()));
        const int port = stopped.port();
        stopped.kill();
        auto* portEdit = child<QLineEdit>(u"edVantorixPort"_s);
        portEdit->setText(QString::number(port));
        QTest::mouseClick(child<QPushButton>(u"btnCheckConnectionToVantorix"_s), Qt::LeftButton);
        QTRY_VERIFY(!busy());
        QCOMPARE(dialogTitle(), u"Байланыс қатесі"_s);
        QCOMPARE(dialogText(), u"Сервермен байланыс орнату мүмкін емес"_s);
        closeDialogIfShown();
        portEdit->setText(QString::number(m_sim.port()));
        child<QLineEdit>(u"edAccessPin"_s)->setText(QString::fromLatin1(SimProcess::kAdminPin));
    }

    // A window made from a settings file that names Kazakh opens in Kazakh, with the language page showing it.
    void startsInTheStoredLanguage() {
        QTemporaryDir dir;
        {
            QFile file(dir.filePath(u"settings.config"_s));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(R"({"host": "127.0.0.1", "port": 1, "Language": "kk"})");
        }
        TSettings settings(dir.filePath(u"settings.config"_s));
        TSettings* shared = Settings;
        Settings = &settings;
        {
            TfmMain window;
            QCOMPARE(vantorix::interfaceLanguage(), u"kk"_s);
            QCOMPARE(window.navigationItem(1)->text(), u"Қосылым"_s);
            QCOMPARE(window.navigationItem(10)->text(), u"Интерфейс тілі"_s);
            auto* lang = window.page(u"tiLang"_s);
            QVERIFY(lang->findChild<QRadioButton*>(u"rbLangKazakh"_s)->isChecked());
        }
        Settings = shared;
    }
};

QTEST_MAIN(LanguageTest)
#include "tst_language.moc"
