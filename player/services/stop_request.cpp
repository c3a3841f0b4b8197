/*
 * Reads the search's state afresh on each call, keeping nothing here.
 */
#include "player/services/stop_request.h"

#include "cc_engine/game/engine_commands.h"
#include "cc_engine/game/search_view.h"

namespace zm {

// A reason left over once the state is idle does not count, so it cannot block the next request.
bool stopPending() { return cc::searchView().state != cc::StateIdle && cc::searchView().stopReason != cc::StopNone; }

bool engineBusy() { return cc::searchView().state != cc::StateIdle; }

bool requestStop(cc::StopReason reason) {
  if (stopPending()) return false;
  cc::stopSearch(reason);
  return true;
}

}  // namespace zm
