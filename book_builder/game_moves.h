// Offering the moves of one loaded game to the position table.
#pragma once

#include <cstdint>

namespace bb {

// Takes the current game back to its first position and replays its stored
// moves; at every ply up to `bookDepth` (and before the game's last ply) where
// `side` is to move, its move is added with `weight`. The replay ends early
// at a stored move that cannot be played, and when a stop is requested.
void addGameMoves(std::int32_t weight, std::uint32_t side, std::int32_t bookDepth);

}  // namespace bb
