// Early loads of the table entries a node is about to probe. The tables are
// far larger than the processor's caches, so the first read of a bucket waits
// on main memory; asking for it as soon as the next position's key is known
// lets that wait overlap the move's making, the legality and repetition tests
// and whatever else comes before the probe.
#pragma once

#include <cstddef>
#include <cstdint>

#include "cc_engine/position/board.h"
#include "cc_engine/position/types.h"
#include "cc_engine/search/hash_memory.h"
#include "cc_engine/position/keys/position_key.h"
#include "cc_engine/position/keys/zobrist.h"

namespace cc {

// Every function here is forced inline: a call to a function that only reads
// and prefetches counts to the compiler as free of effects, and is dropped.
namespace prefetch_detail {

// Both ends of an object: a bucket or a cache entry may straddle two lines.
[[gnu::always_inline]] inline void touch(const void* start, std::size_t size) {
  const char* p = static_cast<const char*>(start);
  __builtin_prefetch(p);
  __builtin_prefetch(p + size - 1);
}

}  // namespace prefetch_detail

// The transposition bucket and the evaluation-cache slot of the position with
// lock `lock` and `side` to move.
[[gnu::always_inline]] inline void prefetchTables(std::uint64_t lock, std::uint32_t side) {
  if (hashBucketCount != 0) {
    const HashBucket* table = side == Red ? hashTableRed : hashTableBlack;
    prefetch_detail::touch(&table[lock % hashBucketCount], sizeof(HashBucket));
  }
  if (evalCacheSize != 0) {
    const EvalCacheEntry* cache = side == Red ? evalCacheRed : evalCacheBlack;
    prefetch_detail::touch(&cache[lock % evalCacheSize], sizeof(EvalCacheEntry));
  }
}

// The entries of the position `move` leads to from the working position; the
// key is worked out as the making of the move will work it out.
[[gnu::always_inline]] inline void prefetchTablesAfter(Move move) {
  const Square from = moveFrom(move), to = moveTo(move);
  if (from >= kSquareTableSize || to >= kSquareTableSize) return;  // not a board move
  const int mover = boardPiece[from], victim = boardPiece[to];
  std::uint64_t lock = positionKey.lock() ^ zobristLock[mover][from] ^ zobristLock[mover][to];
  if (victim != 0) lock ^= zobristLock[victim][to];
  prefetchTables(lock, sideToMove ^ 1);
}

}  // namespace cc
