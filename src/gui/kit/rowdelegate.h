// The two-line row of every list and pick list: the row's text over its detail line (Qt::DisplayRole and
// DetailRole), with the check indicator when the row carries a check state, and fixed empty margins above and below.
//
//     item->setData(vantorix::kit::DetailRole, u"ID:100101 РНМ:600001234567"_s);
//     list->setItemDelegate(new vantorix::kit::TwoLineRowDelegate({.contentHeight = 52, .marginTop = 2}, list));
//
// Texts longer than the row are cut with "…"; the row never asks to be wider than its view, so a name of any
// length neither widens the list nor comes out blank.
#pragma once

#include <QStyledItemDelegate>

namespace vantorix::kit {

// The detail line of a row; absent or empty for a row without one.
inline constexpr int DetailRole = Qt::UserRole + 10;

struct RowMetrics {
    int contentHeight = 0; // 0: as high as the two lines need
    int marginTop = 4;
    int marginBottom = 4;
};

class TwoLineRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TwoLineRowDelegate(RowMetrics metrics, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // `text` cut with "…" to `width` pixels; only the start of a very long text is measured, since no row shows
    // more than a few hundred characters and measuring megabytes stalls the paint (or yields nothing at all).
    static QString elided(const QFontMetrics& metrics, const QString& text, int width);

private:
    RowMetrics m_metrics;
};

} // namespace vantorix::kit
