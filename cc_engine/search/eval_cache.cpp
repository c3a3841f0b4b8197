/*
 * Keeps static evaluations in two direct-mapped caches: probe and store both take the slot from
 * the working position's lock, and a probe succeeds only when both hash halves match.
 */
#include "cc_engine/search/eval_cache.h"

#include "cc_engine/position/board.h"
#include "cc_engine/search/hash_memory.h"
#include "cc_engine/position/keys/position_key.h"

namespace cc {

namespace {

EvalCacheEntry& slotOfWorkingPosition() {
  EvalCacheEntry* cache = sideToMove == Red ? evalCacheRed : evalCacheBlack;
  return cache[positionKey.lock() % evalCacheSize];
}

}  // namespace

const ScoreRecord* probeEvalCache() {
  // Tested first, since the slot is picked modulo this size.
  if (evalCacheSize == 0) return nullptr;
  const EvalCacheEntry& e = slotOfWorkingPosition();
  if (e.hashLo == positionKey.hashLo && e.hashHi == positionKey.hashHi) return &e.record;
  return nullptr;
}

void storeEvalCache(const ScoreRecord& record) {
  if (evalCacheSize == 0) return;
  EvalCacheEntry& e = slotOfWorkingPosition();
  e.hashLo = positionKey.hashLo;
  e.hashHi = positionKey.hashHi;
  e.record = record;
}

}  // namespace cc
