// Asking a running search to stop so that a command can act once it has
// unwound. Several commands may arrive in one pump (a new game confirmed and
// a piece dropped in the same breath); the first request is the one the user
// made first, so a later one never overwrites it.
#pragma once

#include "cc_engine/search/search_values.h"

namespace zm {

// Sets stopReason and abortFlag unless a request with a reason is already
// pending; false when it was ignored.
bool requestStop(cc::StopReason reason);

// True while a request with a reason waits for the search to unwind.
bool stopPending();

// True while any search runs (the hint's included).
bool engineBusy();

}  // namespace zm
