// What a cash box's state says about its link to the fiscal data operator, where a user sees it at once: a coloured
// line on the details tab and a marker on its list row.
//
//     auto* line = new vantorix::cashbox::CashBoxStatusLine(tab);   // hidden while the cash box is fine
//     line->showStatus(kkm);
//     return vantorix::cashbox::statusMarkerData(kkm, role);         // a list model's marker and its description
//     list->setItemDelegate(new vantorix::cashbox::StatusMarkerDelegate(list));
#pragma once

#include "gui/kit/rowdelegate.h"

#include <QDateTime>
#include <QLabel>
#include <QStringList>

class TKKMObject;

namespace vantorix::cashbox {

enum class StatusSeverity { None, Warning, Blocked };

struct CashBoxStatus {
    StatusSeverity severity = StatusSeverity::None;
    QStringList lines; // one per condition, the most serious first
};

// The members of a cash box its status is read from.
struct CashBoxStatusFacts {
    bool blocked = false;
    QString blockedInfo;
    bool invalidToken = false;
    bool offline = false;
    QDateTime offlineSince;
    qint32 unsent = 0;
};
CashBoxStatusFacts cashBoxStatusFacts(const TKKMObject& kkm);

// Blocked ("Касса заблокирована: <blocked_info>"), a rejected token ("Токен ОФД недействителен") and working
// offline ("Автономный режим с dd.mm.yyyy hh:nn, не отправлено в ОФД: N"), as many as hold, in the interface
// language.
CashBoxStatus cashBoxStatus(const CashBoxStatusFacts& facts);
inline CashBoxStatus cashBoxStatus(const TKKMObject& kkm) {
    return cashBoxStatus(cashBoxStatusFacts(kkm));
}

// The details tab's status line (`lbKKMStatus`), coloured by the style book after its severity.
class CashBoxStatusLine : public QLabel {
    Q_OBJECT
public:
    explicit CashBoxStatusLine(QWidget* parent = nullptr);
    void showStatus(const TKKMObject& kkm);

private:
    void render();

    CashBoxStatusFacts m_facts;
};

// Item data of a list row: the severity of its marker (an int of StatusSeverity), absent for a fine cash box.
inline constexpr int StatusMarkerRole = Qt::UserRole + 20;

// What a list row shows of the state: StatusMarkerRole (the severity as an int), Qt::AccessibleDescriptionRole and
// Qt::ToolTipRole (the spoken description); none of them for a fine cash box.
QVariant statusMarkerData(const TKKMObject& kkm, int role);

// The cash box row (text over detail line) with the marker, when the row carries one, at its right end.
class StatusMarkerDelegate : public kit::TwoLineRowDelegate {
    Q_OBJECT
public:
    explicit StatusMarkerDelegate(kit::RowMetrics metrics, QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    kit::RowMetrics m_rowMetrics;
};

} // namespace vantorix::cashbox
