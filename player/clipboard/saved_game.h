// The game's plies as the user sees them. A running search writes its own
// plies into the game record, so while one runs the copy the think driver took
// at its start stands for the game.
#pragma once

#include <cstdint>
#include <span>
#include "cc_engine/position/ply_record.h"


namespace zm {

// Plies 0 to gameLength - 1 of the game.
std::span<const cc::PlyRecord> savedGamePlies();

}  // namespace zm
