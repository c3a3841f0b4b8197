// The memory under the hash tables: new tables and cleared ones cost no page
// until the search writes one, and a clear gives back what was written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "cc_engine/search/eval_cache.h"
#include "cc_engine/search/hash_memory.h"
#include "tests/support/engine_tables_guard.h"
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

// Each test starts from 1 MB tables of its own, mapped as the program maps
// them: tables an earlier test filled would be zeroed in place.
class TableMemory : public ::testing::Test {
 protected:
  const test::EngineTablesGuard guard_;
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

// Whether a clear gives a table's pages back or writes over them follows how
// much of the table the search wrote: most of it (three quarters, not all)
// stays in memory, a little (a quarter) goes back. Either way it reads zero.
TEST_F(TableMemory, AClearKeepsThePagesOfATableMostlyWritten) {
  struct Case {
    int quarters;
    bool kept;
  };
  for (const Case c : {Case{3, true}, Case{1, false}}) {
    SCOPED_TRACE(::testing::Message() << c.quarters << " quarters written");
    sizeHashTables(4);
    const std::size_t bucketBytes = hashBucketCount * sizeof(HashBucket);
    const std::size_t cacheBytes = evalCacheSize * sizeof(EvalCacheEntry);
    for (void* table : {static_cast<void*>(hashTableRed), static_cast<void*>(hashTableBlack)})
      std::memset(table, 0x5A, bucketBytes / 4 * c.quarters);
    for (void* table : {static_cast<void*>(evalCacheRed), static_cast<void*>(evalCacheBlack)})
      std::memset(table, 0x5A, cacheBytes / 4 * c.quarters);
    const std::size_t written = residentHashTablePages();
    ASSERT_GT(written, 0u);
    clearHashTables();
    // Written over, the table holds at least the pages it had.
    if (c.kept) {
      EXPECT_GE(residentHashTablePages(), written);
    } else {
      EXPECT_EQ(residentHashTablePages(), 0u);
    }
    for (const auto* bytes : {reinterpret_cast<const unsigned char*>(hashTableRed),
                              reinterpret_cast<const unsigned char*>(hashTableBlack)})
      EXPECT_TRUE(std::all_of(bytes, bytes + bucketBytes, [](unsigned char b) { return b == 0; }));
    for (const auto* bytes : {reinterpret_cast<const unsigned char*>(evalCacheRed),
                              reinterpret_cast<const unsigned char*>(evalCacheBlack)})
      EXPECT_TRUE(std::all_of(bytes, bytes + cacheBytes, [](unsigned char b) { return b == 0; }));
    sizeHashTables(1);  // the next case starts from tables nobody wrote
  }
}

TEST_F(TableMemory, TablesFromAnotherAllocatorAreZeroedByWriting) {
  tableAllocator = [](std::size_t n, std::size_t size) { return std::calloc(n, size); };
  sizeHashTables(2);
  scribble();
  clearHashTables();
  EXPECT_TRUE(scribbledPlacesAreZero());
  // Released with std::free when the guard goes: the sanitizer run holds the
  // pairing.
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

// The kernel's flags of the mapping that holds `address`, from
// /proc/self/smaps ("hg": huge pages asked for); empty when it cannot say.
std::string mappingFlags(const void* address) {
  std::ifstream smaps("/proc/self/smaps");
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  bool inside = false;
  for (std::string line; std::getline(smaps, line);) {
    std::uintptr_t start = 0, end = 0;
    if (std::sscanf(line.c_str(), "%" SCNxPTR "-%" SCNxPTR, &start, &end) == 2) {
      inside = start <= at && at < end;
    } else if (inside && line.rfind("VmFlags:", 0) == 0) {
      return line.substr(8) + " ";
    }
  }
  return "";
}

// A table of exactly the threshold (four huge pages) is aligned to a huge
// page and asks for them; several in a row, so that no alignment comes by
// chance (page-aligned mappings side by side step by a small page).
TEST(MappedTables, ATableOfExactlyTheHugePageThresholdIsAlignedForThem) {
  constexpr std::size_t kHugePage = std::size_t{2} << 20;
  void* tables[4] = {};
  for (void*& table : tables) {
    table = mapZeroedTable(4, kHugePage);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(table) % kHugePage, 0u);
  }
  const std::string flags = mappingFlags(tables[0]);
  if (!flags.empty() && std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled")) {
    EXPECT_NE(flags.find(" hg "), std::string::npos) << flags;
  }
  for (void* table : tables) releaseTable(table);
}

}  // namespace
}  // namespace cc
