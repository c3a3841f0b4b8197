#include "book_builder/game_moves.h"

#include "book_builder/book_table.h"
#include "cc_engine/game/game_view.h"
#include "cc_engine/game/move_commands.h"

namespace bb {

void addGameMoves(std::int32_t weight, std::uint32_t side, std::int32_t bookDepth) {
  const std::int32_t finalPly = cc::gameView().length;
  cc::takeBackToGameStart();
  while (!stopRequested) {
    if (cc::gameView().position.sideToMove == side) addBookMove(weight, side);
    // A damaged game ends at its first move that cannot be played.
    if (!cc::replayOneMove()) break;
    if (cc::gameView().ply >= finalPly || cc::gameView().ply > bookDepth) break;
  }
}

}  // namespace bb
