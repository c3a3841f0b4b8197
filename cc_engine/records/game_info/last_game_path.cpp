/*
 * Defines the one shared path, which starts out empty.
 */
#include "cc_engine/records/game_info/last_game_path.h"

namespace cc {

std::filesystem::path lastGamePath;

}  // namespace cc
