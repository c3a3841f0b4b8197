// zm-bench: the engine's speed figures, printed as plain lines.
//   zm-bench            time the building of the board tables
#include <chrono>
#include <cstdio>
#include <cstring>

#include "cc_engine/position/board.h"
#include "cc_engine/position/occupancy.h"

namespace {

double millisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

int benchBoardTables() {
  constexpr int kRounds = 20;
  cc::placeStartPieces();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRounds; ++i) cc::initBoardTables();
  const double ms = millisecondsSince(start);
  std::printf("board tables: %d builds in %.1f ms, %.2f ms per build\n", kRounds, ms, ms / kRounds);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc <= 1) return benchBoardTables();
  std::fprintf(stderr, "usage: %s\n", argv[0]);
  return 2;
}
