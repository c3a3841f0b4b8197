// The engine's tables and files as the programs set them up at start and
// change them from the settings: keys, chance, evaluator, hash, learning, books.
#pragma once

#include <cstdint>
#include <filesystem>

#include "cc_engine/position/score_record.h"

namespace cc {

// ---- start-up ----------------------------------------------------------------

// The position keys, filled once a process: a second filling would draw new
// keys, and every key the hash tables and the learning files hold would be
// lost.
void fillPositionKeys();
// The engine's chance restarts from `seed`.
void seedEngineChance(std::uint32_t seed);

// ---- the evaluation ----------------------------------------------------------

// The evaluator of the options' game-knowledge level.
void chooseEvaluator();
// The evaluation caches emptied: their scores were made with piece values
// that no longer hold.
void clearEvaluationCaches();
// The full evaluation of the working position after the search's set-up,
// from the side to move's view, with its terms in `record`.
std::int32_t evaluatePositionInFull(ScoreRecord& record);

// ---- the hash tables and the learning table ----------------------------------

// The tables sized to `megabytes` (a negative size asks for the automatic
// one), falling back to half as much, and so on, when the memory is not
// there; sizing to the current size keeps them and their contents.
void sizeHashTablesTo(std::int32_t megabytes);
// Empty tables of `megabytes` in place of the current ones; false, with the
// old tables kept, when the memory is not there.
bool replaceHashTablesBy(std::int32_t megabytes);
// An empty learning table of `megabytes` (0 or less: the default), falling
// back to half as many records when the memory is not there.
void sizeLearningTableTo(std::int32_t megabytes);
// An empty learning table of `megabytes` in place of the current one; false,
// with the old table and its lessons kept, when the memory is not there.
bool replaceLearningTableBy(std::int32_t megabytes);
// The learning table's size in whole megabytes.
std::int32_t learningTableMegabytes();

// ---- files -------------------------------------------------------------------

// The folder of the engine's data files (books, learning, the autosave and
// the game database's defaults) and the folder the program started in.
void setEngineFolders(const std::filesystem::path& dataFolder,
                      const std::filesystem::path& startFolder);
// The learning table emptied and filled from the three learning files.
void loadLearningFiles();
// The learning files, current and old, deleted; the table keeps its lessons.
void removeLearningFiles();
// The opening books the options name indexed afresh; the old indexes are let
// go first.
void loadOpeningBooks();

}  // namespace cc
