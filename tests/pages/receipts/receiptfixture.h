// What the receipt page tests share: the simulator with its demo data behind a recording pass-through (so a test
// sees the exact bodies sent), the shell pointed at it, a window holding the page, and helpers that drive the real
// position editor.
#pragma once

#include "pages/cashboxes/cashboxfixture.h"

#include "gui/kit/cashboxpicker.h"
#include "gui/pages/receipts/addticketpositionform.h"
#include "gui/pages/receipts/ticketpage.h"
#include "gui/pages/receipts/ticketrow.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#define RECEIPT_WAIT(expr) VANTORIX_WAIT(expr)

namespace vantorix::test {

class ReceiptFixture {
public:
    // Starts the simulator and a window with the page, the current folder a fresh temporary one.
    bool start(const QString& url = {}) {
        if (!m_dir.isValid())
            return false;
        m_previousFolder = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
        initShell(m_dir.path());
        Settings->setHTTPScheme(QStringLiteral("http://"));
        Settings->setHost(QStringLiteral("127.0.0.1"));
        Settings->setPinCode(QString::fromLatin1(SimProcess::kAdminPin));
        if (url.isEmpty()) {
            if (!m_sim.start())
                return false;
            m_proxy = std::make_unique<RecordingProxy>(m_sim.port());
            Settings->setPort(m_proxy->port());
        }
        m_window = std::make_unique<QWidget>();
        m_window->resize(800, 900);
        m_page = new TTicketPage(m_window.get());
        m_page->resize(800, 900);
        m_window->show();
        return true;
    }
    ~ReceiptFixture() {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QStringLiteral("fmDocumentImage"))
                delete top;
        m_window.reset();
        m_proxy.reset();
        if (Settings)
            shutdownShell();
        QDir::setCurrent(m_previousFolder);
    }

    SimProcess& sim() { return m_sim; }
    TTicketPage* page() const { return m_page; }
    QWidget* window() const { return m_window.get(); }
    QString folder() const { return m_dir.path(); }
    bool busy() const { return vantorix::test::busy(m_window.get()); }

    std::vector<json::Json> sent(const std::string& method) const {
        std::vector<json::Json> bodies;
        for (const auto& request : m_proxy->requests())
            if (request.path == "/" + method)
                bodies.push_back(json::Json::parse(request.body));
        return bodies;
    }
    // The Idempotency-Key header of each request to `method`, in order.
    std::vector<std::string> sentKeys(const std::string& method) const {
        std::vector<std::string> keys;
        for (const auto& request : m_proxy->requests())
            if (request.path == "/" + method)
                keys.push_back(request.idempotencyKey);
        return keys;
    }

    // Opens the page as the navigation does and waits for the cash box list; chooses `ofdId` when given.
    void open(quint32 ofdId = 100101) {
        m_page->RefreshKKMList();
        m_page->ClearTicket();
        RECEIPT_WAIT(!busy() && m_page->cbTicketCashBoxList->count() > 0);
        if (ofdId != 0)
            m_page->cbTicketCashBoxList->setCurrentIndex(
                m_page->cbTicketCashBoxList->findData(ofdId, vantorix::cashbox::OfdIdRole));
    }

    // The toolkit's dialog helpers (support/widgetkit.h), on the page's window unless another form is named.
    TDialogLayout* dialog(QWidget* form = nullptr) const { return shownDialog(form ? form : m_window.get()); }
    QString dialogTitle(QWidget* form = nullptr) const {
        return vantorix::test::dialogTitle(form ? form : m_window.get());
    }
    QString dialogText(QWidget* form = nullptr) const {
        return vantorix::test::dialogText(form ? form : m_window.get());
    }
    [[nodiscard]] bool pressDialogButton(int index, QWidget* form = nullptr) const {
        return vantorix::test::pressDialogButton(form ? form : m_window.get(), index);
    }

    struct Position {
        Position(QString n, QString p, double q = 1, int s = 0, int u = 0, int t = 0, int k = 0, QString m = {})
            : name(std::move(n)), price(std::move(p)), quantity(q), section(s), unit(u), tax(t), modifierKind(k),
              modifier(std::move(m)) {}
        QString name;
        QString price;
        double quantity;
        int section; // index; -1 leaves it unchosen
        int unit;
        int tax;
        int modifierKind;
        QString modifier;
    };

    // Clicks "Добавить позицию" and waits for the editor.
    TfmAddTicketPosition* openEditor() const {
        QTest::mouseClick(m_page->btnAddItem, Qt::LeftButton);
        return m_page->positionEditor();
    }
    static void fill(TfmAddTicketPosition* e, const Position& p) {
        e->edItemName->setText(p.name);
        e->cbSectionCode->setCurrentIndex(p.section);
        e->edPrice->clear();
        QTest::keyClicks(e->edPrice, p.price);
        e->edQuantity->setValue(p.quantity);
        e->cbMeasure->setCurrentIndex(p.unit);
        e->cbTax->setCurrentIndex(p.tax);
        e->cbModifier->setCurrentIndex(p.modifierKind);
        e->edModifier->setText(p.modifier);
    }
    // Adds a position through the editor.
    void add(const Position& p) const {
        TfmAddTicketPosition* e = openEditor();
        QVERIFY(e);
        fill(e, p);
        QVERIFY(e->btnAddTickect->isEnabled());
        QTest::mouseClick(e->btnAddTickect, Qt::LeftButton);
        QTRY_VERIFY(!m_page->positionEditor());
    }

private:
    QTemporaryDir m_dir;
    QString m_previousFolder;
    SimProcess m_sim;
    std::unique_ptr<RecordingProxy> m_proxy;
    std::unique_ptr<QWidget> m_window;
    TTicketPage* m_page = nullptr;
};

} // namespace vantorix::test
