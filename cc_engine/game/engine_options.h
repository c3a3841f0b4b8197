// The door through which a program sets the engine up: it takes the engine's
// options out whole, changes what it chooses and hands them back, and it
// starts the clock through the commands below. The programs assign no engine
// global themselves, so every option has one way in.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "cc_engine/evaluation/evaluation_options.h"
#include "cc_engine/search/chess_clock.h"
#include "cc_engine/search/opening_book.h"

namespace cc {

struct EngineOptions {
  std::uint32_t handicap = 0;
  std::uint32_t ponder = 0;             // use the opponent's time
  std::uint32_t saveOnEachMove = 0;     // autosave after each engine move
  std::uint32_t permanentAnalysis = 0;  // analyse after every move
  std::uint32_t computerPlaysRed = 0;
  std::uint32_t computerPlaysBlack = 0;
  // The game clock's tournament periods: moves and seconds of each.
  std::array<std::uint32_t, 3> periodMoves{};
  std::array<std::uint32_t, 3> periodSeconds{};
  std::uint32_t exactTime = 0;
  std::int32_t contemptRed = 0;
  std::int32_t contemptBlack = 0;
  std::uint32_t selectiveSearch = 0;
  std::array<int, kBookSlots> bookModes{};
  std::string book1;
  std::string book2;
  std::uint32_t notationType = 0;
  std::uint32_t timeControlMode = 0;
  std::uint32_t msPerMove = 0;
  std::int32_t searchLevel = 0;  // the fixed-depth mode's depth
  std::uint32_t useLearning = 0;
  std::uint32_t learnMoves = 0;
  std::int32_t evalLevel = 0;
  std::array<SidePieceValues, 2> pieceValues{};
  std::int32_t hashSize = 0;  // megabytes as set; 0 or less for automatic
  std::int32_t libraryDepth = 0;
  std::uint32_t useLibrary = 0;

  bool operator==(const EngineOptions&) const = default;
};

// The engine's options as they stand.
EngineOptions engineOptions();

// Every value of `options` into the engine. Nothing is rebuilt here: the
// evaluator, the hash and learning tables are built by their own calls.
void setEngineOptions(const EngineOptions& options);

// `change` edits the engine's options as they stand; the rest stay as they are.
template <class Change>
void changeEngineOptions(Change change) {
  EngineOptions options = engineOptions();
  change(options);
  setEngineOptions(options);
}

// The folder of the engine's data files (books, learning, the autosave and
// the game database's defaults) and the folder the program started in.
void setEngineFolders(const std::filesystem::path& dataFolder,
                      const std::filesystem::path& startFolder);

// Sudden death with an increment on the game clock: each side gets the base
// time, no side runs, and the engine plays under game time.
void setGameTime(std::uint32_t minutes, std::uint32_t seconds, std::uint32_t increment);

// The game clock restarts in `mode`; no side runs.
void restartGameClock(THorloge::Mode mode);

// The time controls. A fixed depth of `level` plies (127 without a limit);
// the clock is left as it is.
void setFixedDepth(std::int32_t level);
// `milliseconds` for each move; the clock counts up again from 0.
void setTimePerMove(std::uint32_t milliseconds);
// Tournament periods: the moves, seconds and started flag of the first, the
// second and every later period; the clock starts again in the first.
void setPeriods(const std::array<std::uint32_t, 9>& periods);

}  // namespace cc
