// The position rows of the receipt page. A row ("TicketItemstyleEx") shows one position: name and unit with the
// edit and delete buttons on the title line, then quantity × price and the amount, the discount, the markup and the
// VAT, each caption on the left and its amount on the right. A row only shows its position: the page's draft holds
// it.
//
// The rows are ordinary child widgets of the list `TTicketList`, laid out one under another: a screen reader reads
// the name, the lines and the amounts of each row and presses its buttons, and the keyboard reaches both buttons,
// as everywhere else in the program (widgets placed in an item view are hidden from both).
#pragma once

#include <QFrame>
#include <QList>

class QLabel;
class QPushButton;
class QVBoxLayout;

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

// `lbxTicketsList`: the rows in list order, each kHeight high, the list exactly as high as its rows.
class TTicketList : public QFrame {
    Q_OBJECT
public:
    explicit TTicketList(QWidget* parent = nullptr);

    int count() const { return int(m_rows.size()); }
    TTicketRow* row(int index) const { return m_rows.value(index); }
    int indexOf(const TTicketRow* row) const;
    void append(TTicketRow* row);
    // Removes and deletes the row.
    void remove(TTicketRow* row);
    void clear();

private:
    void rowsChanged();
    static void discard(TTicketRow* row);

    QVBoxLayout* m_layout;
    QList<TTicketRow*> m_rows;
};
