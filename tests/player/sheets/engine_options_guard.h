// Keeps the engine options that the options sheet changes and puts them back
// when it goes, with small tables and an idle engine meanwhile.
#pragma once

#include <cstdlib>
#include <string>

#include "cc_engine/evaluation/contempt.h"
#include "cc_engine/evaluation/evaluation_options.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/hash_memory.h"
#include "cc_engine/search/learning_table.h"
#include "cc_engine/search/library_probes.h"
#include "cc_engine/search/opening_book.h"
#include "cc_engine/search/tree_search.h"
#include "player/sheets/engine_table_work.h"

namespace zm::test {

class EngineOptionsGuard {
 public:
  EngineOptionsGuard() {
    cc::searchControl.programState = cc::kIdle;
    cc::sizeHashTables(1);
    cc::allocLearningTable(1);
  }
  ~EngineOptionsGuard() {
    cc::searchControl.programState = cc::kIdle;
    runWaitingTableWork();
    cc::contemptRed = contemptRed_;
    cc::contemptBlack = contemptBlack_;
    cc::selectiveSearch = selective_;
    cc::evaluationOptions = evaluation_;
    cc::hashSizeSetting = hashSize_;
    cc::bookMode[0] = modes_[0];
    cc::bookMode[1] = modes_[1];
    cc::book1Name = names_[0];
    cc::book2Name = names_[1];
    cc::useLearning = useLearning_;
    cc::learningEnabled = learningEnabled_;
    cc::endgameLibraryDepth = libraryDepth_;
    cc::useEndgameLibrary = useLibrary_;
    cc::tableAllocator = [](std::size_t n, std::size_t size) { return std::calloc(n, size); };
    cc::sizeHashTables(1);
    cc::allocLearningTable(-1);
  }
  EngineOptionsGuard(const EngineOptionsGuard&) = delete;
  EngineOptionsGuard& operator=(const EngineOptionsGuard&) = delete;

 private:
  std::int32_t contemptRed_ = cc::contemptRed, contemptBlack_ = cc::contemptBlack;
  std::uint32_t selective_ = cc::selectiveSearch;
  cc::EvaluationOptions evaluation_ = cc::evaluationOptions;
  std::int32_t hashSize_ = cc::hashSizeSetting;
  int modes_[2] = {cc::bookMode[0], cc::bookMode[1]};
  std::string names_[2] = {cc::book1Name, cc::book2Name};
  std::uint32_t useLearning_ = cc::useLearning, learningEnabled_ = cc::learningEnabled;
  std::int32_t libraryDepth_ = cc::endgameLibraryDepth;
  std::uint32_t useLibrary_ = cc::useEndgameLibrary;
};

}  // namespace zm::test
