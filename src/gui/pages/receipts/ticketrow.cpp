/*
 * Builds the rows that show receipt positions and the list that stacks them. Each TTicketRow has a
 * separator, a title line (elided name, unit, edit and delete buttons) and a grid of four
 * caption/amount label pairs, which the page later finds by object name through part().
 * TTicketList keeps the rows in order, both in m_rows and in a vertical layout with no spacing.
 * Every append, remove and clear ends in rowsChanged, which sets the list's height to rows ×
 * kHeight and shows the separator on every row but the first. Removed rows are hidden and detached
 * at once and deleted later, so a row's own button can start its removal.
 */
#include "gui/pages/receipts/ticketrow.h"

#include "gui/toolkit/stylebook.h"
#include "gui/toolkit/translation.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Creates a plain-text label under `parent` with the object name that part() looks it up by, and
// attaches the named style.
QLabel* namedLabel(const QString& name, const QString& text, const QString& style, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    vantorix::setStyleLookup(label, style);
    return label;
}

// A one-line label that ends a text too long for its width with "…"; its text (and what a screen reader reads)
// stays whole, and the whole text is also its tooltip.
class ElidedLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // Paints the text itself instead of using QLabel's painting, so only the drawn copy is elided
    // while text() keeps the full string. A name wider than contentsRect() is cut at the right and
    // ended with "…"; a name that fits is drawn unchanged.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        const QRect area = contentsRect();
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(text(), Qt::ElideRight, area.width()));
    }
};

} // namespace

TTicketRow::TTicketRow(QWidget* parent) : QFrame(parent) {
    vantorix::setStyleLookup(this, u"TicketItemstyleEx"_s);
    // TTicketList sizes itself as count × kHeight, so its height matches its rows only while every
    // row keeps exactly this height.
    setFixedHeight(kHeight);

    auto* layout = new QVBoxLayout(this);
    // The bottom margin of 6 leaves a gap before the next row; the separator sits at the very top.
    layout->setContentsMargins(0, 0, 0, 6);
    layout->setSpacing(4);
    m_separator = new QFrame(this);
    m_separator->setObjectName(u"Separator"_s);
    m_separator->setFrameShape(QFrame::HLine);
    m_separator->setFrameShadow(QFrame::Plain);
    layout->addWidget(m_separator);

    auto* title = new QHBoxLayout;
    auto* name = new ElidedLabel(this);
    name->setObjectName(u"PositionName"_s);
    name->setTextFormat(Qt::PlainText);
    name->setProperty("elidesText", true);
    vantorix::setStyleLookup(name, u"FieldCaptionStyle"_s);
    name->setMinimumWidth(40);
    // The Ignored horizontal policy lets the name shrink below its text width, so a long name
    // cannot push the buttons off the title line; the minimum of 40 keeps part of it visible.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Stretch 1 gives the name all the width that the unit and the buttons leave over.
    title->addWidget(name, 1);
    title->addWidget(namedLabel(u"MeasureName"_s, {}, u"DetailCaptionStyle"_s, this));
    btnEdit = new QPushButton(this);
    btnEdit->setObjectName(u"btnEdit"_s);
    vantorix::setStyleLookup(btnEdit, u"ButtonstyleSecondary"_s);
    btnDelete = new QPushButton(this);
    btnDelete->setObjectName(u"btnDelete"_s);
    vantorix::setStyleLookup(btnDelete, u"ButtonstyleDestructive"_s);
    title->addWidget(btnEdit);
    title->addWidget(btnDelete);
    layout->addLayout(title);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(2);
    // Object names for the caption and the amount of each detail line, in display order; each pair
    // becomes one grid row, with the caption in column 0 and the amount in column 1.
    const struct {
        const char* title;
        const char* value;
    } lines[] = {{"TotalTitle", "TotalValue"},
                 {"DiscountTitle", "DiscountValue"},
                 {"MarkupTitle", "MarkupValue"},
                 {"TaxTitle", "TaxValue"}};
    int row = 0;
    for (const auto& line : lines) {
        QLabel* caption = namedLabel(QLatin1String(line.title), {}, u"DetailCaptionStyle"_s, this);
        // A caption that does not fit beside its amount wraps; the amount keeps its whole width.
        caption->setWordWrap(true);
        grid->addWidget(caption, row, 0);
        // Amounts read "0.00 ₸" until the page fills them. The Minimum horizontal policy keeps
        // each amount at least as wide as its size hint, so the wrapping caption gives way
        // instead.
        QLabel* value = namedLabel(QLatin1String(line.value), u"0.00 ₸"_s, u"DetailValueStyle"_s, this);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
        grid->addWidget(value, row, 1);
        ++row;
    }
    // Column 0 takes the spare width, which keeps the amounts pushed to the right.
    grid->setColumnStretch(0, 1);
    layout->addLayout(grid);
    // The trailing stretch keeps the content at the top of the fixed-height row.
    layout->addStretch();

    // Sets only the fixed texts, again on each language change; TotalTitle, TaxTitle and the
    // amounts are not set here.
    vantorix::retranslate(this, [this] {
        btnEdit->setText(tr("Изменить"));
        btnDelete->setText(tr("Удалить"));
        part(u"DiscountTitle"_s)->setText(tr("Скидка"));
        part(u"MarkupTitle"_s)->setText(tr("Наценка"));
    });
}

// findChild searches all descendants, so it reaches labels placed through nested layouts; it
// returns null for a name that no label carries.
QLabel* TTicketRow::part(const QString& name) const {
    return findChild<QLabel*>(name);
}

void TTicketRow::setSeparatorVisible(bool visible) {
    m_separator->setVisible(visible);
}

TTicketList::TTicketList(QWidget* parent) : QFrame(parent) {
    setObjectName(u"lbxTicketsList"_s);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // Zero height to match zero rows.
    setFixedHeight(0);
}

// Linear scan by pointer; returns -1 for a row that is not in the list, such as one already
// removed.
int TTicketList::indexOf(const TTicketRow* row) const {
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i) == row)
            return i;
    return -1;
}

void TTicketList::append(TTicketRow* row) {
    m_rows.append(row);
    m_layout->addWidget(row);
    row->show();
    rowsChanged();
}

void TTicketList::remove(TTicketRow* row) {
    const int index = indexOf(row);
    // A row that is not in the list, for example after a second delete click, is ignored.
    if (index < 0)
        return;
    m_rows.removeAt(index);
    m_layout->removeWidget(row);
    discard(row);
    rowsChanged();
}

void TTicketList::clear() {
    // Iterates a const view of m_rows and empties the list only after every row has been
    // discarded.
    for (TTicketRow* row : std::as_const(m_rows)) {
        m_layout->removeWidget(row);
        discard(row);
    }
    m_rows.clear();
    rowsChanged();
}

// Out of the list at once (for the layout and for a screen reader), deleted once the event being handled is done:
// the row's own button may have started it.
void TTicketList::discard(TTicketRow* row) {
    row->hide();
    row->setParent(nullptr);
    row->deleteLater();
}

void TTicketList::rowsChanged() {
    // For example, three rows give 3 × 150 = 450 pixels, and no rows give 0.
    setFixedHeight(int(m_rows.size()) * TTicketRow::kHeight);
    // The first row has no separator above it. After the first row is removed, the new first row
    // loses its separator on this pass.
    for (int i = 0; i < m_rows.size(); ++i)
        m_rows.at(i)->setSeparatorVisible(i > 0);
}
