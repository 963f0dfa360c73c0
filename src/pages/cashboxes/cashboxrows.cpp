#include "pages/cashboxes/cashboxrows.h"

#include "model/jsonmapper.h"
#include "model/kkmobject.h"

#include <QApplication>
#include <QPainter>

#include <stdexcept>

namespace vantorix::cashbox {

QString rowText(const TKKMObject& kkm) {
    return kkm.local_name.isEmpty() ? kkm.vendor_id : kkm.local_name;
}

QString rowDetail(const TKKMObject& kkm) {
    if (!kkm.reg_info)
        return {};
    return QStringLiteral("ID:%1 РНМ:%2").arg(kkm.ofd_id).arg(kkm.reg_info->kkm.fns_kkm_id);
}

CashBoxListItem::CashBoxListItem(std::unique_ptr<TKKMObject> kkm) : m_kkm(std::move(kkm)) {
    setText(rowText(*m_kkm));
    const QString detail = rowDetail(*m_kkm);
    if (!detail.isEmpty())
        setData(DetailRole, detail);
    setData(Qt::AccessibleTextRole, detail.isEmpty() ? text() : text() + QLatin1Char(' ') + detail);
}

CashBoxListItem::~CashBoxListItem() = default;

namespace {
constexpr int kRowMargin = 4;
constexpr int kTextPadding = 8;
} // namespace

void DetailItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    const QString detail = index.data(DetailRole).toString();
    opt.text.clear();
    QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

    const QRect area = opt.rect.adjusted(kTextPadding, kRowMargin, -kTextPadding, -kRowMargin);
    const QPalette::ColorRole role = (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    painter->save();
    painter->setPen(opt.palette.color(role));
    const int lineHeight = opt.fontMetrics.height();
    painter->setFont(opt.font);
    painter->drawText(QRect(area.left(), area.top(), area.width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                      opt.fontMetrics.elidedText(text, Qt::ElideRight, area.width()));
    if (!detail.isEmpty()) {
        QFont small = opt.font;
        small.setPointSizeF(small.pointSizeF() * 0.85);
        painter->setFont(small);
        const QFontMetrics metrics(small);
        painter->setPen(opt.palette.color(QPalette::Disabled, role));
        painter->drawText(QRect(area.left(), area.top() + lineHeight, area.width(), metrics.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(detail, Qt::ElideRight, area.width()));
    }
    painter->restore();
}

QSize DetailItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    int height = option.fontMetrics.height();
    if (index.data(DetailRole).isValid()) {
        QFont small = option.font;
        small.setPointSizeF(small.pointSizeF() * 0.85);
        height += QFontMetrics(small).height();
    }
    size.setHeight(height + 2 * kRowMargin + 8);
    return size;
}

} // namespace vantorix::cashbox
