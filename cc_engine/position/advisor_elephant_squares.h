// The squares on which each side's advisors and elephants may stand. Header
// only, so that the evaluation's route tables can read them without linking
// the position module.
#pragma once

#include <array>
#include <cstdint>

#include "cc_engine/position/fixed_tables.h"
#include "cc_engine/position/types.h"

namespace cc {

namespace detail {

// Rank counted from the side's own back rank.
constexpr int ownRank(Side s, int rank) { return s == Red ? rank : 9 - rank; }

// Advisors keep to the palace diagonals: the palace squares whose file and
// rank sum is odd (the corners and the centre).
constexpr bool advisorSquare(Side s, int file, int rank) {
  const int r = ownRank(s, rank);
  return palaceFile(file) && r <= 2 && (file + r) % 2 == 1;
}

// Elephants stay on their own half, two diagonal steps apart: even files and
// even ranks whose halves add up to an odd number (c0, g0, a2, e2, i2, c4, g4).
constexpr bool elephantSquare(Side s, int file, int rank) {
  const int r = ownRank(s, rank);
  return r <= 4 && file % 2 == 0 && r % 2 == 0 && (file / 2 + r / 2) % 2 == 1;
}

}  // namespace detail

inline constexpr auto redAdvisorSquares = detail::bySquare<std::uint8_t>(
    [](int f, int r) { return detail::advisorSquare(Red, f, r); });
inline constexpr auto blackAdvisorSquares = detail::bySquare<std::uint8_t>(
    [](int f, int r) { return detail::advisorSquare(Black, f, r); });
inline constexpr auto redElephantSquares = detail::bySquare<std::uint8_t>(
    [](int f, int r) { return detail::elephantSquare(Red, f, r); });
inline constexpr auto blackElephantSquares = detail::bySquare<std::uint8_t>(
    [](int f, int r) { return detail::elephantSquare(Black, f, r); });

template <Side S>
constexpr const std::array<std::uint8_t, kSquareTableSize>& advisorSquares() {
  if constexpr (S == Black) return blackAdvisorSquares;  // the palace at black's end
  else return redAdvisorSquares;
}

template <Side S>
constexpr const std::array<std::uint8_t, kSquareTableSize>& elephantSquares() {
  if constexpr (S == Black) return blackElephantSquares;  // black's half of the board
  else return redElephantSquares;
}

}  // namespace cc
