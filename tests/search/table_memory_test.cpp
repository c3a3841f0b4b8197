// The memory under the hash tables: new tables and cleared ones cost no page
// until the search writes one, and a clear gives back what was written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "cc_engine/search/eval_cache.h"
#include "cc_engine/search/hash_memory.h"
#include "tests/support/resident_pages.h"

namespace cc {
namespace {

using test::residentHashTablePages;

// Writes one bucket or entry at the start, the middle and the end of each table.
void scribble() {
  for (const std::uint64_t i : {std::uint64_t{0}, hashBucketCount / 2, hashBucketCount - 1}) {
    std::memset(&hashTableRed[i], 0xAB, sizeof(HashBucket));
    std::memset(&hashTableBlack[i], 0xCD, sizeof(HashBucket));
  }
  for (const std::uint64_t i : {std::uint64_t{0}, evalCacheSize / 2, evalCacheSize - 1}) {
    std::memset(&evalCacheRed[i], 0x11, sizeof(EvalCacheEntry));
    std::memset(&evalCacheBlack[i], 0x22, sizeof(EvalCacheEntry));
  }
}

bool scribbledPlacesAreZero() {
  for (const std::uint64_t i : {std::uint64_t{0}, hashBucketCount / 2, hashBucketCount - 1}) {
    if (hashTableRed[i].entries[0].hashLo != 0 || hashTableBlack[i].entries[0].hashLo != 0) return false;
  }
  for (const std::uint64_t i : {std::uint64_t{0}, evalCacheSize / 2, evalCacheSize - 1}) {
    if (evalCacheRed[i].hashLo != 0 || evalCacheBlack[i].hashLo != 0) return false;
  }
  return true;
}

class TableMemory : public ::testing::Test {
 protected:
  void SetUp() override {
    tableAllocator = &mapZeroedTable;
    sizeHashTables(1);
  }
  void TearDown() override {
    tableAllocator = &mapZeroedTable;
    sizeHashTables(1);
  }
};

TEST_F(TableMemory, NewAndClearedTablesHoldNoPage) {
  sizeHashTables(256);
  ASSERT_EQ(hashBucketTotal, hashTableSizes(256).bucketTotal);
  EXPECT_EQ(residentHashTablePages(), 0u);
  // The clears a new game and the program's start ask for.
  clearHashTables();
  clearHashTables();
  EXPECT_EQ(residentHashTablePages(), 0u);
  // Resizing to the same size keeps the tables, and still touches nothing.
  const HashBucket* const red = hashTableRed;
  sizeHashTables(256);
  EXPECT_EQ(hashTableRed, red);
  EXPECT_EQ(residentHashTablePages(), 0u);
}

TEST_F(TableMemory, AClearGivesBackTheWrittenPagesAndReadsZero) {
  for (const std::int32_t megabytes : {1, 64}) {
    sizeHashTables(megabytes);
    scribble();
    EXPECT_GT(residentHashTablePages(), 0u) << megabytes;
    clearHashTables();
    EXPECT_EQ(residentHashTablePages(), 0u) << megabytes;
    EXPECT_TRUE(scribbledPlacesAreZero()) << megabytes;

    // The caches alone: the transposition tables keep their contents.
    scribble();
    clearEvalCaches();
    EXPECT_EQ(evalCacheRed[0].hashLo, 0u);
    EXPECT_EQ(evalCacheBlack[evalCacheSize - 1].hashLo, 0u);
    EXPECT_EQ(hashTableRed[0].entries[0].hashLo, 0xABABABABu);
  }
}

TEST_F(TableMemory, ATableTheSearchFilledIsZeroedInPlace) {
  sizeHashTables(8);
  const std::size_t bucketBytes = hashBucketCount * sizeof(HashBucket);
  const std::size_t cacheBytes = evalCacheSize * sizeof(EvalCacheEntry);
  std::memset(hashTableRed, 0x5A, bucketBytes);
  std::memset(hashTableBlack, 0x5A, bucketBytes);
  std::memset(evalCacheRed, 0x5A, cacheBytes);
  std::memset(evalCacheBlack, 0x5A, cacheBytes);
  const std::size_t filled = residentHashTablePages();
  clearHashTables();
  // The pages stay for the next search, which need not fault them back in.
  EXPECT_EQ(residentHashTablePages(), filled);
  const auto* bytes = reinterpret_cast<const unsigned char*>(hashTableBlack);
  EXPECT_TRUE(std::all_of(bytes, bytes + bucketBytes, [](unsigned char b) { return b == 0; }));
  bytes = reinterpret_cast<const unsigned char*>(evalCacheRed);
  EXPECT_TRUE(std::all_of(bytes, bytes + cacheBytes, [](unsigned char b) { return b == 0; }));
}

TEST_F(TableMemory, TablesFromAnotherAllocatorAreZeroedByWriting) {
  tableAllocator = [](std::size_t n, std::size_t size) { return std::calloc(n, size); };
  sizeHashTables(2);
  scribble();
  clearHashTables();
  EXPECT_TRUE(scribbledPlacesAreZero());
  // Released with std::free: the sanitizer run holds the pairing.
  tableAllocator = &mapZeroedTable;
  sizeHashTables(1);
}

TEST(MappedTables, LargeTablesAreAlignedForHugePagesAndOddSizesRefused) {
  constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
  void* large = mapZeroedTable(16, std::size_t{1} << 20);
  ASSERT_NE(large, nullptr);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(large) % kHugePage, 0u);
  // An odd length is mapped in whole pages and zeroed whole.
  void* small = mapZeroedTable(3, 1000);
  ASSERT_NE(small, nullptr);
  std::memset(small, 0x7F, 3000);
  zeroTable(small, 3000);
  EXPECT_EQ(static_cast<unsigned char*>(small)[2999], 0);
  releaseTable(small);
  releaseTable(large);
  releaseTable(nullptr);

  EXPECT_EQ(mapZeroedTable(0, 8), nullptr);
  EXPECT_EQ(mapZeroedTable(SIZE_MAX / 2, 4), nullptr);
}

}  // namespace
}  // namespace cc
