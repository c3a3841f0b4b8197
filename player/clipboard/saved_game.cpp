#include "player/clipboard/saved_game.h"

#include <algorithm>

#include "cc_engine/search/engine_state.h"
#include "cc_engine/game/think.h"

namespace zm {

std::span<const cc::PlyRecord> savedGamePlies() {
  const std::size_t length = static_cast<std::size_t>(std::clamp<int>(cc::gameLength, 0, cc::kGamePlies));
  const cc::PlyRecord* plies = cc::searchControl.programState == cc::kIdle ? cc::gameRecord : cc::gameRecordBackup;
  return {plies, length};
}

}  // namespace zm
