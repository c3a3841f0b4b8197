/*
 * Reads the engine's own globals at each call and keeps no state.
 */
#include "cc_engine/game/engine_resources_view.h"

#include "cc_engine/records/binary_games/binary_game.h"
#include "cc_engine/search/endgame_files.h"
#include "cc_engine/search/endgame_library.h"
#include "cc_engine/search/learning_table.h"

namespace cc {

// The span borrows the table and fixes its address and record count now, so take a new one after
// the table is resized or replaced.
std::span<const LearningRecord> learningRecords() {
  return {learningTable, static_cast<std::size_t>(learningTableSize)};
}

std::uint32_t registeredEndgameMaterials() { return endgameFiles.registeredEndgameCount; }

bool endgameLibraryLoaded() { return endgameLibrary.dllForthEntry != nullptr; }

const std::filesystem::path& engineDataFolder() { return gameDataFolder; }

}  // namespace cc
