// One record of the learning table and the learning files, and the bounds of
// the table's size.
#pragma once

#include <cstdint>

#include "cc_engine/position/types.h"

namespace cc {

// The same 28 bytes in memory and, little-endian, in the learning files.
struct LearningRecord {
  std::uint32_t hashLo, hashHi, lockLo, lockHi;
  Move move;
  std::int32_t score;  // from the view of the side to move in the position
  std::int16_t depth;  // plies
  std::uint8_t side;   // to move
  std::uint8_t reserved;
};
static_assert(sizeof(LearningRecord) == 28);

constexpr std::uint64_t kDefaultLearningTableSize = 131072;
// Sizes beyond this many megabytes are taken as this.
constexpr std::int32_t kMaxLearningTableSize = 65536;

}  // namespace cc
