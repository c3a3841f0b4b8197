// Handicap games: red gives the pieces of the chosen kind before the game.
#pragma once

namespace cc {

// Takes the pieces of the current `handicap` kind (1..9; any other value takes
// none) off a freshly placed start position: only board and posPiece change.
// startBoard keeps the full position; the caller recounts the pieces and
// rebuilds the occupancy words afterwards.
void setupHandicap();

}  // namespace cc
