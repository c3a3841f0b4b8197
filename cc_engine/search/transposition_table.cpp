#include "cc_engine/search/transposition_table.h"

#include <cstdlib>

#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/hash_memory.h"
#include "cc_engine/position/keys/position_key.h"
#include "cc_engine/position/keys/search_state.h"

namespace cc {

namespace {

HashBucket& bucketOfWorkingPosition() {
  HashBucket* table = sideToMove == Red ? hashTableRed : hashTableBlack;
  return table[positionKey.lock() % hashBucketCount];
}

// Plain distance of two ages: an age that wrapped past 65535 is far away.
int ageDistance(std::uint16_t age) { return std::abs(int{age} - int{hashAge}); }

bool holdsWorkingPosition(const HashEntry& e) {
  return e.hashLo == positionKey.hashLo && e.hashHi == positionKey.hashHi;
}

}  // namespace

HashEntry* probeHash() {
  if (hashBucketCount == 0) return nullptr;
  for (HashEntry& e : bucketOfWorkingPosition().entries) {
    if (holdsWorkingPosition(e) && ageDistance(e.age) <= kHashAgeSpan) {
      e.age = hashAge;
      return &e;
    }
  }
  return nullptr;
}

void storeHash(std::int32_t score, std::int32_t depth, Move move, std::int32_t alpha,
               std::int32_t beta, int mark) {
  if (searchControl.abortFlag || depth < 0 || hashBucketCount == 0) return;
  if (depth > 255) depth = 255;

  std::uint8_t flags = score <= alpha ? kHashUpper : score >= beta ? kHashLower : kHashExact;
  if (mark) flags |= kHashMarked;
  // A mate score is kept as the distance from the stored position, so that it
  // reads right when the position comes up at another ply.
  if (score > kMateBound) score += searchPly;
  else if (score < -kMateBound) score -= searchPly;

  const auto newDepth = static_cast<std::uint8_t>(depth);
  auto write = [&](HashEntry& e) {
    e.move = move;
    e.flags = flags;
    e.score = score;
    e.depth = newDepth;
  };
  auto writeWhole = [&](HashEntry& e) {
    e.hashLo = positionKey.hashLo;
    e.hashHi = positionKey.hashHi;
    e.age = hashAge;
    write(e);
  };

  HashEntry* stale = nullptr;
  for (HashEntry& e : bucketOfWorkingPosition().entries) {
    if (e.hashLo == 0 && e.hashHi == 0) {
      writeWhole(e);
      return;
    }
    if (holdsWorkingPosition(e)) {
      e.age = hashAge;
      // A deeper result stays; a depth-0 result always replaces.
      if (newDepth != 0 && e.depth > newDepth) return;
      write(e);
      return;
    }
    if (e.age != hashAge) {
      if (!stale || ageDistance(e.age) > ageDistance(stale->age) ||
          (ageDistance(e.age) == ageDistance(stale->age) && e.depth < stale->depth))
        stale = &e;
    }
  }
  if (stale) {
    writeWhole(*stale);
    return;
  }

  // Four positions of the current age: give up the shallowest one that is not
  // worth more than the new result.
  HashEntry* victim = nullptr;
  for (HashEntry& e : bucketOfWorkingPosition().entries) {
    const bool replaceable = e.depth < newDepth || (e.depth == newDepth && e.flags != kHashExact);
    if (replaceable && (!victim || e.depth <= victim->depth)) victim = &e;
  }
  if (victim) writeWhole(*victim);
}

}  // namespace cc
