// The last static evaluations, one cache per side to move; a slot holds one
// position, picked by the lock half of its key and recognised by the hash half.
#pragma once

#include <cstdint>

#include "cc_engine/position/score_record.h"

namespace cc {

struct EvalCacheEntry {
  std::uint32_t hashLo, hashHi;
  ScoreRecord record;
};
static_assert(sizeof(EvalCacheEntry) == 36);

// The stored record of the working position, or null.
const ScoreRecord* probeEvalCache();
// Always overwrites the slot of the working position.
void storeEvalCache(const ScoreRecord& record);

}  // namespace cc
