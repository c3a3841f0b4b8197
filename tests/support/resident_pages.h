// How many pages of a range of memory the process holds in RAM: a table that
// was never written holds none.
#pragma once

#include <cstddef>

#include "cc_engine/search/eval_cache.h"
#include "cc_engine/search/hash_memory.h"

namespace cc::test {

// Pages of [start, start + bytes) in memory now; the range is widened to
// whole pages. Returns the page count itself when the system cannot say.
std::size_t residentPages(const void* start, std::size_t bytes);

// The pages of the two transposition tables and the two evaluation caches.
inline std::size_t residentHashTablePages() {
  return residentPages(hashTableRed, hashBucketCount * sizeof(HashBucket)) +
         residentPages(hashTableBlack, hashBucketCount * sizeof(HashBucket)) +
         residentPages(evalCacheRed, evalCacheSize * sizeof(EvalCacheEntry)) +
         residentPages(evalCacheBlack, evalCacheSize * sizeof(EvalCacheEntry));
}

}  // namespace cc::test
