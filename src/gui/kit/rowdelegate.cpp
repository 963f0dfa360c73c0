/*
 * Paints and sizes the two-line rows. paint draws the item background, an optional check
 * indicator, then the bold title. When DetailRole is not empty, it also draws the detail line
 * below the title in the placeholder colour, and both lines are cut by elided. sizeHint either
 * takes the fixed contentHeight or adds up the two lines' font heights, and always adds the
 * margins that paint leaves empty at top and bottom.
 */
#include "gui/kit/rowdelegate.h"

#include <QApplication>
#include <QPainter>

namespace vantorix::kit {

namespace {

constexpr int kPadding = 12;
constexpr int kLineGap = 2;
// Far more characters than the widest row can show, far fewer than a text can hold.
constexpr qsizetype kMeasuredPrefix = 1024;

QFont titleFontOf(const QFont& font) {
    QFont title = font;
    title.setWeight(QFont::DemiBold);
    return title;
}

} // namespace

TwoLineRowDelegate::TwoLineRowDelegate(RowMetrics metrics, QObject* parent)
    : QStyledItemDelegate(parent), m_metrics(metrics) {}

QString TwoLineRowDelegate::elided(const QFontMetrics& metrics, const QString& text, int width) {
    if (text.size() <= kMeasuredPrefix)
        return metrics.elidedText(text, Qt::ElideRight, width);
    // Cut inside the prefix: the ellipsis then always shows that the text goes on.
    QString prefix = text.left(kMeasuredPrefix);
    const QString ellipsis(QChar(0x2026));
    // The width given to the prefix leaves room for one ellipsis, so the appended one still fits.
    // qMax keeps that width at 0 for a row narrower than the ellipsis.
    return metrics.elidedText(prefix, Qt::ElideRight, qMax(0, width - metrics.horizontalAdvance(ellipsis))) + ellipsis;
}

void TwoLineRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // The margins are taken off before anything is drawn, so the selection background stays inside
    // them too.
    opt.rect.adjust(0, m_metrics.marginTop, 0, -m_metrics.marginBottom);
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    const QString text = opt.text;
    opt.text.clear();

    painter->save();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);

    QRect textRect = opt.rect.adjusted(kPadding, 4, -kPadding, -4);
    if (opt.features & QStyleOptionViewItem::HasCheckIndicator) {
        QStyleOptionViewItem check = opt;
        check.rect = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, widget);
        // The indicator is placed at the row's left padding and centred vertically, whatever
        // position the style proposed. The text then starts one padding after it.
        check.rect.moveLeft(opt.rect.left() + kPadding);
        check.rect.moveTop(opt.rect.top() + (opt.rect.height() - check.rect.height()) / 2);
        check.state &= ~QStyle::State_HasFocus;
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
        textRect.setLeft(check.rect.right() + kPadding);
    }

    const bool selected = opt.state & QStyle::State_Selected;
    const QPalette::ColorRole textRole = selected ? QPalette::HighlightedText : QPalette::Text;
    const QString detail = index.data(DetailRole).toString();
    const QFont titleFont = titleFontOf(opt.font);
    const QFontMetrics titleMetrics(titleFont);
    const QFontMetrics detailMetrics(opt.font);

    QRect titleRect = textRect;
    if (!detail.isEmpty()) {
        const int block = titleMetrics.height() + kLineGap + detailMetrics.height();
        // With a detail line, the two lines are centred as one block. For example, a 40 px text
        // area with a 16 px title, a 2 px gap and a 14 px detail gives a 32 px block, so the title
        // starts 4 px down.
        titleRect.setTop(textRect.top() + (textRect.height() - block) / 2);
        titleRect.setHeight(titleMetrics.height());
    }
    painter->setFont(titleFont);
    painter->setPen(opt.palette.color(QPalette::Normal, textRole));
    // Without a detail line, the title is centred vertically in the whole text area.
    painter->drawText(titleRect, Qt::AlignLeft | (detail.isEmpty() ? Qt::AlignVCenter : Qt::AlignTop),
                      elided(titleMetrics, text, titleRect.width()));
    if (!detail.isEmpty()) {
        QRect detailRect = titleRect;
        // QRect::bottom() is top + height - 1, hence the + 1 before the gap.
        detailRect.moveTop(titleRect.bottom() + 1 + kLineGap);
        detailRect.setHeight(detailMetrics.height());
        painter->setFont(opt.font);
        // A selected row uses one highlighted colour for both lines.
        painter->setPen(opt.palette.color(QPalette::Normal, selected ? textRole : QPalette::PlaceholderText));
        painter->drawText(detailRect, Qt::AlignLeft | Qt::AlignTop, elided(detailMetrics, detail, detailRect.width()));
    }
    painter->restore();
}

QSize TwoLineRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    int content = m_metrics.contentHeight;
    if (content <= 0) {
        const QFontMetrics detailMetrics(option.font);
        // The 8 matches the 4 px that paint takes off above and below the text area.
        content = QFontMetrics(titleFontOf(option.font)).height() + 8;
        if (!index.data(DetailRole).toString().isEmpty())
            content += kLineGap + detailMetrics.height();
    }
    // No width of its own: the view gives the row its whole width, and a long name is elided, not scrolled to.
    return {0, m_metrics.marginTop + content + m_metrics.marginBottom};
}

} // namespace vantorix::kit
