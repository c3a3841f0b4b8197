// Which board sizes a screen holds: a board larger than the display the
// frame is on would be cut off with no way to see it whole.
#pragma once

#include "player/board/board_geometry.h"

class wxWindow;

namespace zm {

// The frame's outer size with the board at `boardSize`: the client area the
// board and its toolbars take plus `frameExtra`, what the frame adds around
// its client area (borders, title bar, menu bar).
PixelSize frameSizeAt(BoardStyle style, int boardSize, PixelSize frameExtra);
bool boardSizeFits(const BoardStyle& style, int boardSize, PixelSize frameExtra, PixelSize screen);

// What a frame adds around its client area before the window manager has
// framed it and its menu bar is in place: borders, title bar and menu bar,
// with a room that covers the usual ones.
inline constexpr PixelSize kUnframedFrameExtra{4, 60};
// `size` when the screen holds its frame, else the largest smaller size it
// holds (the smallest whatever the screen): what the menu would offer.
int largestFittingBoardSize(const BoardStyle& style, int size, PixelSize frameExtra, PixelSize screen);

// The usable area of the display `window` is on (the first display when it
// is on none yet).
PixelSize displayAreaSize(const wxWindow& window);
// The size a frame not yet shown opens at for the stored `size`.
int boardSizeToOpen(const wxWindow& frame, const BoardStyle& style, int size);

}  // namespace zm
