// Keeps the engine options that the options sheet changes and puts them back
// when it goes, with small tables and an idle engine meanwhile.
#pragma once

#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/learning_table.h"
#include "player/sheets/engine_table_work.h"
#include "tests/support/game_guard.h"

namespace zm::test {

class EngineOptionsGuard {
 public:
  EngineOptionsGuard() {
    cc::searchControl.programState = cc::StateIdle;
    cc::allocLearningTable(1);
  }
  // Table work a test left waiting runs on the test's own tables, before the
  // engine's are put back.
  ~EngineOptionsGuard() {
    cc::searchControl.programState = cc::StateIdle;
    runWaitingTableWork();
  }
  EngineOptionsGuard(const EngineOptionsGuard&) = delete;
  EngineOptionsGuard& operator=(const EngineOptionsGuard&) = delete;

 private:
  const cc::test::GameGuard engine_;  // fresh 1 MB hash tables meanwhile
};

}  // namespace zm::test
