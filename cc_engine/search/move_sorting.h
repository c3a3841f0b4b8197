// Whole-list sorts of move entries. The pickers mostly select one entry at a
// time (move_selection.h); the quiet moves and the deferred captures are
// sorted once because they are served in full more often than not.
#pragma once

#include "cc_engine/position/move_picker.h"

namespace cc {

// Shell sorts with gaps n/2, n/4, ..., 1. Within one gap pass an entry moves
// only past entries with a strictly lower (descending) or strictly higher
// (ascending) score, so the order among equal scores is the one these gaps
// produce: the search's tie-breaks depend on it, a stable sort would differ.
void sortMovesDescending(MoveEntry* entries, int n);
void sortMovesAscending(MoveEntry* entries, int n);

}  // namespace cc
