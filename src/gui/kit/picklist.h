// The pick list of every form: a drop-down that ignores the mouse wheel, shows its prompt while nothing is chosen
// and names itself for screen readers. The cash box pick lists of the receipt, money placement and report pages
// are `PickList`s, whose entries switch between two styles:
//
//   closed: the chosen entry is one line ("ListBoxItemStyle", the name only), 56 px high; every other entry keeps
//           the two-line style ("ListBoxDetailItemStyle": the name over its detail line, kit::DetailRole);
//   open:   every entry is two-line, and the closed box's own content is hidden behind the open list.
//
//     auto* list = new vantorix::kit::PickList(page);
//     vantorix::kit::setUpPickList(list, u"cbReportCashBoxList"_s, u"Выберите кассу"_s, u"Касса"_s);
//     list->entryStyle(list->currentIndex()); // "ListBoxItemStyle" while closed
//
// The style of an entry is kept in its EntryStyleRole, so it can be read without painting anything.
#pragma once

#include "gui/toolkit/translation.h"

#include <QComboBox>
#include <QString>

namespace vantorix::kit {

inline constexpr int EntryStyleRole = Qt::UserRole + 11;

QString oneLineEntryStyle(); // "ListBoxItemStyle"
QString detailEntryStyle();  // "ListBoxDetailItemStyle"

// Names the list, sets its prompt (none when empty) and accessible name, and keeps the wheel from changing it.
void setUpPickList(QComboBox* list, const QString& objectName, const QString& prompt, const QString& accessibleName);
// The same with texts that follow the interface language.
void setUpPickList(QComboBox* list, const QString& objectName, TextFn prompt, TextFn accessibleName);

class PickList : public QComboBox {
    Q_OBJECT
public:
    static constexpr int kChosenEntryHeight = 56;

    explicit PickList(QWidget* parent = nullptr);

    void showPopup() override;
    void hidePopup() override;

    bool isOpen() const { return m_open; }
    // The style the entry has now: oneLineEntryStyle() or detailEntryStyle(); empty for no such entry.
    QString entryStyle(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void restyleEntries();

    bool m_open = false;
    bool m_restyling = false;
};

} // namespace vantorix::kit
