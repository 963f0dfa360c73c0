/*
 * Turns a cash box's blocked, invalid-token and offline members into a severity and a list of
 * translated lines, then shows that result in two places: the details tab's label and a marker
 * icon on list rows. cashBoxStatusFacts copies the needed members so the label can keep them and
 * render them again later without the cash box object. cashBoxStatus builds the lines,
 * statusMarkerData hands them to the list model, and StatusMarkerDelegate reads the severity role
 * back while painting.
 */
#include "gui/pages/cashboxes/cashboxstatus.h"

#include "base/model/kkmobject.h"
#include "gui/pages/cashboxes/cashboxtext.h"
#include "gui/toolkit/stylebook.h"
#include "gui/toolkit/translation.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPainter>
#include <QStyle>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace vantorix::cashbox {

namespace {

constexpr int kMarkerSize = 16;
// The marker's column is the 16 px icon plus 16 px of space, 32 px in all, taken from the right
// end of the row.
constexpr int kMarkerRoom = kMarkerSize + 16;

// The style's own warning and error icons: they carry their colours, so the marker follows the platform's look.
QIcon markerIcon(StatusSeverity severity, const QStyle* style) {
    return style->standardIcon(severity == StatusSeverity::Blocked ? QStyle::SP_MessageBoxCritical
                                                                   : QStyle::SP_MessageBoxWarning);
}

} // namespace

CashBoxStatusFacts cashBoxStatusFacts(const TKKMObject& kkm) {
    return {kkm.is_blocked, kkm.blocked_info,       kkm.is_invalid_token,
            kkm.is_offline, kkm.offline_start_date, kkm.offline_ticket_number};
}

CashBoxStatus cashBoxStatus(const CashBoxStatusFacts& facts) {
    CashBoxStatus status;
    if (facts.blocked) {
        status.severity = StatusSeverity::Blocked;
        status.lines.append(
            QCoreApplication::translate("CashBoxStatus", "Касса заблокирована: %1").arg(facts.blockedInfo));
    }
    if (facts.invalidToken) {
        // std::max keeps Blocked when a blocked cash box also has a bad token, because the enum
        // orders None < Warning < Blocked.
        status.severity = std::max(status.severity, StatusSeverity::Warning);
        status.lines.append(QCoreApplication::translate("CashBoxStatus", "Токен ОФД недействителен"));
    }
    if (facts.offline) {
        status.severity = std::max(status.severity, StatusSeverity::Warning);
        // A cash core that has not kept the start of the period still says how much waits to be sent.
        const QString unsent = QString::number(facts.unsent);
        status.lines.append(
            isDateSet(facts.offlineSince)
                ? QCoreApplication::translate("CashBoxStatus", "Автономный режим с %1, не отправлено в ОФД: %2")
                      .arg(facts.offlineSince.toString(u"dd.MM.yyyy hh:mm"_s), unsent)
                : QCoreApplication::translate("CashBoxStatus", "Автономный режим, не отправлено в ОФД: %1")
                      .arg(unsent));
    }
    return status;
}

CashBoxStatusLine::CashBoxStatusLine(QWidget* parent) : QLabel(parent) {
    setObjectName(u"lbKKMStatus"_s);
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setStyleLookup(this, u"CashBoxStatusWarningStyle"_s);
    hide();
    retranslate(this, [this] {
        // Only a cash box with some condition has text to redo; a fine one stays hidden and
        // untouched.
        if (m_facts.blocked || m_facts.invalidToken || m_facts.offline)
            render();
    });
}

void CashBoxStatusLine::showStatus(const TKKMObject& kkm) {
    m_facts = cashBoxStatusFacts(kkm);
    render();
}

void CashBoxStatusLine::render() {
    const CashBoxStatus status = cashBoxStatus(m_facts);
    // The style first: its padding and border decide the height the text needs.
    setStyleLookup(this, status.severity == StatusSeverity::Blocked ? u"CashBoxStatusBlockedStyle"_s
                                                                    : u"CashBoxStatusWarningStyle"_s);
    setText(status.lines.join(u'\n'));
    setAccessibleName(status.lines.join(u". "_s));
    updateGeometry();
    // A fine cash box leaves the label hidden, with its text set empty.
    setVisible(status.severity != StatusSeverity::None);
}

QVariant statusMarkerData(const TKKMObject& kkm, int role) {
    const CashBoxStatus status = cashBoxStatus(kkm);
    // A fine cash box gets no variant at all, not even a severity of 0. The delegate's toInt()
    // then reads 0, which is None, and paints the plain row.
    if (status.severity == StatusSeverity::None)
        return {};
    if (role == StatusMarkerRole)
        return static_cast<int>(status.severity);
    if (role == Qt::AccessibleDescriptionRole || role == Qt::ToolTipRole)
        return status.lines.join(u". "_s);
    return {};
}

StatusMarkerDelegate::StatusMarkerDelegate(kit::RowMetrics metrics, QObject* parent)
    : kit::TwoLineRowDelegate(metrics, parent), m_rowMetrics(metrics) {}

void StatusMarkerDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const auto severity = static_cast<StatusSeverity>(index.data(StatusMarkerRole).toInt());
    if (severity == StatusSeverity::None) {
        kit::TwoLineRowDelegate::paint(painter, option, index);
        return;
    }
    // The row's panel spans the whole width; its texts give up the room the marker takes on the right.
    QStyleOptionViewItem panel = option;
    initStyleOption(&panel, index);
    panel.text.clear();
    // The panel is inset by the row's top and bottom margins but keeps the full width, so the
    // selection highlight also runs under the marker.
    panel.rect.adjust(0, m_rowMetrics.marginTop, 0, -m_rowMetrics.marginBottom);
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &panel, painter, widget);

    QStyleOptionViewItem narrowed = option;
    // The base delegate lays out the texts in a rect 32 px narrower, so long text stops short of
    // the marker.
    narrowed.rect.setRight(option.rect.right() - kMarkerRoom);
    kit::TwoLineRowDelegate::paint(painter, narrowed, index);

    // The icon is centred in its column and in the row's height. For a row 40 px high whose right
    // edge is 300, it sits at x = 300 - 32 + 8 = 276 and y = top + 12, 16 by 16.
    const QRect marker(option.rect.right() - kMarkerRoom + (kMarkerRoom - kMarkerSize) / 2,
                       option.rect.top() + (option.rect.height() - kMarkerSize) / 2, kMarkerSize, kMarkerSize);
    markerIcon(severity, style).paint(painter, marker);
}

} // namespace vantorix::cashbox
