/*
 * Chooses the quiet-move walk by side to move, with Black as the fallback for non-Red values.
 */
#include "cc_engine/position/move_generation.h"
#include "cc_engine/position/move_walk.h"

namespace cc {

void generateQuietMoves() {
  if (sideToMove == Red)
    movegen::MoveWalk<Red, movegen::Walk::QuietMoves>().run();
  else
    movegen::MoveWalk<Black, movegen::Walk::QuietMoves>().run();
}

}  // namespace cc
