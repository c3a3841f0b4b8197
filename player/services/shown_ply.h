// The ply of the game that the user sees.
#pragma once

namespace zm {

// The game's ply as the windows show it. A ponder search has the move it
// expects recorded on top of the game, unseen: the user still sees, and
// comments on, the position before it.
int shownGamePly();

}  // namespace zm
