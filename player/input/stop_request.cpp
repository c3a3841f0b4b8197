/*
 * Keeps a request made here from replacing a stop reason still pending; a reason left over while
 * the engine is idle does not count.
 */
#include "player/input/stop_request.h"

#include "cc_engine/search/engine_state.h"
#include "cc_engine/game/engine_commands.h"

namespace zm {

bool stopPending() { return cc::searchControl.programState != cc::kIdle && cc::searchControl.stopReason != cc::StopNone; }

bool engineBusy() { return cc::searchControl.programState != cc::kIdle; }

bool requestStop(std::uint32_t reason) {
  if (stopPending()) return false;
  cc::stopSearch(reason);
  return true;
}

}  // namespace zm
