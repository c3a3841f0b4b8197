/*
 * Turns the run-time side to move into a template argument; anything but Red runs as Black.
 */
#include "cc_engine/position/move_generation.h"
#include "cc_engine/position/move_walk.h"

namespace cc {

void generateAllMoves() {
  if (sideToMove == Red)
    movegen::MoveWalk<Red, movegen::Walk::AllMoves>().run();
  else
    movegen::MoveWalk<Black, movegen::Walk::AllMoves>().run();
}

}  // namespace cc
