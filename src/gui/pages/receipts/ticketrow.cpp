#include "gui/pages/receipts/ticketrow.h"

#include "gui/toolkit/stylebook.h"
#include "gui/toolkit/translation.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QLabel* namedLabel(const QString& name, const QString& text, const QString& style, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    vantorix::setStyleLookup(label, style);
    return label;
}

} // namespace

TTicketRow::TTicketRow(QWidget* parent) : QFrame(parent) {
    vantorix::setStyleLookup(this, u"TicketItemstyleEx"_s);
    setFixedHeight(kHeight);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->setSpacing(4);
    m_separator = new QFrame(this);
    m_separator->setObjectName(u"Separator"_s);
    m_separator->setFrameShape(QFrame::HLine);
    m_separator->setFrameShadow(QFrame::Plain);
    layout->addWidget(m_separator);

    auto* title = new QHBoxLayout;
    QLabel* name = namedLabel(u"PositionName"_s, {}, u"FieldCaptionStyle"_s, this);
    // A long name is cut with "…" on the title line; the whole name stays available as the tooltip.
    name->setMinimumWidth(40);
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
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
    const struct {
        const char* title;
        QString titleText;
        const char* value;
    } lines[] = {{"TotalTitle", {}, "TotalValue"},
                 {"DiscountTitle", {}, "DiscountValue"},
                 {"MarkupTitle", {}, "MarkupValue"},
                 {"TaxTitle", {}, "TaxValue"}};
    int row = 0;
    for (const auto& line : lines) {
        grid->addWidget(namedLabel(QLatin1String(line.title), line.titleText, u"DetailCaptionStyle"_s, this), row, 0);
        QLabel* value = namedLabel(QLatin1String(line.value), u"0.00 ₸"_s, u"DetailValueStyle"_s, this);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(value, row, 1);
        ++row;
    }
    grid->setColumnStretch(0, 1);
    layout->addLayout(grid);
    layout->addStretch();

    vantorix::retranslate(this, [this] {
        btnEdit->setText(tr("Изменить"));
        btnDelete->setText(tr("Удалить"));
        part(u"DiscountTitle"_s)->setText(tr("Скидка"));
        part(u"MarkupTitle"_s)->setText(tr("Наценка"));
    });
}

QLabel* TTicketRow::part(const QString& name) const {
    return findChild<QLabel*>(name);
}

void TTicketRow::setSeparatorVisible(bool visible) {
    m_separator->setVisible(visible);
}
