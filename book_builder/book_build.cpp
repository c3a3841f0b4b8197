/*
 * Runs one book build from start to finish within a single call: settle the overwrite question,
 * empty the tables, prepare the engine, count the files, read them folder by folder, save and sum
 * up. Counters, tables and the stop request are globals, so two builds must not overlap. The
 * tables have to be empty before the first folder is read, and the save must come before the
 * summary, which prints how many positions it wrote.
 */
#include "book_builder/book_build.h"

#include <chrono>

#include "book_builder/book_table.h"
#include "book_builder/book_writer.h"
#include "book_builder/build_counters.h"
#include "book_builder/build_hooks.h"
#include "book_builder/game_collection.h"
#include "book_builder/game_keys.h"
#include "cc_engine/game/engine_options.h"
#include "cc_engine/game/engine_resources.h"

namespace bb {

namespace {

std::uint32_t ticks() {
  if (buildHooks.tickCount) return buildHooks.tickCount();
  using namespace std::chrono;
  // The 32-bit value may wrap round; the unsigned subtraction in runBookBuild still gives the
  // right duration for builds under 2^32 ms, about 49 days.
  return static_cast<std::uint32_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

bool isRegularFile(const std::filesystem::path& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

}  // namespace

std::filesystem::path bookPath(const BuildRequest& request) {
  // When workFile is an absolute path, operator/ drops workDir and returns workFile alone.
  return request.workDir / request.workFile;
}

void setUpEngineForBuild() {
  cc::sizeHashTablesTo(1);
  cc::fillPositionKeys();
  cc::sizeLearningTableTo(1);
  cc::EngineOptions options = cc::engineOptions();
  options.useLearning = false;
  options.learnMoves = false;
  options.selectiveSearch = true;
  options.evalLevel = 5;
  options.libraryDepth = 16;
  options.useLibrary = false;
  options.ponder = false;
  cc::setEngineOptions(options);
  cc::chooseEvaluator();
}

BuildOutcome runBookBuild(const BuildRequest& request) {
  const std::uint32_t start = ticks();
  // Taken once: editing the fields during the build changes nothing.
  const std::filesystem::path book = bookPath(request);
  if (isRegularFile(book) && buildHooks.confirmOverwrite && !buildHooks.confirmOverwrite(book))
    return BuildOutcome::Declined;

  clearBookTables();
  setUpEngineForBuild();
  if (buildHooks.setCounter) buildHooks.setCounter("0");
  if (buildHooks.clearLog) buildHooks.clearLog();
  bookDepth = request.bookDepth;
  logLine(formatText("Book depth = %d", bookDepth));

  nbFilesTotal = 0;
  for (const BookCategory& c : kCategories) {
    const std::int32_t n = countFiles(request.workDir / c.folder);
    // The test subtracts instead of adding, so the sum is formed only when it does not pass
    // INT32_MAX.
    nbFilesTotal = n > INT32_MAX - nbFilesTotal ? INT32_MAX : nbFilesTotal + n;
  }
  checkScore = request.checkScore ? 1 : 0;
  // A stop asked for while no build ran would otherwise make addBookMove drop every move.
  stopRequested = 0;
  nbFilesDone = nbNewGames = nbGamesAlreadyLoaded = nbBadGames = 0;

  if (nbFilesTotal == 0) {
    if (buildHooks.setStatus) buildHooks.setStatus("No files");
  } else {
    for (const BookCategory& c : kCategories) processFolder(request.workDir / c.folder, c);
  }

  // Taken before the save: a stop that arrives later cuts no reading short, so the outcome stays
  // Written.
  const bool stopped = stopRequested != 0;
  if (stopped) logLine("***** Build stopped: the book holds only the games read until then");
  const bool saved = saveBook(book);
  // What was read is summed up whether or not the book could be written.
  logSummary(ticks() - start);
  if (!saved) return BuildOutcome::Failed;
  return stopped ? BuildOutcome::Stopped : BuildOutcome::Written;
}

}  // namespace bb
