// The start-up self-tests of the tables that must read the same on both wings
// of the board. A failure only logs; the engine goes on with the table as is.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "cc_engine/engine_host.h"
#include "cc_engine/position/fixed_tables.h"

namespace cc {

template <typename T>
struct SymmetryCheck {
  const std::array<T, kSquareTableSize>* table;
  std::string_view failureText;
};

// Square by square, and within a square table by table in the given order,
// logs a table's text for every square whose entry differs from the entry of
// its mirror square; an asymmetric pair of squares is reported twice.
template <typename T, std::size_t N>
void logAsymmetricSquares(const std::array<SymmetryCheck<T>, N>& checks) {
  for (int s = 0; s < kSquareTableSize; ++s)
    for (const auto& check : checks)
      if ((*check.table)[s] != (*check.table)[mirrorSquare[s]]) appendLogLine(check.failureText);
}

// The eleven base piece-square tables (every set-up of the evaluation).
void selfTestBaseTables();
// posPinableForBlack, posPinableForRed and the two pawn-danger tables (once
// per process).
void selfTestPatternTables();

}  // namespace cc
