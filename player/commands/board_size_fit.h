// Which board sizes the frame offers: a board larger than the display the
// frame is on would be cut off with no way to see it whole, so such a size
// is not offered.
#pragma once

#include "player/board/board_size_limits.h"

namespace zm {

class CMainWindow;

// Whether the frame's display holds the frame with the board at `boardSize`.
bool boardSizeFitsDisplay(const CMainWindow& frame, int boardSize);
// The next size that fits after `size`, round from the smallest (which is
// always offered).
int nextFittingBoardSize(const CMainWindow& frame, int size);

}  // namespace zm
