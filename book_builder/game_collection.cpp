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
#include "cc_engine/game/engine_commands.h"
#include "cc_engine/game/game_view.h"
#include "cc_engine/game/position_scoring.h"
#include "platform/folder_scan.h"

namespace bb {

namespace {

// No full reset: the score check clears the tables it uses itself, and a
// reset of the hash tables for every file would cost more than the file.
int openAtItsEnd(const cc::FileGames& games, int game) {
  return games.open(game, false) == cc::OpenGameLoaded ? 0 : 1;
}

// Set while the score check searches, so that Stop also ends the search.
bool searching = false;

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
  const bool checkedToMove = cc::gameView().position.sideToMove == static_cast<std::uint32_t>(category.side);
  std::int32_t score = 0;
  auto worse = [&] {
    return checkedToMove ? score < -kSuspiciousMargin : score > kSuspiciousMargin;
  };
  bool stopped = false;
  {
    cc::PositionScoring scoring;
    searching = true;
    if (stopRequested) cc::stopSearch();
    score = scoring.deepenTo(4);
    if (worse()) score = scoring.deepenTo(7);
    if (worse()) score = scoring.deepenTo(11);
    stopped = scoring.stopped();
    searching = false;
  }

  if (!stopped && worse())
    logLine(formatText("WARNING : Suspicious eval score for %s = %d=> %s",
                       category.side == cc::Red ? "Red" : "Black", score, path.string().c_str()));
}

namespace {

void processGame(const std::filesystem::path& path, const cc::FileGames& games, int game,
                 const BookCategory& category) {
  if (gameLoader(games, game) != 0) {
    ++nbBadGames;
    return;
  }
  // The final position's key, as the game was loaded.
  const cc::PositionKey k = cc::gameView().position.key;
  // Every game loaded is checked, a copy of one met before too: its warning
  // names this file, which the user may want to look at as well.
  if (checkScore) checkGameScore(path, category);
  if (cc::gameView().length <= 0) logLine(formatText("WARNING : No move in file => %s", path.string().c_str()));

  if (isGameAlreadyLoaded(k.hashLo, k.hashHi, k.lockLo, k.lockHi)) {
    ++nbGamesAlreadyLoaded;
    return;
  }
  addGameMoves(category.weight, category.side, bookDepth);
}

}  // namespace

void processGameFile(const std::filesystem::path& path, const BookCategory& category) {
  if (stopRequested) return;
  ++nbFilesDone;
  if (buildHooks.setStatus)
    buildHooks.setStatus(formatText("\nFile %d : %s  nbTomesmithEntries=%d\n", nbFilesDone,
                                    path.string().c_str(), nbTomesmithEntries));
  if (buildHooks.setCounter) buildHooks.setCounter(formatText("%d/%d", nbFilesDone, nbFilesTotal));
  if (buildHooks.setProgress) buildHooks.setProgress(nbFilesDone, nbFilesTotal);

  const cc::FileGames games(path);
  for (int game = 0; game < games.count() && !stopRequested; ++game) processGame(path, games, game, category);
}

}  // namespace bb
