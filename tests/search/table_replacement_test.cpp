// Tables made anew on the user's request: the old ones stay whenever the new
// ones cannot be had.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "cc_engine/search/eval_cache.h"
#include "cc_engine/search/hash_memory.h"
#include "cc_engine/search/learning_table.h"
#include "tests/support/engine_tables_guard.h"

namespace cc {
namespace {

// Gives zeroed memory from calloc. The tests put it back after a refusing allocator, so that later
// requests in the same test succeed.
void* plainAllocator(std::size_t n, std::size_t size) { return std::calloc(n, size); }
void* noMemory(std::size_t, std::size_t) { return nullptr; }

// Fails the third request and grants the others, so that a replacement
// fails half way through its four tables.
int requests = 0;
void* failThirdRequest(std::size_t n, std::size_t size) {
  // The count rises before the comparison: with requests at 0, calls 1 and 2 get memory, call 3
  // gets nullptr and call 4 would get memory again.
  return ++requests == 3 ? nullptr : std::calloc(n, size);
}

// gtest builds a new fixture for each test, so guard_ spans one test body, which changes the
// global table pointers and tableAllocator.
class TableReplacement : public ::testing::Test {
 protected:
  const test::EngineTablesGuard guard_;
};

TEST_F(TableReplacement, HashTablesAreZeroedAtTheSameSizeAndReplacedAtAnother) {
  sizeHashTables(2);
  HashBucket* const red = hashTableRed;
  // One bucket and one cache entry of the other colour are dirtied, so the zeroing has to reach
  // both kinds of table.
  std::memset(hashTableRed, 0xAB, sizeof(HashBucket));
  std::memset(evalCacheBlack, 0xAB, sizeof(EvalCacheEntry));
  ASSERT_TRUE(replaceHashTables(2));
  EXPECT_EQ(hashTableRed, red);
  EXPECT_EQ(hashTableRed[0].entries[0].hashLo, 0u);
  EXPECT_EQ(evalCacheBlack[0].hashLo, 0u);

  ASSERT_TRUE(replaceHashTables(1));
  EXPECT_EQ(hashBucketTotal, hashTableSizes(1).bucketTotal);
  EXPECT_EQ(evalCacheSize, hashTableSizes(1).cacheEntries);
}

TEST_F(TableReplacement, WithoutMemoryTheOldHashTablesStayWhole) {
  // The first allocator refuses at once; the second refuses when two new blocks have already been
  // granted.
  for (const TableAllocator allocator : {&noMemory, &failThirdRequest}) {
    sizeHashTables(1);
    std::memset(hashTableBlack, 0x5A, sizeof(HashBucket));
    const HashBucket* const black = hashTableBlack;
    const std::uint64_t total = hashBucketTotal;
    // The counter is global, so it restarts here to make the third request of this replacement the
    // one that fails.
    requests = 0;
    tableAllocator = allocator;
    EXPECT_FALSE(replaceHashTables(4));
    tableAllocator = &plainAllocator;
    EXPECT_EQ(hashTableBlack, black);
    EXPECT_EQ(hashBucketTotal, total);
    // Four 0x5A bytes read as 0x5A5A5A5A: the old contents survive, not just the pointer and the
    // size.
    EXPECT_EQ(hashTableBlack[0].entries[0].hashLo, 0x5A5A5A5Au);
  }
}

TEST_F(TableReplacement, ClearingTheCachesLeavesTheTranspositionTables) {
  sizeHashTables(1);
  std::memset(hashTableRed, 0x11, sizeof(HashBucket));
  std::memset(evalCacheRed, 0x22, sizeof(EvalCacheEntry));
  std::memset(evalCacheBlack, 0x22, sizeof(EvalCacheEntry));
  clearEvalCaches();
  EXPECT_EQ(hashTableRed[0].entries[0].hashLo, 0x11111111u);
  EXPECT_EQ(evalCacheRed[0].hashLo, 0u);
  EXPECT_EQ(evalCacheBlack[0].hashLo, 0u);
}

// The counts fit records of 28 bytes, rounded up: 1048576 / 28 = 37449.1 gives 37450. Rounding
// down would leave a table just short of its megabytes, and it would read back one lower. 131072
// records take 3.5 MB, which reads back as 3.
TEST(LearningSizes, MegabytesAndRecordsConvertBothWays) {
  struct Case {
    std::int32_t megabytes;
    std::uint64_t records;
  } const cases[] = {{-5, 131072}, {0, 131072}, {1, 37450}, {3, 112348}, {100, 3744915}};
  for (const Case& c : cases) EXPECT_EQ(learningRecordsFor(c.megabytes), c.records) << c.megabytes;
  // A table of n megabytes reads back as n; the default table as 3; tiny and
  // huge tables within 1..kMaxLearningTableSize.
  for (const std::int32_t mb : {1, 2, 3, 100, 4096, kMaxLearningTableSize})
    EXPECT_EQ(learningMegabytes(learningRecordsFor(mb)), mb);
  EXPECT_EQ(learningMegabytes(kDefaultLearningTableSize), 3);
  EXPECT_EQ(learningMegabytes(0), 1);
  EXPECT_EQ(learningMegabytes(std::uint64_t{1} << 40), kMaxLearningTableSize);
  EXPECT_EQ(learningRecordsFor(kMaxLearningTableSize + 1), learningRecordsFor(kMaxLearningTableSize));
}

TEST_F(TableReplacement, TheLearningTableIsEmptiedOrKept) {
  allocLearningTable(1);
  // Any nonzero value marks the record: it must read 0 after a replacement that succeeds and still
  // 77 after one that fails.
  learningTable[5].hashLo = 77;
  ASSERT_TRUE(replaceLearningTable(1));
  EXPECT_EQ(learningTableSize, learningRecordsFor(1));
  EXPECT_EQ(learningTable[5].hashLo, 0u);

  learningTable[5].hashLo = 77;
  const LearningRecord* const kept = learningTable;
  tableAllocator = &noMemory;
  EXPECT_FALSE(replaceLearningTable(2));
  tableAllocator = &plainAllocator;
  EXPECT_EQ(learningTable, kept);
  EXPECT_EQ(learningTableSize, learningRecordsFor(1));
  EXPECT_EQ(learningTable[5].hashLo, 77u);
}

}  // namespace
}  // namespace cc
