// Which board sizes a screen holds: a board whose frame is larger than the
// work area of the display the frame is on would be cut off with no way to
// see it whole, so such a size is neither offered nor opened.
#pragma once

#include "player/board/board_geometry.h"

class wxTopLevelWindow;
class wxWindow;

namespace zm {

// The frame's outer size with the board at `boardSize`: the client area the
// board and its toolbars take plus `frameExtra`, what the frame adds around
// its client area (side borders in the width; title bar, menu bar and bottom
// border in the height).
PixelSize frameSizeAt(BoardStyle style, int boardSize, PixelSize frameExtra);
bool boardSizeFits(const BoardStyle& style, int boardSize, PixelSize frameExtra, PixelSize screen);

// `size` when the screen holds its frame, else the largest smaller size it
// holds (the smallest whatever the screen): what the menu would offer.
int largestFittingBoardSize(const BoardStyle& style, int size, PixelSize frameExtra, PixelSize screen);

// The size a frame not yet shown opens at for the stored `size`, its frame
// and menu bar counted with their allowances.
int boardSizeToOpen(const wxWindow& frame, const BoardStyle& style, int size);
// The frame's outer size with a client area of `client`, counted with the
// borders, title bar and menu bar the frame has now.
PixelSize frameSizeAround(const wxTopLevelWindow& frame, PixelSize client);
// Whether the work area of `frame`'s display holds the frame at that size.
bool frameSizeFitsDisplay(const wxTopLevelWindow& frame, PixelSize outer);

}  // namespace zm
