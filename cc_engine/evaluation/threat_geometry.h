// Geometry shared by the check-threat terms, which are told in their red form
// (red attacking the black king) and mirrored by rank for the black form.
#pragma once

#include <cstdlib>

#include "cc_engine/position/types.h"

namespace cc {

// The king's line along which a threat comes.
enum class Line { Rank, File };

// A square named in the red form of a term (file 0..8 = a..i, rank 0..9); the
// black form reads the same name with the rank mirrored.
template <Side S>
constexpr Square redFormSquare(int file, int rank) {
  if constexpr (S == Black) rank = 9 - rank;  // black's side of the board
  return squareAt(file, rank);
}

// Ranks from `sq` forward to `target` as S sees the board (red looks up).
template <Side S>
constexpr int ranksForward(Square sq, Square target) {
  if constexpr (S == Black) return rankOf(sq) - rankOf(target);  // black looks down
  else return rankOf(target) - rankOf(sq);
}

constexpr int fileDistance(Square a, Square b) { return std::abs(fileOf(a) - fileOf(b)); }
constexpr int rankDistance(Square a, Square b) { return std::abs(rankOf(a) - rankOf(b)); }

// One step along the line from `from` toward `to` (both on the line).
constexpr int stepToward(Square from, Square to, Line line) {
  if (line == Line::Rank) return fileOf(to) < fileOf(from) ? 16 : -16;
  return rankOf(to) > rankOf(from) ? -1 : 1;
}

}  // namespace cc
