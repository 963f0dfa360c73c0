/*
 * Turns a page entry's declared name and offer rules into its translated caption and the decision
 * whether an operator is offered it.
 */
#include "gui/kit/pageentry.h"

#include "base/model/kkmoperator.h"

#include <QCoreApplication>

namespace vantorix::kit {

QString PageEntry::caption() const {
    return QCoreApplication::translate("NavigationMenu", name);
}

bool PageEntry::offeredTo(const TKKMOperator& op, bool operationsPages) const {
    if (offer.never)
        return false;
    // The id-0 check comes before the role checks, so before any connection only beforeConnection
    // decides.
    if (op.id == 0)
        return offer.beforeConnection;
    if (op.role == lrSeniorCashier && !offer.seniorCashiers)
        return false;
    if (op.role == lrCashier && !offer.cashiers)
        return false;
    return !offer.operationsPage || operationsPages;
}

} // namespace vantorix::kit
