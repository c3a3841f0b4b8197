// The game after each search: the engine's move played and recorded, learnt
// from and followed by pondering or permanent analysis; the user's move played
// once a ponder search or the analysis has unwound; the commands that stopped
// a search carried out. The searches reach it through the game flow door of
// think, which enableGameFlow opens.
#pragma once

#include <cstdint>

namespace cc {

// From now on think plays and records its results in the game. The program
// calls it once at start-up; tests that play games call it in their set-up.
void enableGameFlow();
// think goes back to searching only.
void disableGameFlow();

// The steps after a search, by the state it ended in; think calls them with
// stopReason, bestMove and lastSearchScore as the search left them.
// After the engine's own search (state 1) and one of a game analysis (4).
// `learningAllowed` is 0 when the last iteration's first search failed high.
void finishComputerMove(std::uint32_t learningAllowed);
// After a ponder search (2); the predicted move is recorded on top of the game.
void finishPonder();
// After permanent analysis (5).
void finishPermanentAnalysis();

// The New game command: carried out at once when the engine is idle; while a
// search runs it is asked of the search, whose step after it starts the new
// game once the search has unwound, never under it.
void requestNewGame();

}  // namespace cc
