// The quiet moves of single pieces that the check generator and the evasion
// generator list: each goes to an empty playing square and is handed to
// `add(from, to)`. Internal to those two generators.
#pragma once

#include <array>

#include "cc_engine/position/advisor_elephant_squares.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/fixed_tables.h"
#include "cc_engine/position/piece_reach.h"

namespace cc::steps {

template <Side S>
constexpr int forward() {
  if constexpr (S == Black) return +1;  // toward red's back rank
  else return -1;
}

// Sideways once across the river: toward file a, then toward file i.
template <Side S, typename Add>
void pawnSideways(Square sq, Add&& add) {
  if (!acrossRiver<S>(sq)) return;
  if ((sq >> 4) != 0xA && board[sq + 16] == 0) add(sq, sq + 16);
  if ((sq >> 4) != 0x2 && board[sq - 16] == 0) add(sq, sq - 16);
}

template <Side S, typename Add>
void pawnForward(Square sq, Add&& add) {
  int lastRankNibble = 2;                           // red: rank 9
  if constexpr (S == Black) lastRankNibble = 11;  // black: rank 0
  if ((sq & 15) != lastRankNibble && board[sq + forward<S>()] == 0) add(sq, sq + forward<S>());
}

struct Jump {
  int step, leg;
};

// The eight jumps, starting with the two toward the opponent and ending with
// the two toward the side's own back rank.
template <Side S>
constexpr std::array<Jump, 8> horseJumps() {
  if constexpr (S == Black)
    return {{{+18, +1}, {-14, +1}, {-31, -16}, {-33, -16}, {+31, +16}, {+33, +16}, {-18, -1}, {+14, -1}}};
  else
    return {{{-18, -1}, {+14, -1}, {-31, -16}, {-33, -16}, {+31, +16}, {+33, +16}, {+18, +1}, {-14, +1}}};
}

template <Side S, typename Add>
void horseJumpsFrom(Square sq, Add&& add) {
  for (const Jump& j : horseJumps<S>()) {
    const Square t = sq + j.step;
    if (onBoard[t] && board[t] == 0 && board[sq + j.leg] == 0) add(sq, t);
  }
}

// Empty squares from sq in direction d, nearest first.
template <typename Add>
void slide(Square sq, int d, Add&& add) {
  for (Square t = sq + d; onBoard[t] && board[t] == 0; t += d) add(sq, t);
}

template <Side S, typename Add>
void elephantSteps(Square sq, Add&& add) {
  constexpr Jump steps[4] = {{-34, -17}, {-30, -15}, {+34, +17}, {+30, +15}};
  for (const Jump& s : steps) {
    const Square t = sq + s.step;
    if (elephantSquares<S>()[t] && board[sq + s.leg] == 0 && board[t] == 0) add(sq, t);
  }
}

// From the palace centre to each empty corner, from a corner to the empty
// centre.
template <Side S, typename Add>
void advisorMoves(Square sq, Add&& add) {
  constexpr Square centre = palaceCentre<S>();
  if (sq != centre) {
    if (board[centre] == 0) add(sq, centre);
    return;
  }
  std::array<Square, 4> corners = {squareAt(3, 0), squareAt(5, 0), squareAt(5, 2), squareAt(3, 2)};
  if constexpr (S == Black)  // black: d9, f9, d7, f7
    corners = {squareAt(3, 9), squareAt(5, 9), squareAt(3, 7), squareAt(5, 7)};
  for (Square t : corners)
    if (board[t] == 0) add(sq, t);
}

}  // namespace cc::steps
