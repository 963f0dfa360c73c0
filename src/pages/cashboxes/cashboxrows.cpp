/*
 * Turns a cash box into a list row. The row text is its name, or its serial number when it has no
 * name; a registered cash box also gets an ID/RNM detail line, and every row gets a spoken text
 * and a status marker. The delegate from newRowDelegate draws the two lines.
 */
#include "pages/cashboxes/cashboxrows.h"

#include "model/jsonmapper.h"
#include "model/kkmobject.h"
#include "pages/cashboxes/cashboxstatus.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPainter>

#include <stdexcept>

namespace vantorix::cashbox {

QString rowText(const TKKMObject& kkm) {
    return kkm.local_name.isEmpty() ? kkm.vendor_id : kkm.local_name;
}

QString rowDetail(const TKKMObject& kkm) {
    if (!kkm.reg_info)
        return {};
    // For ofd_id 12 the text reads "ID:12 РНМ:" followed by the registration number, before any
    // translation applies.
    return QCoreApplication::translate("CashBoxRows", "ID:%1 РНМ:%2").arg(kkm.ofd_id).arg(kkm.reg_info->kkm.fns_kkm_id);
}

CashBoxListItem::CashBoxListItem(std::unique_ptr<TKKMObject> kkm) : m_kkm(std::move(kkm)) {
    setText(rowText(*m_kkm));
    retranslate();
}

void CashBoxListItem::retranslate() {
    const QString detail = rowDetail(*m_kkm);
    // The detail role is only written when there is a detail, so an unregistered cash box keeps
    // whatever that role held before.
    if (!detail.isEmpty())
        setData(DetailRole, detail);
    // The spoken text joins the row text and the detail with a space, or is only the row text when
    // there is no detail.
    setData(Qt::AccessibleTextRole, detail.isEmpty() ? text() : text() + QLatin1Char(' ') + detail);
    markStatus(*this, *m_kkm);
}

CashBoxListItem::~CashBoxListItem() = default;

kit::TwoLineRowDelegate* newRowDelegate(QObject* parent) {
    return new StatusMarkerDelegate({.contentHeight = 0, .marginTop = 4, .marginBottom = 4}, parent);
}

} // namespace vantorix::cashbox
