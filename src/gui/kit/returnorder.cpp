#include "gui/kit/returnorder.h"

#include "gui/kit/pageentry.h"
#include "gui/toolkit/session.h"

#include <utility>

namespace vantorix::kit {

namespace {

std::optional<ReturnOrder>& pending() {
    static std::optional<ReturnOrder> order;
    return order;
}

} // namespace

bool requestReturn(const Session& session, ReturnOrder order) {
    pending() = std::move(order);
    // An order nobody takes now must not fill the receipt page when the user next chooses it for a sale.
    const bool opened = session.openPage(int(PageId::Receipt));
    const bool taken = !pending().has_value();
    pending().reset();
    return opened && taken;
}

std::optional<ReturnOrder> takeReturnOrder() {
    return std::exchange(pending(), std::nullopt);
}

} // namespace vantorix::kit
