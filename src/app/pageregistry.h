// Every page of the main window, in one place. A new page is one class declaring its entry (gui/kit/pageentry.h)
// and one line in pageRegistry(); the window, the navigation bar and the layout and language tests read it here.
#pragma once

#include "gui/kit/pageentry.h"

#include <vector>

namespace vantorix {

// The entries in the page stack's order; the navigation bar lists them by entry number.
const std::vector<kit::PageEntry>& pageRegistry();
// The entry with this number; null for none.
const kit::PageEntry* registeredPage(kit::PageId id);

} // namespace vantorix
