// Square tables written as board grids: ten ranks, rank 9 first, by nine files
// a to i, as a person reads the board from red's side.
#pragma once

#include <array>

#include "cc_engine/position/types.h"

namespace cc {

using BoardGrid = std::array<std::array<int, 9>, 10>;

template <typename T>
constexpr std::array<T, kSquareTableSize> squareTableFromGrid(const BoardGrid& grid) {
  std::array<T, kSquareTableSize> table{};
  for (int row = 0; row < 10; ++row)
    for (int file = 0; file < 9; ++file)
      table[squareAt(file, 9 - row)] = static_cast<T>(grid[row][file]);
  return table;
}

}  // namespace cc
