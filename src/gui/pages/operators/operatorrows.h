#pragma once

// Row machinery shared by the operator page and the add-operator window: the operator list's model, a two-line row
// (text + detail line), the list's own case-insensitive filter, and the list of cash boxes an operator may be bound
// to.

#include <QAbstractListModel>
#include <QListWidget>

#include "gui/kit/rowdelegate.h"
#include "gui/kit/rowfilter.h"
#include <QVector>

#include <memory>
#include <vector>

class TKKMObject;
struct TKKMOperator;

namespace vantorix::operators {

// Item data roles of the rows: the detail line of the kit's row, the integer tag and the text tag.
inline constexpr int DetailRole = kit::DetailRole;
enum RowRole : int {
    TagRole = Qt::UserRole + 2,
    TagStringRole,
    OfdIdRole,    // a check-list row's cash box: its ofd_id and registration number, for the detail line
    FnsKkmIdRole, // (absent for a cash box without registration data)
};

using kit::applyRowFilter;

// The rows of the operator list, one per operator of the last GetOperatorList answer in the answer's order: the name
// over "Код:%d·<role>". Each row keeps its operator only as the JSON text a save or a deletion sends back
// (TagStringRole); the page decodes it afresh whenever it opens the operator.
class OperatorListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit OperatorListModel(QObject* parent = nullptr);

    void setOperators(const std::vector<TKKMOperator>& operators);
    // The rows' second lines are read again (they are made in the interface language when asked for).
    void languageChanged();

    int rowCount(const QModelIndex& parent = {}) const override;
    // Qt::DisplayRole: the name; DetailRole: the detail line; TagStringRole: the record's JSON text;
    // Qt::AccessibleTextRole: name and detail line.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    struct Row {
        QString name;
        qint32 id;
        int role;
        QString json;
        QString detail() const;
    };
    std::vector<Row> m_rows;
};

// Row text of a cash box: its own name, else its serial number; detail "ID:%d·РНМ:%s" only with registration data.
struct CashBoxRowTexts {
    qint32 id = 0;
    QString text;
    QString detail;
};
CashBoxRowTexts cashBoxRowTexts(const TKKMObject& box);

// The cash boxes with their ticks. A click (or Space) toggles a row, and after every change the ticked rows stand
// first, each group keeping its order, so the chosen boxes are visible without scrolling.
class CashBoxCheckList : public QListWidget {
    Q_OBJECT
public:
    // The list shows every row, so the surrounding page scrolls as a whole instead of the list.
    static constexpr int DesignedHeight = 66;
    static constexpr int RowHeight = 56;

    explicit CashBoxCheckList(QWidget* parent = nullptr);

    // Rebuilds the rows from the cash box list; a row is ticked when its id is in `ticked`.
    void fill(const std::vector<std::unique_ptr<TKKMObject>>& cashBoxes, const QVector<qint64>& ticked = {});
    // The ids of the ticked rows in list order, each once.
    QVector<qint64> tickedIds() const;
    void setRowTicked(int row, bool ticked);
    // Narrows the visible rows as the search box asks; kept across reordering and refills.
    void setFilterText(const QString& text);

signals:
    void tickChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void toggle(QListWidgetItem* item);
    static void describe(QListWidgetItem* item);
    void keepTickedFirst();

    QString m_filter;
};

} // namespace vantorix::operators
