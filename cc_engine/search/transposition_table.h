// What the search learned about positions, one table per side to move. A
// position picks its bucket by the lock half of its key and is recognised by
// the hash half.
#pragma once

#include <cstdint>

#include "cc_engine/position/types.h"

namespace cc {

// Bound of a stored score, plus the marker the storing caller may ask for.
constexpr std::uint8_t kHashExact = 1;
constexpr std::uint8_t kHashLower = 2;
constexpr std::uint8_t kHashUpper = 4;
constexpr std::uint8_t kHashMarked = 64;

struct HashEntry {
  std::uint32_t hashLo, hashHi;  // both 0 in an empty entry
  Move move;
  std::int32_t score;  // mate scores count from the stored position
  std::uint16_t age;
  std::uint8_t flags;
  std::uint8_t depth;  // plies
};
static_assert(sizeof(HashEntry) == 20);

constexpr int kBucketEntries = 4;
struct HashBucket {
  HashEntry entries[kBucketEntries];
};
static_assert(sizeof(HashBucket) == 80);

// An entry is found only by probes within this many ages of its own.
constexpr int kHashAgeSpan = 2;

// The entry of the working position (positionKey, sideToMove), or null. A
// found entry takes the current age.
HashEntry* probeHash();

// Stores a search result of the working position; score, alpha and beta from
// the side to move's view, depth in plies, `mark` non-zero to set the marker.
void storeHash(std::int32_t score, std::int32_t depth, Move move, std::int32_t alpha,
               std::int32_t beta, int mark);

}  // namespace cc
