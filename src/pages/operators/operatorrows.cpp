/*
 * Draws and manages the two-line rows used for cash boxes and operators. TwoLineRowDelegate paints
 * a bold title, an optional dimmer detail line taken from DetailRole and an optional check box,
 * all inside a fixed row height. applyRowFilter hides every row whose title and detail both miss a
 * search text, and it reports how many rows stay visible. CashBoxCheckList toggles a row's tick on
 * a click or on Space, then moves ticked rows to the top and reapplies its stored filter. It grows
 * its fixed height with the row count so that the page around it scrolls, not the list.
 */
#include "pages/operators/operatorrows.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

#include "model/jsonmapper.h"
#include "model/kkmobject.h"
#include "ui/stylebook.h"

namespace vantorix::operators {

// The margins lie outside the painted panel, so the gap between rows stays unpainted. sizeHint
// adds them to the content height.
TwoLineRowDelegate::TwoLineRowDelegate(int contentHeight, int marginTop, int marginBottom, QObject* parent)
    : QStyledItemDelegate(parent), m_contentHeight(contentHeight), m_marginTop(marginTop),
      m_marginBottom(marginBottom) {}

void TwoLineRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // With a top margin of 0 and a bottom margin of 8 on a 56-pixel row, the panel fills the top
    // 48 pixels and the last 8 show the list background.
    opt.rect.adjust(0, m_marginTop, 0, -m_marginBottom);
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();

    painter->save();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);

    // Text keeps 12 pixels from the left and right panel edges and 4 from the top and bottom.
    QRect textRect = opt.rect.adjusted(12, 4, -12, -4);
    if (opt.features & QStyleOptionViewItem::HasCheckIndicator) {
        QStyleOptionViewItem check = opt;
        check.rect = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, widget);
        // The style places the indicator itself; it is moved into the left padding and centred
        // vertically. With a 48-pixel panel and a 16-pixel indicator, it sits 16 pixels below the
        // panel top.
        check.rect.moveLeft(opt.rect.left() + 12);
        check.rect.moveTop(opt.rect.top() + (opt.rect.height() - check.rect.height()) / 2);
        // Focus is dropped from the indicator's state so that only the panel draws a focus look.
        check.state &= ~QStyle::State_HasFocus;
        // drawPrimitive reads the check from the state flags rather than from checkState, so the
        // item's check state is translated into On, NoChange or Off.
        switch (opt.checkState) {
        case Qt::Checked:
            check.state |= QStyle::State_On;
            break;
        case Qt::PartiallyChecked:
            check.state |= QStyle::State_NoChange;
            break;
        case Qt::Unchecked:
            check.state |= QStyle::State_Off;
            break;
        }
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, widget);
        // When a check box is present, the text starts 12 pixels past the indicator's right edge
        // instead of at the panel padding.
        textRect.setLeft(check.rect.right() + 12);
    }

    const bool selected = opt.state & QStyle::State_Selected;
    const QPalette::ColorRole textRole = selected ? QPalette::HighlightedText : QPalette::Text;
    const QString detail = index.data(DetailRole).toString();
    QFont titleFont = opt.font;
    titleFont.setWeight(QFont::DemiBold);
    const QFontMetrics titleMetrics(titleFont);
    const QFontMetrics detailMetrics(opt.font);

    QRect titleRect = textRect;
    if (!detail.isEmpty()) {
        // The title, a 2-pixel gap and the detail are centred as one block. For example, a
        // 40-pixel text area with a 17-pixel title and a 15-pixel detail gives a 34-pixel block
        // that starts 3 pixels down.
        const int block = titleMetrics.height() + 2 + detailMetrics.height();
        titleRect.setTop(textRect.top() + (textRect.height() - block) / 2);
        titleRect.setHeight(titleMetrics.height());
    }
    painter->setFont(titleFont);
    painter->setPen(opt.palette.color(QPalette::Normal, textRole));
    // Without a detail, the title fills the whole text area and is centred vertically on its own.
    // Either way, it is cut with an ellipsis to fit the width.
    painter->drawText(titleRect, Qt::AlignLeft | (detail.isEmpty() ? Qt::AlignVCenter : Qt::AlignTop),
                      titleMetrics.elidedText(opt.text, Qt::ElideRight, titleRect.width()));
    if (!detail.isEmpty()) {
        QRect detailRect = titleRect;
        // QRect::bottom() is top + height - 1, so adding 3 leaves the same 2-pixel gap that the
        // block height counted.
        detailRect.moveTop(titleRect.bottom() + 3);
        detailRect.setHeight(detailMetrics.height());
        painter->setFont(opt.font);
        // An unselected detail uses the placeholder colour so that it reads as secondary. A
        // selected row draws both lines in the highlight text colour.
        painter->setPen(opt.palette.color(QPalette::Normal, selected ? textRole : QPalette::PlaceholderText));
        painter->drawText(detailRect, Qt::AlignLeft | Qt::AlignTop,
                          detailMetrics.elidedText(detail, Qt::ElideRight, detailRect.width()));
    }
    painter->restore();
}

// Every row has the same height regardless of text, which matches the uniform item sizes the check
// list sets. The width simply takes whatever the view offers.
QSize TwoLineRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return {option.rect.width(), m_marginTop + m_contentHeight + m_marginBottom};
}

