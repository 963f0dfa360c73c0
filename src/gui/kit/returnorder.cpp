#include "gui/kit/returnorder.h"

#include <utility>

namespace vantorix::kit {

namespace {

PageOpener& opener() {
    static PageOpener function;
    return function;
}

std::optional<ReturnOrder>& pending() {
    static std::optional<ReturnOrder> order;
    return order;
}

} // namespace

void setPageOpener(PageOpener function) {
    opener() = std::move(function);
}

bool requestReturn(ReturnOrder order) {
    pending() = std::move(order);
    // An order nobody takes now must not fill the receipt page when the user next chooses it for a sale.
    const bool opened = opener() && opener()(PageId::Receipt);
    const bool taken = !pending().has_value();
    pending().reset();
    return opened && taken;
}

std::optional<ReturnOrder> takeReturnOrder() {
    return std::exchange(pending(), std::nullopt);
}

} // namespace vantorix::kit
