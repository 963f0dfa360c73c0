// The search of a list: keeps the rows whose text or detail line holds what was typed, letter case ignored.
//
//     auto* filter = new vantorix::kit::RowFilterModel(view);   // between the page's model and its view
//     filter->setSourceModel(model);
//     view->setModel(filter);
//     connect(search, &QLineEdit::textChanged, filter, &vantorix::kit::RowFilterModel::setNeedle);
//
// List widgets that keep their rows themselves (the cash box rows with ticks) hide rows with applyRowFilter().
#pragma once

#include <QSortFilterProxyModel>
#include <QString>

class QListWidget;
class QListWidgetItem;

namespace vantorix::kit {

// Whether a text or a detail line contains `needle`, letter case ignored; an empty needle matches every row.
bool rowMatches(const QString& text, const QString& detail, const QString& needle);
bool rowMatches(const QListWidgetItem* item, const QString& needle);

// Hides the rows that do not match; returns how many stay visible.
int applyRowFilter(QListWidget* list, const QString& needle);

// The rows of a list model (Qt::DisplayRole and kit::DetailRole) that match the search, in the model's order.
class RowFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit RowFilterModel(QObject* parent = nullptr);

    QString needle() const { return m_needle; }
    void setNeedle(const QString& needle);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QString m_needle;
};

} // namespace vantorix::kit
