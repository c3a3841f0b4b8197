// The random tables every position key is built from, and their generator.
// The tables come out the same in every run, so keys stored in the learning
// and book files stay valid from one run to the next.
#pragma once

#include <cstdint>

#include "cc_engine/position/types.h"

namespace cc {

// [kind][square]; only kinds 1..14 on the 90 playing squares are filled.
extern std::uint64_t zobristHash[kind::Count][kSquareTableSize];
extern std::uint64_t zobristLock[kind::Count][kSquareTableSize];

// The next value of the additive lagged-Fibonacci generator (lags 24 and 55),
// seeded from a fixed table on the first call of the process.
std::uint32_t nextRandom();

// Zeroes both tables and fills them with fresh draws. A second call goes on
// with the generator's sequence and so gives different tables.
void initZobrist();

}  // namespace cc