// An empty text shows every row. Otherwise, a row stays visible when its title or detail holds the
// text as a case-insensitive substring. For example, "7" keeps a row whose detail is "ID:17·…".
// The return value is the number of rows left visible.
int applyRowFilter(QListWidget* list, const QString& text) {
    int visible = 0;
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        const bool match = text.isEmpty() || item->text().contains(text, Qt::CaseInsensitive) ||
                           item->data(DetailRole).toString().contains(text, Qt::CaseInsensitive);
        item->setHidden(!match);
        visible += match ? 1 : 0;
    }
    return visible;
}

CashBoxRowTexts cashBoxRowTexts(const TKKMObject& box) {
    CashBoxRowTexts row;
    row.id = box.id;
    // A cash box without a local name is listed by its vendor id, so no row is left without a
    // title.
    row.text = box.local_name.isEmpty() ? box.vendor_id : box.local_name;
    // The detail appears only when registration info exists. Without it, the detail stays empty
    // and the delegate centres the title alone.
    if (box.reg_info)
        row.detail = QStringLiteral("ID:%1·РНМ:%2").arg(box.ofd_id).arg(box.reg_info->kkm.fns_kkm_id);
    return row;
}

CashBoxCheckList::CashBoxCheckList(QWidget* parent) : QListWidget(parent) {
    // Rows are 48 high with 8 below, which together make the row height the page is sized by.
    setItemDelegate(new TwoLineRowDelegate(RowHeight - 8, 0, 8, this));
    setStyleLookup(this, QStringLiteral("ListBoxCheckDetailItemStyle"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Both scroll bars are off because the list is always tall enough for every row.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(true);
    setFixedHeight(DesignedHeight);
    connect(this, &QListWidget::itemClicked, this, &CashBoxCheckList::toggle);
}

void CashBoxCheckList::fill(const std::vector<std::unique_ptr<TKKMObject>>& cashBoxes, const QVector<qint64>& ticked) {
    // clear() deletes the previous rows, so ticks are rebuilt only from the ticked argument.
    clear();
    for (const auto& box : cashBoxes) {
        const CashBoxRowTexts row = cashBoxRowTexts(*box);
        auto* item = new QListWidgetItem(row.text, this);
        item->setData(DetailRole, row.detail);
        item->setData(TagRole, row.id);
        item->setData(Qt::AccessibleTextRole,
                      row.detail.isEmpty() ? row.text : QStringLiteral("%1, %2").arg(row.text, row.detail));
        // Not user-checkable: the whole row is the toggle, so the indicator must not flip it a second time.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // Rows are ticked by matching cash box id, so the order of the ticked ids does not matter.
        item->setCheckState(ticked.contains(static_cast<qint64>(row.id)) ? Qt::Checked : Qt::Unchecked);
    }
    keepTickedFirst();
    // Each row adds one RowHeight to the base: three cash boxes make the list DesignedHeight + 3 ×
    // RowHeight tall.
    setFixedHeight(DesignedHeight + RowHeight * count());
}

// Rows are walked in display order, ticked first. A cash box id that appears in more than one
// ticked row is returned once.
QVector<qint64> CashBoxCheckList::tickedIds() const {
    QVector<qint64> ids;
    for (int i = 0; i < count(); ++i) {
        const QListWidgetItem* it = item(i);
        const qint64 id = it->data(TagRole).toLongLong();
        if (it->checkState() == Qt::Checked && !ids.contains(id))
            ids.append(id);
    }
    return ids;
}

void CashBoxCheckList::setRowTicked(int row, bool ticked) {
    QListWidgetItem* it = item(row);
    // Nothing happens for a row index out of range or a row already in the wanted state.
    // Otherwise, the change goes through toggle, so the reorder and tickChanged happen exactly as
    // on a click.
    if (!it || (it->checkState() == Qt::Checked) == ticked)
        return;
    toggle(it);
}

void CashBoxCheckList::keyPressEvent(QKeyEvent* event) {
    // Space toggles the current row instead of reaching the base class, keeping the keyboard in
    // step with clicking, since the rows are not user-checkable.
    if (event->key() == Qt::Key_Space && currentItem()) {
        toggle(currentItem());
        return;
    }
    QListWidget::keyPressEvent(event);
}

void CashBoxCheckList::toggle(QListWidgetItem* item) {
    if (!item)
        return;
    // Any state other than Checked, including PartiallyChecked, becomes Checked.
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    keepTickedFirst();
    // The reorder has just moved the row, so it is made current again to keep the keyboard
    // position on the row the user toggled.
    setCurrentItem(item);
    emit tickChanged();
}

// Rows are taken off the top one by one, so each group keeps its relative order. For example, A, B
// (ticked), C becomes B, A, C.
void CashBoxCheckList::keepTickedFirst() {
    QList<QListWidgetItem*> ticked;
    QList<QListWidgetItem*> unticked;
    while (count() > 0) {
        QListWidgetItem* it = takeItem(0);
        (it->checkState() == Qt::Checked ? ticked : unticked).append(it);
    }
    for (QListWidgetItem* it : ticked)
        addItem(it);
    for (QListWidgetItem* it : unticked)
        addItem(it);
    // Hidden rows are a property of the view, not of the item, so taking rows out forgets them.
    applyRowFilter(this, m_filter);
}

void CashBoxCheckList::setFilterText(const QString& text) {
    m_filter = text;
    applyRowFilter(this, m_filter);
}

} // namespace vantorix::operators
