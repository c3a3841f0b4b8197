// Sets the engine's heap tables aside for the life of a scope. The scope
// starts from fresh 1 MB hash tables, mapped as the program maps them, and no
// learning table; whatever it sizes, fills, frees or installs meanwhile, the
// next scope finds the tables, the allocator and the hash size this one found,
// contents and resident pages included. A table the scope filled is never
// handed on: what a clear does with it depends on how much of it was written.
#pragma once

#include <cstdint>

#include "cc_engine/search/hash_memory.h"
#include "cc_engine/search/learning_table.h"

namespace cc::test {

class EngineTablesGuard {
 public:
  EngineTablesGuard() {
    hashTableRed = hashTableBlack = nullptr;
    evalCacheRed = evalCacheBlack = nullptr;
    hashBucketTotal = hashBucketCount = evalCacheSize = 0;
    learningTable = nullptr;
    learningTableSize = 0;
    tableAllocator = &mapZeroedTable;
    sizeHashTables(1);
  }
  ~EngineTablesGuard() {
    for (void* table : {static_cast<void*>(hashTableRed), static_cast<void*>(hashTableBlack),
                        static_cast<void*>(evalCacheRed), static_cast<void*>(evalCacheBlack),
                        static_cast<void*>(learningTable)})
      releaseTable(table);
    hashTableRed = saved_.red;
    hashTableBlack = saved_.black;
    evalCacheRed = saved_.cacheRed;
    evalCacheBlack = saved_.cacheBlack;
    hashBucketTotal = saved_.bucketTotal;
    hashBucketCount = saved_.bucketCount;
    evalCacheSize = saved_.cacheSize;
    hashSizeSetting = saved_.hashSize;
    learningTable = saved_.learning;
    learningTableSize = saved_.learningSize;
    tableAllocator = saved_.allocator;
  }
  EngineTablesGuard(const EngineTablesGuard&) = delete;
  EngineTablesGuard& operator=(const EngineTablesGuard&) = delete;

 private:
  struct Saved {
    HashBucket* red = hashTableRed;
    HashBucket* black = hashTableBlack;
    EvalCacheEntry* cacheRed = evalCacheRed;
    EvalCacheEntry* cacheBlack = evalCacheBlack;
    std::uint64_t bucketTotal = hashBucketTotal, bucketCount = hashBucketCount, cacheSize = evalCacheSize;
    std::int32_t hashSize = hashSizeSetting;
    LearningRecord* learning = learningTable;
    std::uint64_t learningSize = learningTableSize;
    TableAllocator allocator = tableAllocator;
  };
  const Saved saved_;
};

}  // namespace cc::test
