// Work on what a running search stands on (the hash tables and caches, the
// learning table, the books, the evaluator) cannot happen while the search
// waits in the message pump below a dialog: the search would come back to
// freed tables. Such work runs at once while the engine is idle, and else
// waits, in order, until the search has unwound.
#pragma once

#include <functional>

namespace zm {

void afterSearchUnwound(std::function<void()> work);

// Runs the waiting work when the engine is idle; true when some ran. The
// program calls it on idle time; tests call it themselves.
bool runWaitingTableWork();

bool tableWorkWaiting();

}  // namespace zm
