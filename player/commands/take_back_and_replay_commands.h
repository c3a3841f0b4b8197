// Taking moves back, replaying them and going to a move: the game walks
// along its record. While the engine is busy a take back or replay asks the
// search to stop with its reason, and the step after the search walks.
#pragma once

#include <string_view>

namespace zm {

class CMainWindow;

// The board, the opening, the move list, the graph and the comments after
// the game moved along its record.
void refreshAfterWalk();
void takeBackOne(CMainWindow& frame);
void takeBackAllMoves(CMainWindow& frame);
void replayOne(CMainWindow& frame);
void replayAllMoves(CMainWindow& frame);
// Takes back every move, then replays up to 2n stored moves.
void goToMove(CMainWindow& frame, int moveNumber);
// The number at the start of a typed text, 0 when there is none; no game has
// more moves than it has plies.
int leadingNumber(std::string_view text);
void onGotoMove(CMainWindow& frame);

}  // namespace zm
