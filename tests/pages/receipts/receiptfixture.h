// What the receipt page tests share: the shell fixture on the simulator with its demo data behind a recording
// pass-through (so a test sees the exact bodies sent), the receipt page in its window, and helpers that drive the
// real position editor. The page writes its answer copy into the fixture's folder.
#pragma once

#include "support/shellfixture.h"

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

class ReceiptFixture : public ShellFixture {
public:
    // Starts the simulator behind the recording pass-through and a window with the page; with `url` given the test
    // answers from a server of its own and points the port at it. `options` (window, simulator arguments, settings)
    // are the shell fixture's; the receipt page is made after their settings step.
    bool start(const QString& url = {}) {
        Options options;
        options.recording = url.isEmpty();
        options.simulator = url.isEmpty();
        return start(std::move(options));
    }
    bool start(Options options) {
        if (!ShellFixture::start(std::move(options)))
            return false;
        m_page = addPage<TTicketPage>();
        return true;
    }

    TTicketPage* page() const { return m_page; }

    // Opens the page as the navigation does and waits for the cash box list; chooses `ofdId` when given.
    void open(quint32 ofdId = 100101) {
        m_page->RefreshKKMList();
        m_page->ClearTicket();
        RECEIPT_WAIT(!busy() && m_page->cbTicketCashBoxList->count() > 0);
        if (ofdId != 0)
            m_page->cbTicketCashBoxList->setCurrentIndex(
                m_page->cbTicketCashBoxList->findData(ofdId, vantorix::cashbox::OfdIdRole));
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
    TTicketPage* m_page = nullptr;
};

} // namespace vantorix::test
