// Keeps everything of the search that outlives one search, for the life of a
// scope: its settings, its state flags, the root move it was on, the books and
// the endgame library it reads, the installed host, the game clock, the
// evaluation's tables and hooks (EvaluationTablesGuard) and fresh heap tables
// meanwhile (EngineTablesGuard).
// A fixture that holds one hands the next test of its program the engine it
// found, whatever order the tests run in.
#pragma once

#include <cstdint>
#include <memory>

#include "cc_engine/engine_host.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/search/endgame_files.h"
#include "cc_engine/search/endgame_library.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/game_clock.h"
#include "cc_engine/search/learning_files.h"
#include "cc_engine/search/learning_table.h"
#include "cc_engine/search/library_probes.h"
#include "cc_engine/search/opening_book.h"
#include "cc_engine/search/root_search.h"
#include "cc_engine/search/tree_search.h"
#include "tests/support/engine_tables_guard.h"
#include "tests/support/evaluation_tables_guard.h"

namespace cc::test {

class SearchGuard {
 public:
  SearchGuard() = default;
  ~SearchGuard() {
    searchControl = control_;
    searchSettings = settings_;
    learningSettings = learning_;
    openingBooks = books_;
    endgameLibrary = library_;
    endgameFiles = *endgameFiles_;
    handicap = handicap_;
    gameClock = clock_;
    currentRootMove = rootMove_;
    currentRootIndex = rootIndex_;
    installHost(host_);
  }
  SearchGuard(const SearchGuard&) = delete;
  SearchGuard& operator=(const SearchGuard&) = delete;

 private:
  const EvaluationTablesGuard evaluation_;
  const EngineTablesGuard tables_;
  SearchControl control_ = searchControl;
  SearchSettings settings_ = searchSettings;
  LearningSettings learning_ = learningSettings;
  OpeningBooks books_ = openingBooks;
  EndgameLibrary library_ = endgameLibrary;
  // Two megabytes: kept on the heap.
  std::unique_ptr<const EndgameFiles> endgameFiles_ = std::make_unique<EndgameFiles>(endgameFiles);
  std::uint32_t handicap_ = handicap;
  THorloge clock_ = gameClock;
  // A search stopped or ended on a longer root list leaves an index that a
  // later search's view shows until its own first root move.
  Move rootMove_ = currentRootMove;
  std::uint32_t rootIndex_ = currentRootIndex;
  EngineHost* host_ = &host();
};

}  // namespace cc::test
