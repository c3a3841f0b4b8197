#include "player/services/shown_ply.h"

#include <algorithm>

#include "cc_engine/position/game_record.h"
#include "cc_engine/search/engine_state.h"

namespace zm {

int shownGamePly() {
  return cc::searchControl.programState == cc::ThinkPonder ? std::min(cc::gamePly, cc::gameLength) : cc::gamePly;
}

}  // namespace zm
