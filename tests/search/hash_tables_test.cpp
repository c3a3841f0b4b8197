/*
 * Checks how the hash tables and evaluation caches of the two sides are sized, filled, aged and
 * cleared. The helpers put a made-up key and side into the global position state, and the store
 * and probe functions read them from there, so position and age must be set before a store or
 * probe. One fixed lock sends the test positions to the same bucket, which lets the replacement
 * rules be tried with a handful of entries. The fixture supplies small tables and a host whose
 * memory size a test can change.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/eval_cache.h"
#include "cc_engine/search/hash_memory.h"
#include "cc_engine/position/keys/position_key.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/search/transposition_table.h"
#include "tests/support/recording_host.h"
#include "tests/support/search_guard.h"

namespace cc {
namespace {

// Automatic sizing asks the host for the physical memory, so a test that changes `bytes` changes
// the next answer; the default is 1 GiB.
class MemoryHost : public test::RecordingHost {
 public:
  std::uint64_t physicalMemory() override { return bytes; }
  std::uint64_t bytes = std::uint64_t{1} << 30;
};

constexpr std::uint64_t MiB = std::uint64_t{1} << 20;

// The working position as far as the tables see it: its key and side. All the
// positions of one test share a bucket; `id` tells them apart.
void setPosition(std::uint32_t id, Side side = Red, std::uint64_t lock = 12345) {
  // The lock selects the bucket, which is why replacedBy can find it as 12345 % hashBucketCount.
  // The evaluation cache test passes its own lock to choose a slot.
  positionKey.setLock(lock);
  // The multiplier is odd, so modulo 2^64 two different ids cannot give the same hash.
  positionKey.setHash(0x9E3779B97F4A7C15ull * id);
  sideToMove = side;
}

class HashTables : public ::testing::Test {
 protected:
  void SetUp() override {
    hashAge = 11;
    searchControl.abortFlag = 0;
    searchPly = 0;
  }
  // Side and age are globals that outlive the fixture, so they are put back for whatever test runs
  // next.
  void TearDown() override {
    sideToMove = Red;
    hashAge = 0;
  }
  // Stores position `id` as an exact score of `score` at `depth` and age `age`.
  void storeAt(std::uint32_t id, std::uint16_t age, int depth, std::int32_t score = 7) {
    // Both helpers overwrite the global age and position and leave them so; a direct storeHash or
    // probeHash afterwards works with these values.
    hashAge = age;
    setPosition(id);
    // The window is -100 to 100, so the default score 7 lies inside it and is kept as exact.
    storeHash(score, depth, 0x00A000B0 + id, -100, 100, 0);
  }
  const HashEntry* find(std::uint32_t id, std::uint16_t age) {
    hashAge = age;
    setPosition(id);
    return probeHash();
  }
  const test::SearchGuard guard;  // fresh 1 MB tables
  MemoryHost host;
};

TEST(HashSizing, CountsForAGivenSize) {
  // The counts follow from the bytes: 1 MB is 1048576, which divided by 80 gives 13107 buckets,
  // half of that rounded down gives 6553 for each side, and divided by 72 gives 14563 cache
  // entries. Zero counts as 1 MB, and a size above kMaxHashSize gets the counts of kMaxHashSize.
  struct Case {
    std::int32_t megabytes;
    std::uint64_t total, perTable, cache;
  } const cases[] = {
      {1, 13107, 6553, 14563},
      {200, 2621440, 1310720, 2912711},
      {0, 13107, 6553, 14563},
      // 2048 MB and more overflowed 32-bit arithmetic down to no bucket at all.
      {2048, 26843545, 13421772, 29826161},
      {4096, 53687091, 26843545, 59652323},
      {kMaxHashSize, 858993459, 429496729, 954437176},
      {2147483647, 858993459, 429496729, 954437176},
  };
  for (const auto& c : cases) {
    const HashTableSizes s = hashTableSizes(c.megabytes);
    EXPECT_EQ(s.bucketTotal, c.total) << c.megabytes;
    EXPECT_EQ(s.bucketCount, c.perTable) << c.megabytes;
    EXPECT_EQ(s.cacheEntries, c.cache) << c.megabytes;
  }
}

TEST_F(HashTables, SizingSetsTheCountsAndKeepsTablesOfTheSameSize) {
  sizeHashTables(200);
  EXPECT_EQ(hashBucketTotal, 2621440u);
  EXPECT_EQ(hashBucketCount, 1310720u);
  EXPECT_EQ(evalCacheSize, 2912711u);

  sizeHashTables(1);
  storeAt(1, 11, 4);
  // The pointer comparison shows that no new table was made, and the find after it that the entry
  // was not cleared either.
  const HashBucket* table = hashTableRed;
  sizeHashTables(1);
  EXPECT_EQ(hashTableRed, table);
  ASSERT_NE(find(1, 11), nullptr);
  sizeHashTables(0);  // 0 means 1 MB: still the same tables
  EXPECT_EQ(hashBucketTotal, 13107u);
  EXPECT_NE(find(1, 11), nullptr);
}

TEST_F(HashTables, AutomaticSizeFollowsThePhysicalMemory) {
  // The expected sizes are a third of the memory up to 128 MB (128 / 3 = 42), half of it above
  // that (129 / 2 = 64), and at most 200.
  struct Case {
    std::uint64_t bytes;
    std::int32_t megabytes;
  } const cases[] = {{96 * MiB, 32}, {128 * MiB, 42}, {129 * MiB, 64}, {1024 * MiB, 200},
                     {400 * MiB, 200}, {256 * MiB, 128}, {0, 0}};
  for (const auto& c : cases) {
    host.bytes = c.bytes;
    EXPECT_EQ(automaticHashSize(), c.megabytes) << c.bytes;
  }
  host.bytes = 96 * MiB;
  sizeHashTables(kAutomaticHashSize);
  EXPECT_EQ(hashBucketTotal, hashTableSizes(32).bucketTotal);
  host.bytes = 0;  // an unknown size still gives tables
  sizeHashTables(kAutomaticHashSize);
  EXPECT_EQ(hashBucketTotal, 13107u);
}

TEST_F(HashTables, NewTablesAreZeroed) {
  // Dirty the 1 MB tables, then change the size twice: asking for 1 MB straight away would keep
  // them. The new tables must be zero even if the allocator hands back the dirtied memory.
  std::memset(hashTableRed, 0xA5, hashBucketCount * sizeof(HashBucket));
  std::memset(evalCacheBlack, 0xA5, evalCacheSize * sizeof(EvalCacheEntry));
  sizeHashTables(2);
  sizeHashTables(1);
  const auto* bytes = reinterpret_cast<const unsigned char*>(hashTableRed);
  for (std::size_t i = 0; i < hashBucketCount * sizeof(HashBucket); ++i) ASSERT_EQ(bytes[i], 0) << i;
  bytes = reinterpret_cast<const unsigned char*>(evalCacheBlack);
  for (std::size_t i = 0; i < evalCacheSize * sizeof(EvalCacheEntry); ++i) ASSERT_EQ(bytes[i], 0) << i;
}

// Kept at namespace scope so that the plain function below can record the largest block it has
// granted.
std::size_t largestGranted;
void* grantUpTo8MiB(std::size_t n, std::size_t size) {
  if (n * size > 8 * MiB) return nullptr;
  largestGranted = std::max(largestGranted, n * size);
  return std::calloc(n, size);
}

TEST_F(HashTables, MissingMemoryFallsBackToSmallerTables) {
  tableAllocator = grantUpTo8MiB;
  sizeHashTables(2048);
  // 16 MB is the largest size whose tables each fit in 8 MiB.
  EXPECT_EQ(hashBucketTotal, hashTableSizes(16).bucketTotal);
  EXPECT_EQ(evalCacheSize, hashTableSizes(16).cacheEntries);
  EXPECT_LE(largestGranted, 8 * MiB);
  ASSERT_NE(hashTableRed, nullptr);
  ASSERT_NE(evalCacheBlack, nullptr);
  // Clearing, storing and probing on the black side use the reduced counts together with the
  // reduced memory, so a mismatch between the two has a chance to show.
  clearHashTables();
  setPosition(3, Black);
  storeHash(50, 3, 0x00A000B0, -100, 100, 0);
  EXPECT_NE(probeHash(), nullptr);

  // With each request refused there is no smaller size left to fall back to, and the failure comes
  // out as an exception.
  tableAllocator = [](std::size_t, std::size_t) -> void* { return nullptr; };
  EXPECT_THROW(sizeHashTables(64), std::bad_alloc);
}

TEST_F(HashTables, EntriesLiveWithinTwoAgesAndTakeTheCurrentOne) {
  for (int probeAge = 4; probeAge <= 16; ++probeAge) {
    // A hit rewrites the age of the entry, so each probe age starts from a freshly stored one.
    // Stored at age 10, it is found from 8 to 12.
    clearHashTables();
    storeAt(1, 10, 3);
    const HashEntry* e = find(1, static_cast<std::uint16_t>(probeAge));
    EXPECT_EQ(e != nullptr, probeAge >= 8 && probeAge <= 12) << probeAge;
    if (e) {
      EXPECT_EQ(e->age, probeAge);
    }
  }
  // No wrap-around: age 65535 is far from age 1.
  clearHashTables();
  // A 16-bit wrapping difference would be 2 and accept the entry; the plain difference is 65534.
  storeAt(1, 65535, 3);
  EXPECT_EQ(find(1, 1), nullptr);
}

TEST_F(HashTables, BoundsMarkerAndMateDistance) {
  // A score on the edge of the window is already a bound: -100 is an upper and 100 a lower one.
  // Mate scores are stored relative to the node, so the ply is added away from zero: 3199800 at
  // ply 6 becomes 3199806, while 3199745 stays as it is.
  struct Case {
    std::int32_t score;
    int mark;
    std::int32_t ply;
    std::uint8_t flags;
    std::int32_t stored;
  } const cases[] = {
      {-100, 0, 0, kHashUpper, -100},
      {-150, 0, 0, kHashUpper, -150},
      {100, 0, 0, kHashLower, 100},
      {5, 0, 0, kHashExact, 5},
      {5, 1, 0, kHashExact | kHashMarked, 5},
      {3199800, 0, 6, kHashLower, 3199806},
      {-3199800, 0, 6, kHashUpper, -3199806},
      {3199745, 0, 6, kHashLower, 3199745},  // not a mate score
  };
  for (const auto& c : cases) {
    clearHashTables();
    searchPly = c.ply;
    setPosition(2);
    storeHash(c.score, 4, 0x00A000B0, -100, 100, c.mark);
    const HashEntry* e = probeHash();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->flags, c.flags) << c.score;
    EXPECT_EQ(e->score, c.stored) << c.score;
    EXPECT_EQ(e->depth, 4);
    EXPECT_EQ(e->move, 0x00A000B0u);
  }
}

TEST_F(HashTables, NothingIsStoredWhileAbortedOrAtANegativeDepth) {
  searchControl.abortFlag = 1;
  storeAt(1, 11, 3);
  searchControl.abortFlag = 0;
  storeAt(2, 11, -1);
  // Depth is kept in one byte, so 400 must be capped at 255; plain truncation would leave 144.
  storeAt(3, 11, 400);
  EXPECT_EQ(find(1, 11), nullptr);
  EXPECT_EQ(find(2, 11), nullptr);
  ASSERT_NE(find(3, 11), nullptr);
  EXPECT_EQ(find(3, 11)->depth, 255);
}

TEST_F(HashTables, TheSamePositionKeepsItsDeeperResult) {
  storeAt(1, 10, 6, 30);
  storeAt(1, 11, 4, 40);  // shallower: only the age changes
  // Age 13 is within two of the renewed age 11 but three away from the original 10, so this hit
  // proves that the shallower store refreshed the entry.
  const HashEntry* e = find(1, 13);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->score, 30);
  EXPECT_EQ(e->depth, 6);
  storeAt(1, 13, 6, 50);  // as deep: replaces
  EXPECT_EQ(find(1, 13)->score, 50);
  storeAt(1, 13, 0, 60);  // depth 0 always replaces
  EXPECT_EQ(find(1, 13)->score, 60);
  EXPECT_EQ(find(1, 13)->depth, 0);
}

// Fills the bucket with positions 1..4 at the given ages and depths, stores
// position 9 at the current age 11 and depth `depth`, and tells which of the
// four was replaced (1..4), or 0 for none.
int replacedBy(const std::vector<std::pair<std::uint16_t, int>>& entries, int depth,
               std::uint8_t flags = kHashExact) {
  clearHashTables();
  HashBucket& bucket = hashTableRed[12345 % hashBucketCount];
  // The entries are written straight into the bucket, because storeHash would apply the very
  // replacement rules under test. Slots not listed stay empty from the clearing above.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    HashEntry& e = bucket.entries[i];
    setPosition(static_cast<std::uint32_t>(i + 1));
    e.hashLo = positionKey.hashLo;
    e.hashHi = positionKey.hashHi;
    e.age = entries[i].first;
    e.depth = static_cast<std::uint8_t>(entries[i].second);
    e.flags = flags;
  }
  hashAge = 11;
  setPosition(9);
  storeHash(0, depth, 0x00A000B0, -100, 100, 0);
  for (int i = 0; i < kBucketEntries; ++i)
    if (bucket.entries[i].hashLo == positionKey.hashLo && bucket.entries[i].hashHi == positionKey.hashHi)
      return i + 1;
  return 0;
}

TEST_F(HashTables, ReplacementByAgeThenDepth) {
  using E = std::vector<std::pair<std::uint16_t, int>>;
  // An empty entry first.
  EXPECT_EQ(replacedBy(E{{11, 3}, {11, 3}}, 1), 3);
  // Stale entries: the oldest, the shallower of equally old, the first of equals.
  EXPECT_EQ(replacedBy(E{{10, 1}, {8, 6}, {8, 4}, {11, 0}}, 5), 3);
  EXPECT_EQ(replacedBy(E{{10, 1}, {8, 4}, {8, 4}, {11, 0}}, 5), 2);
  // Staleness is the distance from age 11 in either direction: 14 is three away and goes, 12 is
  // only one away.
  EXPECT_EQ(replacedBy(E{{11, 9}, {12, 9}, {14, 2}, {11, 9}}, 1), 3);
  EXPECT_EQ(replacedBy(E{{11, 1}, {9, 9}, {13, 9}, {11, 1}}, 0), 2);  // even when shallower
  // All of the current age: the shallowest that is not deeper than the new one.
  EXPECT_EQ(replacedBy(E{{11, 3}, {11, 5}, {11, 5}, {11, 7}}, 5), 1);
  EXPECT_EQ(replacedBy(E{{11, 3}, {11, 5}, {11, 5}, {11, 7}}, 2), 0);
  EXPECT_EQ(replacedBy(E{{11, 7}, {11, 5}, {11, 5}, {11, 7}}, 5), 0);  // exact entries of equal depth stay
  EXPECT_EQ(replacedBy(E{{11, 7}, {11, 5}, {11, 5}, {11, 7}}, 5, kHashLower), 3);  // bounds go, the later one
  EXPECT_EQ(replacedBy(E{{11, 7}, {11, 5}, {11, 5}, {11, 7}}, 5, kHashExact | kHashMarked), 3);
  // Both entries of depth 4 could go. Among entries of the current age the later one is taken,
  // whereas among equal stale ones it is the first.
  EXPECT_EQ(replacedBy(E{{11, 7}, {11, 4}, {11, 6}, {11, 4}}, 8), 4);
}

TEST_F(HashTables, TheSidesKeepApart) {
  // One key is stored for both sides with opposite scores; in a shared table one side would answer
  // for the other or overwrite it.
  setPosition(5, Red);
  storeHash(70, 3, 0x00A000B0, -100, 100, 0);
  setPosition(5, Black);
  EXPECT_EQ(probeHash(), nullptr);
  storeHash(-70, 3, 0x00A000B0, -100, 100, 0);
  EXPECT_EQ(probeHash()->score, -70);
  setPosition(5, Red);
  EXPECT_EQ(probeHash()->score, 70);
}

TEST_F(HashTables, EvaluationCacheByKeyAndSide) {
  ScoreRecord r{};
  r.total = 123;
  r.redThreatMove = 0x00A000B0;
  setPosition(1, Red, 777);
  EXPECT_EQ(probeEvalCache(), nullptr);
  storeEvalCache(r);
  ASSERT_NE(probeEvalCache(), nullptr);
  EXPECT_EQ(std::memcmp(probeEvalCache(), &r, sizeof r), 0);
  setPosition(1, Black, 777);
  EXPECT_EQ(probeEvalCache(), nullptr);
  // Adding evalCacheSize leaves the remainder by the table size unchanged, so the slot is the same
  // and the miss has to come from comparing keys.
  setPosition(2, Red, 777 + evalCacheSize);  // same slot, another position
  EXPECT_EQ(probeEvalCache(), nullptr);
  r.total = 456;
  storeEvalCache(r);  // always overwrites
  EXPECT_EQ(probeEvalCache()->total, 456);
  setPosition(1, Red, 777);
  EXPECT_EQ(probeEvalCache(), nullptr);
  clearHashTables();
  // Position 2 was the last one stored, so its miss shows that clearing empties the evaluation
  // cache too.
  setPosition(2, Red, 777 + evalCacheSize);
  EXPECT_EQ(probeEvalCache(), nullptr);
}

}  // namespace
}  // namespace cc
