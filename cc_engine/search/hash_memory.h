// The heap behind the transposition tables and the evaluation caches: their
// sizing from a number of megabytes (or from the physical memory) and their
// clearing. The transposition tables together take about the chosen size, and
// the caches as much again.
#pragma once

#include <cstddef>
#include <cstdint>

#include "cc_engine/search/eval_cache.h"
#include "cc_engine/search/hash_size_bounds.h"
#include "cc_engine/search/transposition_table.h"

namespace cc {

extern HashBucket* hashTableRed;  // positions with red to move
extern HashBucket* hashTableBlack;
extern std::uint64_t hashBucketCount;  // buckets of each table
extern std::uint64_t hashBucketTotal;  // of both tables: sizing to it again keeps them

extern EvalCacheEntry* evalCacheRed;
extern EvalCacheEntry* evalCacheBlack;
extern std::uint64_t evalCacheSize;  // entries of each cache

// "HTSize" in megabytes as the program handed it over; 0 or less asks for the
// automatic size.
extern std::int32_t hashSizeSetting;

struct HashTableSizes {
  std::uint64_t bucketTotal;   // of both transposition tables
  std::uint64_t bucketCount;   // of each
  std::uint64_t cacheEntries;  // of each evaluation cache
};
// The counts for a size in megabytes (clamped to 1..kMaxHashSize).
HashTableSizes hashTableSizes(std::int32_t megabytes);

// A third of the physical memory up to 128 MiB, else half, at most 200 MB.
std::int32_t automaticHashSize();

// Sizes all four tables; a negative size asks for the automatic one. Sizing to
// the current size keeps the tables and their contents. New tables are zeroed
// without being written.
// When the memory is not there, the tables fall back to half the size, and so
// on down to 1 MB.
void sizeHashTables(std::int32_t megabytes);

// Zeroes all four tables, sizing them automatically first when they were
// never allocated.
void clearHashTables();

// Zeroes the two evaluation caches alone: their scores were made with piece
// values that no longer hold.
void clearEvalCaches();

// Zeroed tables of `megabytes` (clamped to 1..kMaxHashSize) in place of the
// current ones. The new tables are taken before the old ones go, so that when
// the memory is not there the old tables stay, contents and all, and false
// comes back. At the current size the tables are only zeroed.
bool replaceHashTables(std::int32_t megabytes);

// Allocates `count` zeroed objects of `size` bytes, in memory that
// releaseTable gives back, or returns null; mapZeroedTable unless a test puts
// its own in (memory that std::free releases, such as calloc's, is fine too).
using TableAllocator = void* (*)(std::size_t count, std::size_t size);
extern TableAllocator tableAllocator;

// A private anonymous mapping: its pages come from the kernel already zeroed,
// and only when first written, so a table nobody has used costs no memory and
// no time. Tables of some size ask for huge pages, where the system has them.
void* mapZeroedTable(std::size_t count, std::size_t size);

// Gives back a table from mapZeroedTable, or from std::malloc and its kin;
// null is left alone.
void releaseTable(void* table);

// Zeroes the `bytes` at the start of a table. A mapped table that is mostly
// unused hands its pages back to the kernel instead, which costs in
// proportion to the pages written since the last time: a table never written
// is not touched at all. One mostly in use is written over, keeping its pages.
void zeroTable(void* table, std::size_t bytes);

}  // namespace cc
