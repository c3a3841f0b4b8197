/*
 * Tests a board size by adding what the frame takes around its client area, then steps upwards
 * until a size passes.
 */
#include "player/commands/board_size_fit.h"

#include <algorithm>

#include "player/board/board_canvas.h"
#include "player/main_window.h"

namespace zm {

bool boardSizeFitsDisplay(const CMainWindow& frame, int boardSize) {
  const BoardCanvas* canvas = frame.boardCanvas();
  if (canvas == nullptr) return true;
  const wxSize extra = frame.GetSize() - frame.GetClientSize();
  return boardSizeFits(canvas->style(), boardSize, {std::max(0, extra.x), std::max(0, extra.y)},
                       displayAreaSize(frame));
}

int nextFittingBoardSize(const CMainWindow& frame, int size) {
  for (int next = size + 1; next <= kLargestBoardSize; ++next) {
    // A `size` below the range skips ahead to the smallest; past kLargestBoardSize the smallest
    // comes back without being tested.
    if (next >= kSmallestBoardSize && boardSizeFitsDisplay(frame, next)) return next;
  }
  return kSmallestBoardSize;
}

}  // namespace zm
