/*
 * Searches one given position or a fixed list and reports nodes, processor time and speed. Each
 * position is read, checked and given fresh evaluation tables and empty hash tables before its
 * clock starts, so no search profits from the one before. The search leaves its results in shared
 * engine state, which is read right after it returns. The node total over all positions also
 * serves as the signature, showing whether a change altered the search.
 */
#include "bench/search_bench.h"

#include <ctime>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cc_engine/evaluation/evaluation_setup.h"
#include "cc_engine/evaluation/evaluator.h"
#include "cc_engine/evaluation/full_evaluation.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/fixed_tables.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/position/tables/piece_square_table.h"
#include "cc_engine/records/fen/fen.h"
#include "cc_engine/records/fen/fen_read.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/hash_memory.h"
#include "cc_engine/search/learning_table.h"
#include "cc_engine/search/library_probes.h"
#include "cc_engine/search/principal_variation.h"
#include "cc_engine/search/root_search.h"

namespace cc::bench {

namespace {

// The list is part of the benchmark's meaning: changing it changes the
// signature, and old and new figures can no longer be compared.
const char* const kPositions[] = {
    // openings
    "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR w",
    "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RHEAKAEHR b",
    "rheakae1r/9/1c4hc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RHEAKAEHR w",
    "r1eakaehr/9/1ch4c1/p1p1p1p1p/9/9/P1P1P1P1P/1C4HC1/9/RHEAKAE1R w",
    "rheakaehr/9/1c5c1/p1p1p1p1p/9/2P6/P3P1P1P/1C5C1/9/RHEAKAEHR b",
    "r1eakaer1/9/1ch3hc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C1H2/9/RHEAKAE1R w",
    // middlegames
    "r1eakae2/9/1ch3hc1/p1p1p3p/6p2/2P6/P3P1P1P/1C2C1H2/9/RHEAKAE1R w",
    "2eakae2/4r4/1ch3hc1/p1p1p3p/6p2/2P3P2/P3P3P/1CH1C1H2/9/R1EAKAE1R b",
    "r2akae2/4h4/2c1e1hc1/p1p1p3p/6p2/2P3P2/P3P3P/1CH1C1H2/9/R1EAKAE1R w",
    "3akae2/9/2h1e1h2/p3p1p1p/2p6/6P2/P3P3P/2H3H2/4A4/2EAK1E2 w",
    "2eak4/4a4/4e1h2/p1h3p1p/2p1c4/6P2/P1C1P3P/4E1H2/4A4/3AK1E2 b",
    "r3ka3/4a4/4e4/p3C3p/2p3p2/9/P5c1P/4E4/4A4/2EAK4 w",
    "2eakae2/9/9/p3p3p/2h3c2/9/P3P3P/2H1C4/9/2EAKAE2 w",
    "r1eakaer1/9/1ch3hc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C1H2/9/RHEAKAE1R b",
    // endgames
    "3aka3/9/9/9/9/9/9/9/9/3K1R3 w",
    "4k4/4a4/3P5/9/5H3/9/9/9/9/4K4 w",
    "3k5/9/4h4/9/9/9/9/9/4R4/5K3 w",
    "4k4/9/9/4P4/9/9/9/9/9/3K5 w",
    "3aka3/9/4P4/9/9/9/9/9/9/3RK4 w",
    "3aka3/9/9/9/3H1H3/9/9/9/9/3K5 w",
    "3k5/9/9/9/2p3p2/2P3P2/9/9/9/4K4 w",
    "4k4/4a4/3a5/9/9/9/9/4c4/9/R3K4 w",
    // in check
    "2eak4/9/4e4/9/2P3P2/9/9/4C4/9/3K5 b",
    "3ak4/4a4/9/9/9/2r6/9/4C4/4R4/3K5 b",
    "3k5/9/9/9/9/9/9/9/4A4/3RK4 b",
    "rheakae1r/9/1c1H2hc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/R1EAKAEHR b",
    "rheakaehr/9/1c5c1/p1p3p1p/9/9/P1P1P1P1P/1C2C4/9/RHEAKAEHR b",
    // near mate
    "3k5/R8/9/9/9/9/9/9/9/1R2K4 w",
    "3k5/9/9/9/9/9/9/9/9/R3K3R w",
    "4k4/9/9/9/9/9/9/5h3/4r4/3K5 b",
    "3ak4/9/9/9/9/9/9/9/9/RR1K5 w",
};

constexpr int kDefaultDepth = 8;
// The table size affects which entries survive and so how many nodes are searched: changing it can
// change the signature.
constexpr std::int32_t kHashMegabytes = 16;

// nodeCount holds only the part since the last wrap: 2 wraps and a count of 5 make 2 * kNodeWrap +
// 5. The wrap count is widened first so that the product is computed in 64 bits.
std::uint64_t totalNodes() { return std::uint64_t{nodeWrapCount} * kNodeWrap + nodeCount; }

struct Options {
  const char* fen = nullptr;
  long depth = kDefaultDepth;
  // 0 means a fixed depth search. Any positive value selects timed search and makes depth unused,
  // whatever the order of the options.
  long ms = 0;
};

int usage() {
  std::fprintf(stderr, "usage: zm-bench search [--fen FEN] [--depth D | --ms T]\n");
  return 2;
}

// The whole text must be a decimal number from low to high, both included. Empty text, trailing
// characters and overflowing values are refused, but out has been overwritten by then.
bool readNumber(const char* text, long low, long high, long& out) {
  char* end = nullptr;
  out = std::strtol(text, &end, 10);
  return *text != '\0' && *end == '\0' && out >= low && out <= high;
}

// One headless search of the working position; returns its score.
std::int32_t searchOne(const Options& o) {
  // Marks the engine as computing for the length of the search; it is set back to idle before
  // returning.
  searchControl.programState = StateComputerMove;
  if (o.ms > 0) {
    searchSettings.timeControlMode = TimePerMove;
    searchSettings.msPerMove = moveTimeLimit = static_cast<std::uint32_t>(o.ms);
    // Here the clock is meant to end the search, so the level is set well above the 64 that
    // --depth allows.
    searchSettings.searchLevel = 127;
  } else {
    searchSettings.timeControlMode = FixedDepth;
    searchSettings.searchLevel = static_cast<std::int32_t>(o.depth);
  }
  // Shared between searches, so it is set back before each one.
  timeExtensionCount = 0;
  prepareSearch(0);
  iterativeDeepening(searchSettings.searchLevel);
  searchControl.programState = StateIdle;
  // Besides this score, bestMove, iterationDepth and the node counters stay set for the caller to
  // read before the next search.
  return lastSearchScore;
}

}  // namespace

// Returns 0 when all positions were searched, and 2 for bad options or a position that cannot be
// played.
int benchSearch(int argc, char** argv) {
  Options o;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--fen") == 0 && i + 1 < argc) {
      o.fen = argv[++i];
    } else if (std::strcmp(argv[i], "--depth") == 0 && i + 1 < argc) {
      if (!readNumber(argv[++i], 1, 64, o.depth)) return usage();
    } else if (std::strcmp(argv[i], "--ms") == 0 && i + 1 < argc) {
      if (!readNumber(argv[++i], 1, 3600000, o.ms)) return usage();
    } else {
      return usage();
    }
  }

  // Headless: the default host, no books, learning or endgame library.
  learningSettings.useLearning = 0;
  // Stored knowledge from earlier runs could change the tree, and with it the signature.
  learningSettings.learningEnabled = 0;
  endgameLibrary.useEndgameLibrary = 0;
  searchSettings.exactTime = 1;
  evaluator = evaluateFull;
  sizeHashTables(kHashMegabytes);
  initEngineOnce();

  std::vector<std::string> list;
  // A given FEN replaces the fixed list, so its signature compares only with runs on that same
  // position.
  if (o.fen) list.emplace_back(o.fen);
  else list.assign(std::begin(kPositions), std::end(kPositions));

  std::uint64_t nodes = 0;
  double ms = 0;
  for (const std::string& text : list) {
    readFen(text.c_str(), 1);
    // Stops the whole run, without a summary line; results of earlier positions are already
    // printed.
    if (!checkFenBoard()) {
      std::fprintf(stderr, "search: no playable position in '%s'\n", text.c_str());
      return 2;
    }
    initEvaluation();  // the tables every leaf of this position is valued with
    clearHashTables();  // every position starts from empty tables
    // Processor time: the figure stays meaningful on a busy machine.
    const std::clock_t start = std::clock();
    const std::int32_t score = searchOne(o);
    const double spent = 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    // Taken as the count of this search alone and added to the sum, which relies on the counters
    // starting again with each search.
    const std::uint64_t n = totalNodes();
    nodes += n;
    ms += spent;
    const Move best = bestMove;
    // Files print as letters from a and ranks as numbers: from file 7, rank 2 to file 4, rank 2
    // gives h2e2. A best move of 0 means none was found and prints as -0-0.
    std::printf("%-70s best %c%d%c%d score %7d depth %2d nodes %10" PRIu64 " ms %7.0f\n", text.c_str(),
                best ? 'a' + fileOf(moveFrom(best)) : '-', best ? rankOf(moveFrom(best)) : 0,
                best ? 'a' + fileOf(moveTo(best)) : '-', best ? rankOf(moveTo(best)) : 0, score, iterationDepth, n,
                spent);
  }
  // A very short run can measure 0 ms, which would otherwise divide by zero. 3000000 nodes in 1500
  // ms give 2000000 per second.
  const auto nps = static_cast<std::uint64_t>(ms > 0 ? static_cast<double>(nodes) * 1000.0 / ms : 0);
  // The signature is the node total again, under a name of its own. It is comparable only between
  // runs of equal depth on the same positions; under --ms it varies with the machine's speed, and
  // the depth is printed as 0.
  std::printf("search positions %zu depth %ld nodes %" PRIu64 " ms %.0f nps %" PRIu64 " signature %" PRIu64 "\n",
              list.size(), o.ms > 0 ? 0L : o.depth, nodes, ms, nps, nodes);
  return 0;
}

}  // namespace cc::bench
