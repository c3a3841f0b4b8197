/*
 * Forwards the programs' set-up calls to the evaluation, search and records code, so that callers
 * include none of those headers. The tables and settings live in globals over there; the one state
 * kept here is the flag guarding the position keys.
 */
#include "cc_engine/game/engine_resources.h"

#include <mutex>

#include "cc_engine/evaluation/current_evaluation_options.h"
#include "cc_engine/evaluation/evaluation_options.h"
#include "cc_engine/evaluation/evaluation_setup.h"
#include "cc_engine/evaluation/full_evaluation.h"
#include "cc_engine/position/keys/zobrist.h"
#include "cc_engine/records/binary_games/binary_game.h"
#include "cc_engine/search/engine_random.h"
#include "cc_engine/search/hash_memory.h"
#include "cc_engine/search/learning_files.h"
#include "cc_engine/search/learning_table.h"
#include "cc_engine/search/opening_book.h"

namespace cc {

void fillPositionKeys() {
  // Threads that arrive together wait here until the one filling has finished; a filling that
  // throws leaves the flag unset, so the next call tries again.
  static std::once_flag filled;
  std::call_once(filled, initZobrist);
}

void seedEngineChance(std::uint32_t seed) { seedEngineRandom(seed); }

void chooseEvaluator() { selectEvaluator(); }

void clearEvaluationCaches() { clearEvalCaches(); }

std::int32_t evaluatePositionInFull(ScoreRecord& record) {
  initEvaluation();
  return evaluateFull(record);
}

void sizeHashTablesTo(std::int32_t megabytes) { sizeHashTables(megabytes); }

bool replaceHashTablesBy(std::int32_t megabytes) { return replaceHashTables(megabytes); }

void sizeLearningTableTo(std::int32_t megabytes) { allocLearningTable(megabytes); }

bool replaceLearningTableBy(std::int32_t megabytes) { return replaceLearningTable(megabytes); }

// learningTableSize counts records, not bytes, hence the conversion.
std::int32_t learningTableMegabytes() { return learningMegabytes(learningTableSize); }

// Only stores the paths: no file is read until a load call. The data folder goes to three holders,
// which must agree; engineDataFolder() reads back gameDataFolder.
void setEngineFolders(const std::filesystem::path& dataFolder, const std::filesystem::path& startFolder) {
  openingBooks.bookFolder = dataFolder;
  learningSettings.learningFolder = dataFolder;
  gameDataFolder = dataFolder;
  evaluationOptions.startFolder = startFolder;
}

void loadLearningFiles() { loadLearning(); }

void removeLearningFiles() { deleteLearningFiles(); }

void loadOpeningBooks() { loadBooks(); }

}  // namespace cc
