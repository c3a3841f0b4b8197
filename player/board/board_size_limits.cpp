/*
 * Tells whether a board size fits a screen by laying the board out at that size, adding the
 * frame's extra and comparing the sum with the display's usable area. The search for a fitting
 * size repeats this layout at each step.
 */
#include "player/board/board_size_limits.h"

#include <algorithm>

#include <wx/display.h>

namespace zm {

PixelSize frameSizeAt(BoardStyle style, int boardSize, PixelSize frameExtra) {
  // The style is a copy, so the caller's keeps its size.
  style.boardSize = boardSize;
  const PixelSize client = clientAreaOf(boardGeometry(clamped(style)));
  return {client.width + frameExtra.width, client.height + frameExtra.height};
}

bool boardSizeFits(const BoardStyle& style, int boardSize, PixelSize frameExtra, PixelSize screen) {
  if (boardSize <= kSmallestBoardSize) return true;
  const PixelSize needed = frameSizeAt(style, boardSize, frameExtra);
  return needed.width <= screen.width && needed.height <= screen.height;
}

int largestFittingBoardSize(const BoardStyle& style, int size, PixelSize frameExtra, PixelSize screen) {
  // An out-of-range size is first brought into range, then lowered one step at a time until it
  // fits or the smallest is reached.
  int fitting = std::clamp(size, kSmallestBoardSize, kLargestBoardSize);
  while (fitting > kSmallestBoardSize && !boardSizeFits(style, fitting, frameExtra, screen)) --fitting;
  return fitting;
}

PixelSize displayAreaSize(const wxWindow& window) {
  const int display = wxDisplay::GetFromWindow(&window);
  const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
  return {area.width, area.height};
}

int boardSizeToOpen(const wxWindow& frame, const BoardStyle& style, int size) {
  return largestFittingBoardSize(style, size, kUnframedFrameExtra, displayAreaSize(frame));
}

}  // namespace zm
