/*
 * Lets the engine play a whole game against itself and prints it as it goes. The options are
 * gathered first, then the shared evaluator, hash size and notation are set, since the game runs
 * on them. playHeadless drives the game and calls back with each ply's record, which becomes one
 * output line. The totals follow, and the finished game is written to a file on request.
 */
#include "bench/play_bench.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "bench/processor_clock.h"
#include "cc_engine/evaluation/evaluator.h"
#include "cc_engine/evaluation/full_evaluation.h"
#include "cc_engine/game/headless_play.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/records/binary_games/binary_game.h"
#include "cc_engine/records/game_info/game_header.h"
#include "cc_engine/records/notation/current_notation.h"
#include "cc_engine/records/notation/move_notation.h"
#include "cc_engine/search/hash_memory.h"
#include "platform/replace_file.h"

namespace cc::bench {

namespace {

constexpr std::int32_t kHashMegabytes = 16;

int usage() {
  std::fprintf(stderr, "usage: zm-bench play [--fen FEN] [--ms T | --depth D] --plies N [--save FILE]\n");
  return 2;
}

// Accepts only a whole decimal number within the inclusive range. Empty text fails the first test,
// trailing characters the second, and an overflow is clamped by strtol to a value outside the
// ranges used here. out is overwritten even when the answer is false.
bool readNumber(const char* text, long low, long high, long& out) {
  char* end = nullptr;
  out = std::strtol(text, &end, 10);
  return *text != '\0' && *end == '\0' && out >= low && out <= high;
}

// Move texts begin with a blank.
std::string_view trimmed(const char* text) {
  // The view points into the caller's text and must not outlive it.
  std::string_view s(text);
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return s;
}

}  // namespace

// Returns 0 on success, 1 when the game cannot be saved, and 2 for bad options or an unplayable
// FEN.
int benchPlay(int argc, char** argv) {
  HeadlessPlayOptions o;
  const char* save = nullptr;
  long number = 0;
  bool havePlies = false;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--fen") == 0 && i + 1 < argc) {
      o.fen = argv[++i];
    } else if (std::strcmp(argv[i], "--depth") == 0 && i + 1 < argc) {
      if (!readNumber(argv[++i], 1, 64, number)) return usage();
      o.depth = static_cast<std::int32_t>(number);
      // Drops the default time or an earlier --ms. The reverse does not hold: --depth 6 --ms 500
      // passes on both values.
      o.ms = 0;
    } else if (std::strcmp(argv[i], "--ms") == 0 && i + 1 < argc) {
      if (!readNumber(argv[++i], 1, 3600000, number)) return usage();
      o.ms = static_cast<std::uint32_t>(number);
    } else if (std::strcmp(argv[i], "--plies") == 0 && i + 1 < argc) {
      if (!readNumber(argv[++i], 1, kMaxUserGamePly, number)) return usage();
      o.plies = static_cast<int>(number);
      havePlies = true;
    } else if (std::strcmp(argv[i], "--save") == 0 && i + 1 < argc) {
      save = argv[++i];
    } else {
      return usage();
    }
  }
  // --plies has no default here, so leaving it out is an error.
  if (!havePlies) return usage();

  evaluator = evaluateFull;
  sizeHashTables(kHashMegabytes);
  notationType = NotationCoord0;
  const ProcessorClock clock;
  const HeadlessPlayResult r = playHeadless(o, [](int ply, const PlyRecord& record) {
    char coord[kMoveTextSize];
    moveToCoordText(record.move, record.captured != 0, coord);
    // Even plies belong to the starting side and odd ones to the other, by flipping the lowest
    // bit. If Red starts, ply 3 is Black's and is printed as number 4.
    const bool red = (gameStartSide ^ static_cast<std::uint32_t>(ply & 1)) == Red;
    // A string_view is printed by its length, so each text takes an int precision before its
    // pointer.
    std::printf("%4d %-5s %-8.*s %.*s\n", ply + 1, red ? "red" : "black",
                static_cast<int>(trimmed(coord).size()), trimmed(coord).data(),
                static_cast<int>(trimmed(record.text).size()), trimmed(record.text).data());
  });
  if (!r.ok) {
    std::fprintf(stderr, "play: the FEN text gives no playable position\n");
    return 2;
  }
  std::printf("play plies %d result %s nodes %" PRIu64 " ms %.0f\n", r.plies, r.result.c_str(), r.nodes,
              clock.milliseconds());
  // Saving comes after the result line, so a failed write still leaves the figures printed.
  if (save && writeBinaryGame(save, gameHeader, kNewestBinaryVersion) != 0) {
    std::fprintf(stderr, "play: cannot write %s (%s)\n", save, zm::platform::lastReplaceError().c_str());
    return 1;
  }
  return 0;
}

}  // namespace cc::bench
