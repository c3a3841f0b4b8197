// Keeps the engine as the programs set it up, for the life of a scope: every
// option of the engine's door (engineOptions), the folders of its data files,
// the installed game flow, the records' settings and everything SearchGuard
// keeps. A test that starts a program, plays through the game flow or changes
// an option hands the next test of its program the engine it found.
#pragma once

#include <cstdint>
#include <filesystem>

#include "cc_engine/game/engine_options.h"
#include "cc_engine/game/game_flow_hook.h"
#include "cc_engine/game/game_flow_options.h"
#include "cc_engine/records/binary_games/binary_game.h"
#include "cc_engine/records/database/game_database.h"
#include "cc_engine/records/game_info/current_opening.h"
#include "tests/support/search_guard.h"

namespace cc::test {

class GameGuard {
 public:
  GameGuard() = default;
  ~GameGuard() {
    setEngineOptions(options_);
    userMove = userMove_;
    gameDataFolder = gameDataFolder_;
    newDatabasePath = newDatabasePath_;
    languageIndex = languageIndex_;
    installGameFlow(flow_);
  }
  GameGuard(const GameGuard&) = delete;
  GameGuard& operator=(const GameGuard&) = delete;

 private:
  const SearchGuard search_;
  const EngineOptions options_ = engineOptions();
  Move userMove_ = userMove;
  std::filesystem::path gameDataFolder_ = gameDataFolder;
  std::filesystem::path newDatabasePath_ = newDatabasePath;
  std::uint32_t languageIndex_ = languageIndex;
  GameFlow* flow_ = installedGameFlow();
};

}  // namespace cc::test
