#include "cc_engine/search/hash_memory.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "cc_engine/engine_host.h"

namespace cc {

HashBucket* hashTableRed = nullptr;
HashBucket* hashTableBlack = nullptr;
std::uint64_t hashBucketCount = 0;
std::uint64_t hashBucketTotal = 0;

EvalCacheEntry* evalCacheRed = nullptr;
EvalCacheEntry* evalCacheBlack = nullptr;
std::uint64_t evalCacheSize = 0;

std::int32_t hashSizeSetting = 200;

TableAllocator tableAllocator = [](std::size_t count, std::size_t size) { return std::calloc(count, size); };

namespace {

constexpr std::uint64_t kMegabyte = std::uint64_t{1} << 20;

void freeTables() {
  for (void* table : {static_cast<void*>(hashTableRed), static_cast<void*>(hashTableBlack),
                      static_cast<void*>(evalCacheRed), static_cast<void*>(evalCacheBlack)})
    std::free(table);
  hashTableRed = hashTableBlack = nullptr;
  evalCacheRed = evalCacheBlack = nullptr;
}

template <typename T>
bool allocateMissing(T*& table, std::uint64_t count) {
  if (!table) table = static_cast<T*>(tableAllocator(static_cast<std::size_t>(count), sizeof(T)));
  return table != nullptr;
}

}  // namespace

HashTableSizes hashTableSizes(std::int32_t megabytes) {
  const std::uint64_t bytes = static_cast<std::uint64_t>(std::clamp(megabytes, 1, kMaxHashSize)) * kMegabyte;
  const std::uint64_t total = bytes / sizeof(HashBucket);
  return {total, total / 2, bytes / 2 / sizeof(EvalCacheEntry)};
}

std::int32_t automaticHashSize() {
  const std::uint64_t bytes = host().physicalMemory();
  const std::uint64_t megabytes = bytes <= 128 * kMegabyte ? bytes / 3 >> 20 : bytes >> 21;
  return static_cast<std::int32_t>(std::min<std::uint64_t>(megabytes, kMaxAutomaticHashSize));
}

void sizeHashTables(std::int32_t megabytes) {
  if (megabytes < 0) megabytes = automaticHashSize();
  megabytes = std::clamp(megabytes, 1, kMaxHashSize);

  for (;;) {
    const HashTableSizes sizes = hashTableSizes(megabytes);
    if (sizes.bucketTotal != hashBucketTotal) freeTables();
    hashBucketTotal = sizes.bucketTotal;
    hashBucketCount = sizes.bucketCount;
    evalCacheSize = sizes.cacheEntries;
    if (allocateMissing(hashTableRed, hashBucketCount) && allocateMissing(hashTableBlack, hashBucketCount) &&
        allocateMissing(evalCacheRed, evalCacheSize) && allocateMissing(evalCacheBlack, evalCacheSize))
      return;
    // The search cannot run without its tables: settle for less memory.
    freeTables();
    hashBucketTotal = 0;
    if (megabytes == 1) throw std::bad_alloc();
    megabytes /= 2;
  }
}

void clearHashTables() {
  if (!hashTableRed) sizeHashTables(kAutomaticHashSize);
  std::memset(hashTableRed, 0, hashBucketCount * sizeof(HashBucket));
  std::memset(hashTableBlack, 0, hashBucketCount * sizeof(HashBucket));
  std::memset(evalCacheRed, 0, evalCacheSize * sizeof(EvalCacheEntry));
  std::memset(evalCacheBlack, 0, evalCacheSize * sizeof(EvalCacheEntry));
}

void clearEvalCaches() {
  if (evalCacheRed) std::memset(evalCacheRed, 0, evalCacheSize * sizeof(EvalCacheEntry));
  if (evalCacheBlack) std::memset(evalCacheBlack, 0, evalCacheSize * sizeof(EvalCacheEntry));
}

bool replaceHashTables(std::int32_t megabytes) {
  const HashTableSizes sizes = hashTableSizes(megabytes);
  if (hashTableRed && sizes.bucketTotal == hashBucketTotal) {
    clearHashTables();
    return true;
  }
  HashBucket* red = nullptr;
  HashBucket* black = nullptr;
  EvalCacheEntry* cacheRed = nullptr;
  EvalCacheEntry* cacheBlack = nullptr;
  if (!allocateMissing(red, sizes.bucketCount) || !allocateMissing(black, sizes.bucketCount) ||
      !allocateMissing(cacheRed, sizes.cacheEntries) || !allocateMissing(cacheBlack, sizes.cacheEntries)) {
    for (void* table : {static_cast<void*>(red), static_cast<void*>(black), static_cast<void*>(cacheRed),
                        static_cast<void*>(cacheBlack)})
      std::free(table);
    return false;
  }
  freeTables();
  hashTableRed = red;
  hashTableBlack = black;
  evalCacheRed = cacheRed;
  evalCacheBlack = cacheBlack;
  hashBucketTotal = sizes.bucketTotal;
  hashBucketCount = sizes.bucketCount;
  evalCacheSize = sizes.cacheEntries;
  return true;
}

}  // namespace cc
