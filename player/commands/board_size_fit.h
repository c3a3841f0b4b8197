// Which board sizes fit the screen: a board larger than the display the
// frame is on would be cut off with no way to see it whole, so such a size
// is not offered.
#pragma once

#include "player/board/board_geometry.h"

namespace zm {

class CMainWindow;

// The frame's outer size with the board at `boardSize`: the client area the
// board and its toolbars take plus `frameExtra`, what the frame adds around
// its client area (borders, title bar, menu bar).
PixelSize frameSizeAt(BoardStyle style, int boardSize, PixelSize frameExtra);
bool boardSizeFits(const BoardStyle& style, int boardSize, PixelSize frameExtra, PixelSize screen);

// The same for the frame, on the usable area of the display it is on.
bool boardSizeFitsDisplay(const CMainWindow& frame, int boardSize);
// The next size that fits after `size`, round from the smallest (which is
// always offered).
int nextFittingBoardSize(const CMainWindow& frame, int size);

}  // namespace zm
