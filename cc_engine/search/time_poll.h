// The search's poll of the clock. The engine runs on the interface thread, so
// this poll is also where the user's commands get to run during a search.
#pragma once

#include "cc_engine/search/engine_state.h"

namespace cc {

// Keeps the game clock's running turn current, raises abortFlag when the time
// control says the search is over, and pumps the program's messages.
void checkTime();

// The step every search node runs: counts the node and, every nodePollStep
// nodes, polls the clock.
inline void countNode() {
  if (++nodeCount > nodePollMark + searchControl.nodePollStep) {
    nodePollMark = nodeCount;
    if (nodeCount > kNodeWrap) {
      nodeCount -= kNodeWrap;
      nodePollMark -= kNodeWrap;
      ++nodeWrapCount;
    }
    checkTime();
  }
}

}  // namespace cc
