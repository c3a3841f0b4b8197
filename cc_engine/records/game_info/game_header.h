// The information of the current game besides its moves: players, event,
// result and the rest, as the game files and the header editor keep them.
#pragma once

#include "cc_engine/records/game_info/game_header_type.h"

namespace cc {

extern GameHeader gameHeader;

// Empties the header and frees every move comment.
void resetGameHeader();

}  // namespace cc
