/*
 * Measures how fast an opening book is built from generated games. It writes N random legal games
 * into the category folders of a fresh temporary folder, then points the book builder at that
 * folder and times it. Games are made in the engine's shared current game, so each one has to be
 * played and written before the next begins. Randomness comes from one fixed seed, which gives the
 * same corpus for the same N. The folder is removed once the build returns, and the figures come
 * from the builder's own counters.
 */
#include "bench/book_bench.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "bench/processor_clock.h"
#include "book_builder/book_build.h"
#include "book_builder/book_table.h"
#include "book_builder/build_counters.h"
#include "book_builder/build_hooks.h"
#include "book_builder/game_collection.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/move_generation.h"
#include "cc_engine/position/move_picker.h"
#include "cc_engine/records/binary_games/binary_game.h"
#include "cc_engine/records/game_info/game_header.h"
#include "cc_engine/records/game_walk/game_walk.h"
#include "cc_engine/records/game_walk/new_game.h"
#include "cc_engine/search/hash_memory.h"
#include "platform/replace_file.h"

namespace cc::bench {

namespace {

namespace fs = std::filesystem;

constexpr int kDefaultGames = 10000;
// The largest index is then 999999, which still fits the six digits of the file names.
constexpr int kMaxGames = 1000000;
// Games share their first moves as a real collection does: early on only the
// first few generated moves are played.
constexpr int kOpeningPlies = 10;
// Each ply has at most three outcomes even when moves are refused, so the opening can take at most
// 3^10 = 59049 courses.
constexpr int kOpeningChoices = 3;

struct Random {
  std::uint32_t state;
  // Returns 0 to n - 1; n must not be 0. The state wraps at 32 bits, and the low 8 bits are
  // dropped because they repeat with short periods in such a generator. From 12345 the state
  // becomes 87628868, shifted 342300, so next(80) gives 60.
  std::uint32_t next(std::uint32_t n) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % n;
  }
};

// The current game becomes a random legal game of about `plies` moves.
void playRandomGame(Random& random, int plies) {
  newGame(0);
  for (int ply = 0; ply < plies; ++ply) {
    generateAllMoves();
    const MovePicker& list = movePicker[searchPly];
    // An empty list would make both remainders below divide by zero.
    if (list.moveCount <= 0) return;
    const int first = static_cast<int>(random.next(
        static_cast<std::uint32_t>(ply < kOpeningPlies ? std::min(kOpeningChoices, list.moveCount)
                                                       : list.moveCount)));
    // makeMove refuses moves that leave the king in check: try the next ones.
    bool played = false;
    // Starts at the drawn move and wraps round, so each move is tried at most once: with first 2
    // of 5 the order is 2, 3, 4, 0, 1.
    for (int k = 0; k < list.moveCount && !played; ++k) {
      gameRecord[gamePly].move = list.moves[(first + k) % list.moveCount].move;
      gameLength = gamePly + 1;
      played = replayMove() != 0;
    }
    // No move was accepted: cut off the refused one still recorded at gamePly.
    if (!played) {
      gameLength = gamePly;
      return;
    }
  }
}

int usage() {
  std::fprintf(stderr, "usage: zm-bench book [--games N]\n");
  return 2;
}

}  // namespace

// Returns 0 when the book was written, 1 when the folder, corpus or build failed, and 2 for a bad
// command line.
int benchBook(int argc, char** argv) {
  int games = kDefaultGames;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--games") == 0 && i + 1 < argc) {
      char* end = nullptr;
      const long n = std::strtol(argv[++i], &end, 10);
      // Trailing characters are refused. An empty text reads as 0 and an overflowing one as the
      // largest long, so the range test catches both.
      if (*end != '\0' || n < 1 || n > kMaxGames) return usage();
      games = static_cast<int>(n);
    } else {
      return usage();
    }
  }

  // mkdtemp replaces the six X in place, so the folder name may be taken from pattern only after
  // the call.
  std::string pattern = (fs::temp_directory_path() / "zm-bench-book-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    std::fprintf(stderr, "book: no temporary folder\n");
    return 1;
  }
  const fs::path folder = pattern;

  // Writing the corpus is not timed: only the build is.
  sizeHashTables(1);
  Random random{12345};
  const ProcessorClock writeClock;
  for (const bb::BookCategory& c : bb::kCategories) fs::create_directories(folder / c.folder);
  for (int g = 0; g < games; ++g) {
    // Deals the games out in turn: with 10 games the first two folders get two each and the other
    // six get one.
    const bb::BookCategory& c = bb::kCategories[g % 8];
    playRandomGame(random, 40 + static_cast<int>(random.next(80)));
    char name[32];
    std::snprintf(name, sizeof name, "game%06d.egf", g);
    if (writeBinaryGame(folder / c.folder / name, defaultGameHeader, 7) != 0) {
      std::fprintf(stderr, "book: cannot write the corpus in %s (%s)\n", folder.c_str(),
                   zm::platform::lastReplaceError().c_str());
      return 1;
    }
  }
  std::printf("corpus: %d games written in %.0f ms\n", games, writeClock.milliseconds());

  bb::buildHooks = {};
  bb::BuildRequest request;
  request.workDir = folder;
  request.workFile = "BENCHBOOK";
  const ProcessorClock clock;
  const bb::BuildOutcome outcome = bb::runBookBuild(request);
  const double ms = clock.milliseconds();

  // Runs after the time is taken and before the outcome is checked, so it costs no measured time
  // and happens for a failed build too. A failure to delete does not change the result.
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  if (outcome != bb::BuildOutcome::Written) {
    std::fprintf(stderr, "book: the build did not complete\n");
    return 1;
  }
  const double rate = ms > 0 ? bb::nbFilesDone * 1000.0 / ms : 0;
  std::printf("book games %d new %d positions %d ms %.0f games/sec %.0f\n", bb::nbFilesDone,
              bb::nbNewGames, bb::nbPositionsWritten, ms, rate);
  return 0;
}

}  // namespace cc::bench
