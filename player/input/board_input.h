// The mouse on the board outside setup mode: a piece of the side to move is
// picked up by a press, and the release over another square (drag and drop)
// or a second press on it (click and click) forms the move, which goes down
// the move road. Plain state, so that every sequence of presses and releases
// can be played without a window.
#pragma once

#include <optional>

#include "player/board/board_geometry.h"
#include "player/input/move_road.h"

namespace zm {

class BoardInput {
 public:
  explicit BoardInput(MoveRoad& road) : road_(road) {}

  // A press on `square` (none off the board); `spriteCorner` is where the
  // dragged sprite's box goes. True when a drag has begun and the window must
  // capture the mouse.
  bool press(std::optional<BoardSquare> square, PixelPoint spriteCorner, bool dragAndDrop);
  // The mouse moved; true when the dragged sprite followed it.
  bool motion(PixelPoint spriteCorner);
  // The button came up over `square` (none off the board).
  void release(std::optional<BoardSquare> square);

  // The piece in the hand goes back without a sound.
  void cancel();

  // The move input mode changed under a move in progress: the piece goes
  // back. Drag and drop also forgets a release still to be ignored, which
  // belonged to a click.
  void selectionModeChanged(bool dragAndDrop);

  bool holding() const { return selectedPiece_ > 0; }

 private:
  void drop();

  MoveRoad& road_;
  int selectedPiece_ = 0;
  std::optional<BoardSquare> pressSquare_;
  bool dragging_ = false;
  // The release that ends the click selecting a piece, or the one after the
  // second click that played the move, is no drop.
  bool ignoreNextRelease_ = false;
};

}  // namespace zm
