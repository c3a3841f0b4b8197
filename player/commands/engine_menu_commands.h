// The commands that start, stop or steer the engine: play now, stop, next
// best move, hint, no-computer mode, permanent analysis, the arrows of
// computed moves, the iron-pawn markers and the process priority. Each is a
// plain function the command rows, the keys and the tests call; a search is
// never started under a running one, a stop is asked for instead.
#pragma once

#include <cstdint>

#include "cc_engine/position/types.h"
#include "player/services/computer_move.h"

namespace zm {

class CMainWindow;

// Setup mode, in which the board is edited rather than played on.
bool inSetupMode(const CMainWindow& frame);

// The computer plays the side to move now; while it ponders it plays its
// move at once.
void playNow(CMainWindow& frame);
// Ends the running search now: its best move so far counts.
void stopThinking();
// Takes back the computer's last move and lets it play its best other move.
void nextBestMove(CMainWindow& frame);
// Shows the move the engine suggests by sliding its piece there and back:
// while it ponders, the move it ponders on; idle, the answer of a short
// search when no move is known, and "No clue" when it finds none. Nothing
// while the computer thinks on its move.
void showHint(CMainWindow& frame);
// Two people play on the board, or the computer answers again.
void toggleNoComputer();
void togglePermanentAnalysis(CMainWindow& frame);
void toggleComputedMoves(CMainWindow& frame);
void toggleIronPawn(CMainWindow& frame, int side);

// -1 while the process runs at a lowered priority, 0 at the normal one: what
// the system really granted, since raising it again may be refused.
extern int lowPriority;
void setLowPriority(bool low);

// Milliseconds the hint's piece stays on its target before sliding back.
extern int hintHoldMs;

}  // namespace zm
