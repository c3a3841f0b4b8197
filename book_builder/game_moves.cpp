#include "book_builder/game_moves.h"

#include "book_builder/book_table.h"
#include "cc_engine/game/move_commands.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"

namespace bb {

void addGameMoves(std::int32_t weight, std::uint32_t side, std::int32_t bookDepth) {
  const std::int32_t finalPly = cc::gameLength;
  cc::takeBackToGameStart();
  while (!stopRequested) {
    if (cc::sideToMove == side) addBookMove(weight, side);
    // A damaged game ends at its first move that cannot be played.
    if (!cc::replayOneMove()) break;
    if (cc::gamePly >= finalPly || cc::gamePly > bookDepth) break;
  }
}

}  // namespace bb
