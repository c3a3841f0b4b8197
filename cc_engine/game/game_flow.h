// The game flow as the programs switch it on, and the New game command that
// waits for a running search to unwind.
#pragma once

namespace cc {

// From now on think plays and records its results in the game. The program
// calls it once at start-up; tests that play games call it in their set-up.
void enableGameFlow();
// think goes back to searching only.
void disableGameFlow();

// The New game command: carried out at once when the engine is idle, the
// clock's polls back to their usual step and the search's ply count back to
// 0; while a search runs it is asked of the search, whose step after it
// starts the new game once the search has unwound, never under it.
void requestNewGame();

}  // namespace cc
