#include "book_builder/game_collection.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "book_builder/book_table.h"
#include "book_builder/book_writer.h"
#include "book_builder/build_counters.h"
#include "book_builder/build_hooks.h"
#include "book_builder/game_keys.h"
#include "book_builder/game_moves.h"
#include "cc_engine/evaluation/evaluation_setup.h"
#include "cc_engine/game/engine_commands.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/records/open_game_file.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/hash_memory.h"
#include "cc_engine/search/root_search.h"
#include "platform/folder_scan.h"

namespace bb {

namespace {

// No full reset: the score check clears the tables it uses itself, and a
// reset of the hash tables for every file would cost more than the file.
int openAtItsEnd(const std::filesystem::path& path) {
  return cc::openGameFile(path, 0) == cc::OpenGameLoaded ? 0 : 1;
}

// Set while the score check searches, so that Stop also ends the search.
bool searching = false;

// The search writes its plies behind the game's current ply; a game saved
// part-way keeps the rest of its moves there.
cc::PlyRecord savedPlies[cc::kSearchPlies + cc::kExchangePlies];

// A score this far against the checked side makes the verdict suspicious.
constexpr std::int32_t kSuspiciousMargin = 300;

}  // namespace

std::int32_t bookDepth = 100;
std::uint32_t checkScore = 0;
GameLoader gameLoader = openAtItsEnd;

void requestStop() {
  stopRequested = 1;
  if (searching) cc::stopSearch();
}

std::int32_t countFiles(const std::filesystem::path& folder) {
  std::int32_t n = 0;
  zm::scanFolderForFiles(folder, "*.*", true, [&n](const std::filesystem::path&) {
    if (n < INT32_MAX) ++n;
  });
  return n;
}

void processFolder(const std::filesystem::path& folder, const BookCategory& category) {
  // After a stop the rest of the walk only passes over the names.
  zm::scanFolderForFiles(folder, "*.*", true, [&category](const std::filesystem::path& file) {
    processGameFile(file, category);
  });
}

void checkGameScore(const std::filesystem::path& path, const BookCategory& category) {
  // The records past the game must hold the deepest search and its exchanges.
  if (cc::gamePly < 0 || cc::gamePly + std::ssize(savedPlies) > cc::kPlyRecordCapacity) return;
  std::copy_n(cc::gameRecord + cc::gamePly, std::size(savedPlies), savedPlies);
  const std::int32_t savedLength = cc::gameLength;
  const std::uint32_t savedMoveTimeLimit = cc::moveTimeLimit;

  cc::initEvaluation();
  cc::clearHashTables();
  cc::prepareSearch(0);
  // Only Stop ends these searches, never a clock.
  cc::setMoveTimeLimit(UINT32_MAX);
  searching = true;
  if (stopRequested) cc::stopSearch();

  const bool checkedToMove = cc::sideToMove == static_cast<std::uint32_t>(category.side);
  std::int32_t score = 0;
  auto worse = [&] {
    return checkedToMove ? score < -kSuspiciousMargin : score > kSuspiciousMargin;
  };
  auto searchTo = [&](std::int32_t first, std::int32_t last) {
    for (std::int32_t d = first; d <= last && !cc::searchControl.abortFlag; ++d) score = cc::searchIteration(d);
  };
  searchTo(1, 4);
  if (worse()) searchTo(5, 7);
  if (worse()) searchTo(8, 11);
  const bool stopped = cc::searchControl.abortFlag != 0;
  searching = false;
  cc::clearStop();

  std::copy_n(savedPlies, std::size(savedPlies), cc::gameRecord + cc::gamePly);
  cc::restoreGameAfterSearch(savedLength);
  cc::setMoveTimeLimit(savedMoveTimeLimit);

  if (!stopped && worse())
    logLine(formatText("WARNING : Suspicious eval score for %s = %d=> %s",
                       category.side == cc::Red ? "Red" : "Black", score, path.string().c_str()));
}

void processGameFile(const std::filesystem::path& path, const BookCategory& category) {
  if (stopRequested) return;
  ++nbFilesDone;
  if (buildHooks.setStatus)
    buildHooks.setStatus(formatText("\nFile %d : %s  nbTomesmithEntries=%d\n", nbFilesDone,
                                    path.string().c_str(), nbTomesmithEntries));
  if (buildHooks.setCounter) buildHooks.setCounter(formatText("%d/%d", nbFilesDone, nbFilesTotal));
  if (buildHooks.setProgress) buildHooks.setProgress(nbFilesDone, nbFilesTotal);

  if (gameLoader(path) != 0) {
    ++nbBadGames;
    return;
  }
  if (cc::gameLength <= 0) logLine(formatText("WARNING : No move in file => %s", path.string().c_str()));

  // Before the score check: a game met before costs no search.
  const cc::PositionKey& k = cc::positionKey;
  if (isGameAlreadyLoaded(k.hashLo, k.hashHi, k.lockLo, k.lockHi)) {
    ++nbGamesAlreadyLoaded;
    return;
  }
  if (checkScore) checkGameScore(path, category);
  addGameMoves(category.weight, category.side, bookDepth);
}

}  // namespace bb
