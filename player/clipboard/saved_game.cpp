/*
 * Picks the record that holds the game's own plies and returns a view into it, not a copy.
 */
#include "player/clipboard/saved_game.h"

#include <algorithm>

#include "cc_engine/game/game_view.h"
#include "cc_engine/game/search_view.h"
#include "cc_engine/position/ply_record.h"
#include "cc_engine/game/think.h"

namespace zm {

std::span<const cc::PlyRecord> savedGamePlies() {
  // Clamped before the cast, since a negative length would become a huge count.
  const std::size_t length = static_cast<std::size_t>(std::clamp<int>(cc::gameView().length, 0, cc::kGamePlies));
  if (cc::searchView().state == cc::StateIdle) return cc::gameView().record.first(length);
  return cc::gameView().recordAtSearchStart.first(length);
}

}  // namespace zm
