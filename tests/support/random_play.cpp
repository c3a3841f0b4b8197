/*
 * Finds the playable moves by trying each candidate on the engine's own working position, and
 * builds random games from those lists, leaving that shared position at the last move played.
 */
#include "tests/support/random_play.h"

#include <random>

#include "cc_engine/position/board.h"
#include "cc_engine/position/make_move.h"
#include "tests/support/reference_rules.h"

namespace cc::test {

std::vector<Move> movesMakeMoveAccepts() {
  std::vector<Move> accepted;
  const Side side = sideToMove == Red ? Red : Black;
  for (Move m : ref::pseudoLegalMoves(ref::snapshot(), side))
    if (makeMove(m, 0)) {
      unmakeMove();
      accepted.push_back(m);
    }
  return accepted;
}

int randomPlayout(std::uint32_t seed, int plies) {
  std::mt19937 rng(seed);
  for (int played = 0; played < plies; ++played) {
    const std::vector<Move> moves = movesMakeMoveAccepts();
    if (moves.empty()) return played;
    // The standard fixes the raw output of mt19937 but not that of its distributions, so a seed
    // gives the same numbers under any library.
    makeMove(moves[rng() % moves.size()], inCheck(sideToMove));
  }
  return plies;
}

}  // namespace cc::test
