#pragma once

// How a cash box appears as a row: in the page's list (the row owns the decoded cash box) and in the pick lists of
// other pages (the row keeps only the identifiers those pages need).

#include <QListWidgetItem>
#include <QString>

#include "ui/kit/rowdelegate.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <vector>

class TKKMObject;

namespace vantorix::cashbox {

// Item data roles shared by list rows and pick-list entries.
inline constexpr int DetailRole = kit::DetailRole; // "ID:%d РНМ:%s"; absent for an unregistered cash box

// The name, or the serial number for a cash box nobody named.
QString rowText(const TKKMObject& kkm);
// "ID:<ofd_id> РНМ:<fns_kkm_id>" for a registered cash box, empty otherwise.
QString rowDetail(const TKKMObject& kkm);

// A row of the page's list. The row owns its cash box and frees it with itself, so clearing the list frees them all.
class CashBoxListItem : public QListWidgetItem {
public:
    explicit CashBoxListItem(std::unique_ptr<TKKMObject> kkm);
    ~CashBoxListItem() override;

    TKKMObject* cashBox() const { return m_kkm.get(); }
    // Sets the detail line and the spoken texts again in the interface language.
    void retranslate();

private:
    std::unique_ptr<TKKMObject> m_kkm;
};

// The row as the list and the pick lists draw it: text over detail line, 4 px above and below.
kit::TwoLineRowDelegate* newRowDelegate(QObject* parent);

} // namespace vantorix::cashbox
