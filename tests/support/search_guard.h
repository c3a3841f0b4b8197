// Keeps everything of the search that outlives one search, for the life of a
// scope: its settings, its state flags, the books and the endgame library it
// reads, the installed host, the game clock, the evaluation's tables and hooks
// (EvaluationTablesGuard) and fresh heap tables meanwhile (EngineTablesGuard).
// A fixture that holds one hands the next test of its program the engine it
// found, whatever order the tests run in.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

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
    useLearning = useLearning_;
    learningEnabled = learningEnabled_;
    learningFolder = learningFolder_;
    std::copy(std::begin(bookIndex_), std::end(bookIndex_), bookIndex);
    std::copy(std::begin(bookMode_), std::end(bookMode_), bookMode);
    book1Name = bookNames_[0];
    book2Name = bookNames_[1];
    bookFolder = bookFolder_;
    useEndgameLibrary = useLibrary_;
    endgameLibraryDepth = libraryDepth_;
    dllForthEntry = library_;
    std::copy(availability_.begin(), availability_.end(), endgameAvailability);
    registeredEndgameCount = registered_;
    handicap = handicap_;
    gameClock = clock_;
    installHost(host_);
  }
  SearchGuard(const SearchGuard&) = delete;
  SearchGuard& operator=(const SearchGuard&) = delete;

 private:
  const EvaluationTablesGuard evaluation_;
  const EngineTablesGuard tables_;
  SearchControl control_ = searchControl;
  SearchSettings settings_ = searchSettings;
  std::uint32_t useLearning_ = useLearning, learningEnabled_ = learningEnabled;
  std::filesystem::path learningFolder_ = learningFolder;
  std::vector<BookIndexNode> bookIndex_[kBookSlots] = {bookIndex[0], bookIndex[1]};
  int bookMode_[kBookSlots] = {bookMode[0], bookMode[1]};
  std::string bookNames_[2] = {book1Name, book2Name};
  std::filesystem::path bookFolder_ = bookFolder;
  std::uint32_t useLibrary_ = useEndgameLibrary;
  std::int32_t libraryDepth_ = endgameLibraryDepth;
  LibraryEntry library_ = dllForthEntry;
  // Two megabytes: kept on the heap.
  std::vector<std::uint8_t> availability_{std::begin(endgameAvailability), std::end(endgameAvailability)};
  std::uint32_t registered_ = registeredEndgameCount;
  std::uint32_t handicap_ = handicap;
  THorloge clock_ = gameClock;
  EngineHost* host_ = &host();
};

}  // namespace cc::test
