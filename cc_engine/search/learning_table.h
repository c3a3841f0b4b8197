// Positions where the engine's score dropped sharply, with the opponent's move
// that did it and the score it led to. The table is what the search consults;
// the learning files carry the records from one run to the next.
#pragma once

#include <cstdint>
#include <filesystem>

#include "cc_engine/position/types.h"
#include "cc_engine/position/keys/position_key.h"
#include "cc_engine/search/learning_record.h"

namespace cc {

extern LearningRecord* learningTable;  // all zero where nothing was learned
extern std::uint64_t learningTableSize;

// Settings the program hands over: "Use learning" lets the search consult the
// table, "Learn Moves" lets the think driver learn; and the per-user data
// folder the learning files live in, as an absolute path.
struct LearningSettings {
  std::uint32_t useLearning = 0;
  std::uint32_t learningEnabled = 0;
  std::filesystem::path learningFolder;
};
extern LearningSettings learningSettings;

// A negative or zero size gives the default 131072 records, else
// megabytes * 2^20 / 28 + 1. The old records are dropped; the new table is
// zeroed. When the memory is not there the table falls back to half as many
// records, and so on.
void allocLearningTable(std::int32_t megabytes);

// Records of a table of `megabytes`, as allocLearningTable counts them.
std::uint64_t learningRecordsFor(std::int32_t megabytes);
// A table's size in whole megabytes, 1..kMaxLearningTableSize.
std::int32_t learningMegabytes(std::uint64_t records);

// As allocLearningTable, without the fallback: the new, empty table is taken
// before the old one goes, so that when the memory is not there the old table
// stays, lessons and all, and false comes back.
bool replaceLearningTable(std::int32_t megabytes);

// The record of the working position, or null: all four key words and the
// side to move must match.
const LearningRecord* probeLearning();

// Learns `move` in the working position and in its left-right mirror, at
// depth - 1, unless the score is a comfortable win that barely improved.
void learnPosition(std::int32_t depth, Move move, Side side, std::int32_t score,
                   std::int32_t oldScore);

// Puts one record into the table and appends it to the learning file chosen
// by how far the score moved, unless the table already holds that position for
// that side from a deeper search, or at the same depth with the same score.
void storeLearning(std::uint64_t hash, std::uint64_t lock, Move move, std::int32_t score,
                   std::int32_t depth, Side side, std::int32_t oldScore);

// Which learning file (0..2) a score change goes to.
int learningFileFor(std::int32_t score, std::int32_t oldScore);

}  // namespace cc
