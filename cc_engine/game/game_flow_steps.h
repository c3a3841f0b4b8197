// The game after each search: the engine's move played and recorded, learnt
// from and followed by pondering or permanent analysis; the user's move played
// once a ponder search or the analysis has unwound; the commands that stopped
// a search carried out. The searches reach these steps through the game flow
// hook of think, which enableGameFlow (game_flow.h) opens; they are the
// engine's own.
#pragma once

#include <cstdint>

#include "cc_engine/position/types.h"

namespace cc {

// The steps after a search, by the state it ended in; think calls them with
// stopReason, bestMove and lastSearchScore as the search left them.
// After the engine's own search (state 1) and one of a game analysis (4).
// `mayLearn` is 0 when the last iteration's first search failed high.
void finishComputerMove(std::uint32_t mayLearn);
// After a ponder search (2); the predicted move is recorded on top of the game.
void finishPonder();
// After permanent analysis (5).
void finishPermanentAnalysis();

}  // namespace cc

namespace cc::flow {

// The board, then the move list, comment window and evaluation graph.
void refreshAll();
void refreshMoveWindows();

// The game's records as they stood when the search began: the search writes
// its plies over the stored continuation of the game.
void restoreRecords();

// Plays the move the user made while the search ran, as the game's last
// move, with the refreshes and the check sound. False when it no longer fits
// the position: it is dropped, the windows refreshed and the engine idle.
bool playUserMove(Move move);

// What a stopped search does for the user's commands that change the game,
// all ending with the game shown and the engine idle: a new game, and the
// take-back or replay that `reason` names.
void startNewGame();
void walkAsAsked(std::uint32_t reason);
// The save the user asked for while the search ran: the engine goes idle one
// ply back and the program runs its save command.
void saveAsAsked();

}  // namespace cc::flow
