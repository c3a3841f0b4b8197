/*
 * Clamps the ply to the game's length during a ponder: ply 41 of length 40 shows as 40.
 */
#include "player/services/shown_ply.h"

#include <algorithm>

#include "cc_engine/game/game_view.h"
#include "cc_engine/game/search_view.h"

namespace zm {

int shownGamePly() {
  const cc::GameView& game = cc::gameView();
  return cc::searchView().state == cc::StatePonder ? std::min(game.ply, game.length) : game.ply;
}

}  // namespace zm
