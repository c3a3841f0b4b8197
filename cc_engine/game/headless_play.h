// The engine playing both sides without a window: every move goes through
// think and the steps after it, as in a game against the program, so that a
// whole game can be played, timed and saved from a command line or a test.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "cc_engine/position/game_record.h"

namespace cc {

struct HeadlessPlayOptions {
  std::string fen;           // the first position; empty for the start position
  std::int32_t depth = 4;    // fixed depth of each search, used when ms is 0
  std::uint32_t ms = 0;      // time per move
  int plies = 40;            // at most this many; the game may end sooner
};

struct HeadlessPlayResult {
  bool ok = false;     // false when the first position is not fit to play on
  int plies = 0;       // moves played
  // "1-0" or "0-1" when a side was mated or had no move left, else "*".
  std::string result = "*";
  std::uint64_t nodes = 0;  // searched, over the whole game
  double ms = 0;            // wall-clock time of the whole game
};

// Plays from the position of `options` with the game flow installed, no
// books used, no pondering, learning or autosave, and calls `onPly` with each
// ply's index and record once it is played. The game stays the current game,
// for the caller to save. The host installed before stays installed.
HeadlessPlayResult playHeadless(const HeadlessPlayOptions& options,
                                const std::function<void(int, const PlyRecord&)>& onPly);

}  // namespace cc
