/*
 * Turns engine squares into the board canvas's file and rank and starts the slide there; the
 * blocking form then runs the animation to its end.
 */
#include "player/input/board_animation.h"

#include "player/board/board_canvas.h"
#include "player/main_window.h"

namespace zm {

void slidePieceOnBoard(int piece, cc::Square from, cc::Square to, int underPiece) {
  const CMainWindow* frame = mainFrame();
  if (frame == nullptr || frame->boardCanvas() == nullptr || piece <= 0) return;
  frame->boardCanvas()->animatePiece(piece, BoardSquare{cc::fileOf(from), cc::rankOf(from)},
                                     BoardSquare{cc::fileOf(to), cc::rankOf(to)}, underPiece);
}

void slidePieceOnBoardToEnd(int piece, cc::Square from, cc::Square to, int underPiece) {
  slidePieceOnBoard(piece, from, to, underPiece);
  // Reached even when the call above started nothing, so the frame and canvas are checked again
  // here.
  if (const CMainWindow* frame = mainFrame(); frame != nullptr && frame->boardCanvas() != nullptr)
    frame->boardCanvas()->runAnimationToEnd();
}

}  // namespace zm
