// One position row of the receipt page ("TicketItemstyleEx"): name and unit with the edit and delete buttons on the
// title line, then quantity × price and the amount, the discount, the markup and the VAT, each caption on the left
// and its amount on the right. The row shows a position; the page keeps the record itself.
#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

class TTicketRow : public QFrame {
    Q_OBJECT
public:
    static constexpr int kHeight = 150;

    explicit TTicketRow(QWidget* parent = nullptr);

    // The style's named parts ("PositionName", "TotalValue", ...), found by name as the page fills them.
    QLabel* part(const QString& name) const;
    void setSeparatorVisible(bool visible);

    QPushButton* btnEdit;
    QPushButton* btnDelete;

private:
    QFrame* m_separator;
};
