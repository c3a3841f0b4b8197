#include "bench/perft/perft.h"

#include <cassert>

#include "cc_engine/position/game_record.h"
#include "cc_engine/position/make_move.h"
#include "cc_engine/position/move_generation.h"
#include "cc_engine/position/move_picker.h"

namespace cc {

std::uint64_t perft(int depth) {
  if (depth <= 0) return 1;
  assert(searchPly + depth <= kSearchPlies);
  generateAllMoves();
  // Deeper plies fill their own records, so this one stays intact.
  const MovePicker& picker = movePicker[searchPly];
  std::uint64_t leaves = 0;
  for (int i = 0; i < picker.moveCount; ++i) {
    if (!makeMove(picker.moves[i].move, 0)) continue;
    leaves += depth == 1 ? 1 : perft(depth - 1);
    unmakeMove();
  }
  return leaves;
}

}  // namespace cc
