// Square labels that the evaluators, the move finders and the endgame
// knowledge read. The tables given as numbers come from pattern_grids.h; the
// ones that follow a plain rule are computed from it here.
#pragma once

#include <array>
#include <cstdint>

#include "cc_engine/position/tables/pattern_grids.h"
#include "cc_engine/position/types.h"

namespace cc {

namespace detail {

template <typename F>
constexpr std::array<std::uint8_t, kSquareTableSize> labelSquares(F label) {
  std::array<std::uint8_t, kSquareTableSize> table{};
  for (int file = 0; file < 9; ++file)
    for (int rank = 0; rank < 10; ++rank)
      table[squareAt(file, rank)] = static_cast<std::uint8_t>(label(file, rank));
  return table;
}

// Files a-d, e and f-i make the three groups of the zone tables.
constexpr int fileGroup(int file) { return file < 4 ? 0 : file == 4 ? 1 : 2; }

// Where a chariot bears on the black king: black's back three ranks, the
// palace files down to red's third rank, and the corners of red's palace
// (a chariot on e1 or e0 only stands in its own king's way).
constexpr int redChariotZoneRule(int file, int rank) {
  if (rank >= 7) return 1;
  if (rank >= 2) return file >= 3 && file <= 5;
  return file == 3 || file == 5;
}

}  // namespace detail

// How far a red pawn has come: 6 on rank 4 down to 1 on black's back rank.
inline constexpr auto redPawnRank =
    detail::labelSquares([](int, int rank) { return rank >= 4 ? 10 - rank : 0; });
// The black twin: 6 on rank 5 down to 1 on red's back rank.
inline constexpr auto blackPawnRank =
    detail::labelSquares([](int, int rank) { return rank <= 5 ? rank + 1 : 0; });

// 1, 2, 3 on black's half and 4, 5, 6 on red's half, by file group.
inline constexpr auto boardZone = detail::labelSquares(
    [](int file, int rank) { return detail::fileGroup(file) + (rank >= 5 ? 1 : 4); });

// The two corners of each side's back three ranks.
inline constexpr auto cornerZone = detail::labelSquares([](int file, int rank) {
  const bool left = file <= 1, right = file >= 7;
  if (rank >= 7) return left ? 1 : right ? 3 : 0;
  if (rank <= 2) return left ? 4 : right ? 6 : 0;
  return 0;
});

// The two wings beside each palace, on the back three ranks.
inline constexpr auto flankZone = detail::labelSquares([](int file, int rank) {
  if (file == 4) return 0;
  if (rank >= 7) return file < 4 ? 2 : 1;
  if (rank <= 2) return file < 4 ? 8 : 4;
  return 0;
});

// As flankZone without the back ranks.
inline constexpr auto palaceWing = detail::labelSquares([](int file, int rank) {
  if (file == 4) return 0;
  if (rank == 7 || rank == 8) return file < 4 ? 2 : 1;
  if (rank == 1 || rank == 2) return file < 4 ? 8 : 4;
  return 0;
});

// 1 on files a-d, 3 on file e, 2 on files f-i.
inline constexpr auto fileSide = detail::labelSquares(
    [](int file, int) { return file < 4 ? 1 : file == 4 ? 3 : 2; });

inline constexpr auto redChariotZone = detail::labelSquares(detail::redChariotZoneRule);
// Its mirror by rank: where a chariot bears on the red king.
inline constexpr auto blackChariotZone =
    detail::labelSquares([](int file, int rank) { return detail::redChariotZoneRule(file, 9 - rank); });

// The square one step toward the middle from each square of the board's edge:
// beside a corner on the back rank, in front of another back-rank square,
// beside an edge-file square; 0 off the edge.
inline constexpr auto edgeInwardSquare = detail::labelSquares([](int file, int rank) {
  const bool backRank = rank == 0 || rank == 9, edge = file == 0 || file == 8;
  const int inwardFile = file == 0 ? 1 : 7;
  if (edge) return squareAt(inwardFile, rank);
  if (backRank) return squareAt(file, rank == 9 ? 8 : 1);
  return 0;
});

inline constexpr auto edgeFile =
    detail::labelSquares([](int file, int) { return file == 0 || file == 8; });

}  // namespace cc
