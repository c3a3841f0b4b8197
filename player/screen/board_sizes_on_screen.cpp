/*
 * Converts board sizes to outer frame sizes and compares them with the room a display has. The
 * search for a fitting size goes through the same calculation as the single check, so the two
 * cannot disagree. The last two functions measure an existing frame instead of laying out a board.
 */
#include "player/screen/board_sizes_on_screen.h"

#include <algorithm>

#include <wx/toplevel.h>

#include "player/screen/screen_area.h"

namespace zm {

namespace {

PixelSize sizeOf(const wxRect& r) { return {r.width, r.height}; }

}  // namespace

PixelSize frameSizeAt(BoardStyle style, int boardSize, PixelSize frameExtra) {
  style.boardSize = boardSize;
  const PixelSize client = clientAreaOf(boardGeometry(clamped(style)));
  return {client.width + frameExtra.width, client.height + frameExtra.height};
}

bool boardSizeFits(const BoardStyle& style, int boardSize, PixelSize frameExtra, PixelSize screen) {
  // The smallest size passes unmeasured, so even a tiny screen leaves one size to use.
  if (boardSize <= kSmallestBoardSize) return true;
  const PixelSize needed = frameSizeAt(style, boardSize, frameExtra);
  return needed.width <= screen.width && needed.height <= screen.height;
}

int largestFittingBoardSize(const BoardStyle& style, int size, PixelSize frameExtra, PixelSize screen) {
  int fitting = std::clamp(size, kSmallestBoardSize, kLargestBoardSize);
  while (fitting > kSmallestBoardSize && !boardSizeFits(style, fitting, frameExtra, screen)) --fitting;
  return fitting;
}

int boardSizeToOpen(const wxWindow& frame, const BoardStyle& style, int size) {
  // The extra here is 4 pixels across and 32 + 28 = 60 down.
  return largestFittingBoardSize(style, size, kUnframedFrameExtra, sizeOf(workAreaOf(frame)));
}

PixelSize frameSizeAround(const wxTopLevelWindow& frame, PixelSize client) {
  // An outer size of 400x300 around a client area of 396x270 gives an extra of 4x30; a negative
  // difference counts as zero.
  const wxSize extra = frame.GetSize() - frame.GetClientSize();
  return {client.width + std::max(0, extra.x), client.height + std::max(0, extra.y)};
}

bool frameSizeFitsDisplay(const wxTopLevelWindow& frame, PixelSize outer) {
  const PixelSize area = sizeOf(workAreaOf(frame));
  return outer.width <= area.width && outer.height <= area.height;
}

}  // namespace zm
