// The engine's options as the programs take them out whole, change what they
// choose and hand them back: every option has this one way in.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "cc_engine/evaluation/evaluation_options.h"
#include "cc_engine/records/notation/move_notation.h"
#include "cc_engine/search/book_format.h"
#include "cc_engine/search/search_values.h"

namespace cc {

struct EngineOptions {
  std::uint32_t handicap = 0;
  bool ponder = false;             // use the opponent's time
  bool saveOnEachMove = false;     // autosave after each engine move
  bool permanentAnalysis = false;  // analyse after every move
  bool computerPlaysRed = false;
  bool computerPlaysBlack = false;
  // The game clock's tournament periods: moves and seconds of each.
  std::array<std::uint32_t, 3> periodMoves{};
  std::array<std::uint32_t, 3> periodSeconds{};
  bool exactTime = false;
  std::int32_t contemptRed = 0;
  std::int32_t contemptBlack = 0;
  bool selectiveSearch = false;
  std::array<BookMode, kBookSlots> bookModes{};
  std::string book1;
  std::string book2;
  NotationType notationType = NotationCoord0;
  TimeControlMode timeControlMode{};  // none until the engine's is taken
  std::uint32_t msPerMove = 0;
  std::int32_t searchLevel = 0;  // the fixed-depth mode's depth
  bool useLearning = false;
  bool learnMoves = false;
  std::int32_t evalLevel = 0;
  std::array<SidePieceValues, 2> pieceValues{};
  std::int32_t hashSize = 0;  // megabytes as set; 0 or less for automatic
  std::int32_t libraryDepth = 0;
  bool useLibrary = false;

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

}  // namespace cc
