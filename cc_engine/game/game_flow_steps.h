// Pieces shared by the steps after a search.
#pragma once

#include <cstdint>

#include "cc_engine/position/types.h"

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
