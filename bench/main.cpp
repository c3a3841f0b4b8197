// zm-bench: the engine's speed figures, printed as plain lines.
//   zm-bench                          time the building of the board tables
//   zm-bench perft [--fen FEN] DEPTH  count the leaves of the legal move tree
//   zm-bench eval                     time the full evaluation on a fixed set
//   zm-bench search [--fen FEN] [--depth D | --ms T]
//                                     search one position, or a fixed list
//   zm-bench book [--games N]         build an opening book from generated games
//   zm-bench play [--fen FEN] [--ms T | --depth D] --plies N [--save FILE]
//                                     the engine plays both sides
//   zm-bench db [--games N]           list a database of N games (50000)
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/book_bench.h"
#include "bench/database_bench.h"
#include "bench/eval_bench.h"
#include "bench/perft/perft.h"
#include "bench/play_bench.h"
#include "bench/processor_clock.h"
#include "bench/search_bench.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/computed_keys.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/occupancy.h"
#include "cc_engine/position/ply_cursor.h"
#include "cc_engine/position/tables/route_tables.h"
#include "cc_engine/records/fen/fen.h"
#include "cc_engine/records/fen/fen_read.h"

namespace {

int benchBoardTables() {
  constexpr int kRounds = 20;
  cc::placeStartPieces();
  const cc::bench::ProcessorClock clock;
  for (int i = 0; i < kRounds; ++i) cc::initBoardTables();
  const double ms = clock.milliseconds();
  std::printf("board tables: %d builds in %.1f ms, %.2f ms per build\n", kRounds, ms, ms / kRounds);
  return 0;
}

void setUpStartPosition() {
  cc::initZobrist();
  cc::initHorseRouteTables();
  cc::placeStartPieces();
  cc::initBoardTables();
  cc::recountPieces();
  cc::computePositionKey();
  cc::sideToMove = cc::Red;
  cc::gamePly = cc::gameLength = 0;
  cc::restPlyCursorOnGame();
  cc::quietMoveCount = 0;
}

int usage(const char* program) {
  std::fprintf(stderr, "usage: %s\n       %s perft [--fen FEN] DEPTH\n       %s eval\n"
               "       %s search [--fen FEN] [--depth D | --ms T]\n       %s book [--games N]\n"
               "       %s play [--fen FEN] [--ms T | --depth D] --plies N [--save FILE]\n"
               "       %s db [--games N]\n",
               program, program, program, program, program, program, program);
  return 2;
}

int benchPerft(int argc, char** argv) {
  const char* fen = nullptr;
  const char* depthText = nullptr;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--fen") == 0 && i + 1 < argc)
      fen = argv[++i];
    else if (!depthText)
      depthText = argv[i];
    else
      return usage(argv[0]);
  }
  char* end = nullptr;
  const long depth = depthText ? std::strtol(depthText, &end, 10) : -1;
  if (!depthText || *end != '\0' || depth < 1 || depth > cc::kMaxPerftDepth) {
    std::fprintf(stderr, "perft: DEPTH must be a number from 1 to %d\n", cc::kMaxPerftDepth);
    return 2;
  }
  setUpStartPosition();
  if (fen) {
    cc::readFen(fen, 1);
    if (!cc::checkFenBoard()) {
      std::fprintf(stderr, "perft: the FEN text gives no playable position\n");
      return 2;
    }
    std::printf("perft from %s\n", fen);
  } else {
    std::printf("perft from the start position\n");
  }

  const cc::bench::ProcessorClock clock;
  const std::uint64_t nodes = cc::perft(static_cast<int>(depth));
  const double ms = clock.milliseconds();
  const auto nps = static_cast<std::uint64_t>(ms > 0 ? nodes * 1000.0 / ms : 0);
  std::printf("perft depth %ld nodes %" PRIu64 " ms %.0f nps %" PRIu64 "\n", depth, nodes, ms, nps);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc <= 1) return benchBoardTables();
  if (std::strcmp(argv[1], "perft") == 0) return benchPerft(argc, argv);
  if (std::strcmp(argv[1], "eval") == 0) {
    if (argc != 2) return usage(argv[0]);
    setUpStartPosition();
    return cc::bench::benchEval();
  }
  if (std::strcmp(argv[1], "search") == 0) {
    setUpStartPosition();
    return cc::bench::benchSearch(argc - 2, argv + 2);
  }
  if (std::strcmp(argv[1], "book") == 0) return cc::bench::benchBook(argc - 2, argv + 2);
  if (std::strcmp(argv[1], "play") == 0) {
    setUpStartPosition();
    return cc::bench::benchPlay(argc - 2, argv + 2);
  }
  if (std::strcmp(argv[1], "db") == 0) {
    setUpStartPosition();
    return cc::bench::benchDatabase(argc - 2, argv + 2);
  }
  return usage(argv[0]);
}
