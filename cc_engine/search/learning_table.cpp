/*
 * Holds what was learned about positions in a hash table of one record per slot, and passes new
 * records on to the learning files. learnPosition filters results and stores the rest under the
 * working position's key and its mirror's; storeLearning updates the slot and appends the record
 * to a file chosen by the score change. Slots are taken modulo learningTableSize, so pointer and
 * size must change together. The first store allocates a missing table, while probeLearning just
 * finds nothing.
 */
#include "cc_engine/search/learning_table.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <new>

#include "cc_engine/position/board.h"
#include "cc_engine/position/fixed_tables.h"
#include "cc_engine/position/computed_keys.h"
#include "cc_engine/search/hash_memory.h"
#include "cc_engine/search/learning_files.h"

namespace cc {

LearningRecord* learningTable = nullptr;
std::uint64_t learningTableSize = 0;
LearningSettings learningSettings;

namespace {

// A score beyond this that improved by less than kLearnMinGain is no lesson.
constexpr std::int32_t kLearnWinningScore = 2500;
constexpr std::int32_t kLearnMinGain = 200;

LearningRecord& slotOf(std::uint64_t hash) { return learningTable[hash % learningTableSize]; }

void ensureTable() {
  if (!learningTable) allocLearningTable(-1);
}

}  // namespace

std::uint64_t learningRecordsFor(std::int32_t megabytes) {
  if (megabytes <= 0) return kDefaultLearningTableSize;
  // The added record makes learningMegabytes give the same size back: 1 MB is 37449 whole records,
  // and 37450 take 1048600 bytes, just over the megabyte.
  return static_cast<std::uint64_t>(std::min(megabytes, kMaxLearningTableSize)) * (1u << 20) /
             sizeof(LearningRecord) +
         1;
}

std::int32_t learningMegabytes(std::uint64_t records) {
  // Counted in 64 bits: a table of millions of records overflows 32.
  const std::uint64_t megabytes = records * sizeof(LearningRecord) >> 20;
  return static_cast<std::int32_t>(
      std::clamp<std::uint64_t>(megabytes, 1, static_cast<std::uint64_t>(kMaxLearningTableSize)));
}

bool replaceLearningTable(std::int32_t megabytes) {
  const std::uint64_t records = learningRecordsFor(megabytes);
  auto* table = static_cast<LearningRecord*>(tableAllocator(static_cast<std::size_t>(records), sizeof(LearningRecord)));
  if (!table) return false;
  // The old table goes only once the new one is there, so a failure leaves it usable. Its records
  // are not copied over.
  releaseTable(learningTable);
  learningTable = table;
  learningTableSize = records;
  return true;
}

void allocLearningTable(std::int32_t megabytes) {
  std::uint64_t records = learningRecordsFor(megabytes);
  // Freed before allocating, so the two tables never need memory at once; the old records are
  // lost.
  releaseTable(learningTable);
  learningTable = nullptr;
  learningTableSize = 0;
  for (;;) {
    learningTable = static_cast<LearningRecord*>(tableAllocator(static_cast<std::size_t>(records), sizeof(LearningRecord)));
    if (learningTable) break;
    if (records == 1) throw std::bad_alloc();
    records /= 2;  // settle for fewer records rather than none
  }
  learningTableSize = records;
}

const LearningRecord* probeLearning() {
  if (!learningTable) return nullptr;
  const LearningRecord& r = slotOf(positionKey.hash());
  if (r.hashLo == positionKey.hashLo && r.hashHi == positionKey.hashHi && r.lockLo == positionKey.lockLo &&
      r.lockHi == positionKey.lockHi && r.side == sideToMove)
    return &r;
  return nullptr;
}

int learningFileFor(std::int32_t score, std::int32_t oldScore) {
  // Taken in 64 bits, where the difference of two extreme scores fits: 50 after -60 is a change of
  // 110, file index 1.
  const std::int64_t change = std::abs(std::int64_t{oldScore} - score);
  return change < 100 ? 0 : change < 300 ? 1 : 2;
}

void learnPosition(std::int32_t depth, Move move, Side side, std::int32_t score, std::int32_t oldScore) {
  // 2600 after 2450 gains 150 and is dropped; 2600 after 2300 gains 300 and is learned.
  if (score > kLearnWinningScore && std::int64_t{score} - oldScore < kLearnMinGain) return;
  // Both the position and its mirror are stored one ply shallower than the
  // depth the caller names.
  const std::int32_t learnedDepth = depth - 1;
  storeLearning(positionKey.hash(), positionKey.lock(), move, score, learnedDepth, side, oldScore);
  std::uint64_t hash, lock;
  computeMirroredKey(hash, lock);
  storeLearning(hash, lock, mirrorMove(move), score, learnedDepth, side, oldScore);
}

void storeLearning(std::uint64_t hash, std::uint64_t lock, Move move, std::int32_t score,
                   std::int32_t depth, Side side, std::int32_t oldScore) {
  ensureTable();
  LearningRecord record{};
  record.hashLo = static_cast<std::uint32_t>(hash);
  record.hashHi = static_cast<std::uint32_t>(hash >> 32);
  record.lockLo = static_cast<std::uint32_t>(lock);
  record.lockHi = static_cast<std::uint32_t>(lock >> 32);
  record.move = move;
  record.score = score;
  record.depth = static_cast<std::int16_t>(
      std::clamp<std::int32_t>(depth, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
  record.side = static_cast<std::uint8_t>(side);

  LearningRecord& slot = slotOf(hash);
  // For the same hash and side a deeper record stays, as does one of equal depth and score, and
  // nothing is appended. Another position in the slot is overwritten whatever its depth.
  if (slot.hashLo == record.hashLo && slot.hashHi == record.hashHi && slot.side == record.side &&
      (slot.depth > record.depth || (slot.depth == record.depth && slot.score == record.score)))
    return;
  slot = record;
  // The slot is already updated, so a failed write loses the record only on disk.
  appendLearningRecord(learningFileFor(score, oldScore), record);
}

}  // namespace cc
