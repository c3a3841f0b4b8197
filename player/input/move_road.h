// The road of the user's move once the mouse has formed it: checked on the
// board the user sees, played on the engine's board, recorded, shown and
// sounded, and handed to the engine when the computer answers. Everything
// the road asks of the engine and of the windows goes through one door, so
// that the order of the steps can be followed without a search or a window.
#pragma once

#include <cstdint>
#include <optional>

#include "cc_engine/engine_host.h"
#include "cc_engine/position/types.h"
#include "player/board/board_scene.h"

namespace zm {

class MoveRoad {
 public:
  virtual ~MoveRoad() = default;

  // The movement rule, the side to move and the move limit, on the game
  // snapshot (the working board may be deep in a search).
  virtual bool checkMove(cc::Move move) = 0;
  // makeMove on the working board, then the ply recorded with its four move
  // texts; false when makeMove refuses (own king left in check, facing kings).
  virtual bool playMove(cc::Move move) = 0;
  virtual void playSound(cc::Sound sound) = 0;
  // The board shows the game snapshot again.
  virtual void repaint() = 0;
  // The piece in the hand, or none.
  virtual void showHeld(std::optional<HeldPiece> held) = 0;
  // The move list, the comment window and the evaluation graph.
  virtual void refreshMoveWindows() = 0;
  // The opening of the snapshot, kept as the current one when known.
  virtual void recogniseOpening() = 0;
  virtual void switchClock(std::uint32_t side) = 0;
  virtual void clearThinkingOutput() = 0;
  virtual void autosave() = 0;
  // The computer plays the side to move (a search in its own-move mode).
  virtual void startComputerMove() = 0;
  // The running ponder search becomes the search of the computer's move.
  virtual void ponderHit() = 0;
};

enum class MoveOutcome {
  Illegal,         // refused: nothing changed but the illegal-move sound
  Played,          // recorded in the game
  HandedToSearch,  // a running search plays it once it has unwound
  Ignored,         // the engine is in no state to take a move
};

// The user's move from the press square to the drop square, in whatever
// state the engine is.
MoveOutcome submitUserMove(MoveRoad& road, cc::Move move);

// The user played the predicted move while the engine pondered: the
// snapshot shows it and the search goes on as the computer's. Nothing unless
// a ponder search runs on a predicted move with no stop pending.
bool playPredictedMove(MoveRoad& road);

// The road the program uses: the real engine and the open windows.
MoveRoad& liveMoveRoad();

}  // namespace zm
