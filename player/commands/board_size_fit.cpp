#include "player/commands/board_size_fit.h"

#include <algorithm>

#include <wx/display.h>

#include "player/board/board_canvas.h"
#include "player/main_window.h"

namespace zm {

PixelSize frameSizeAt(BoardStyle style, int boardSize, PixelSize frameExtra) {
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
  int fitting = std::clamp(size, kSmallestBoardSize, kLargestBoardSize);
  while (fitting > kSmallestBoardSize && !boardSizeFits(style, fitting, frameExtra, screen)) --fitting;
  return fitting;
}

namespace {

wxRect displayAreaOf(const CMainWindow& frame) {
  const int display = wxDisplay::GetFromWindow(&frame);
  return wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
}

}  // namespace

bool boardSizeFitsDisplay(const CMainWindow& frame, int boardSize) {
  const BoardCanvas* canvas = frame.boardCanvas();
  if (canvas == nullptr) return true;
  const wxRect area = displayAreaOf(frame);
  const wxSize extra = frame.GetSize() - frame.GetClientSize();
  return boardSizeFits(canvas->style(), boardSize, {std::max(0, extra.x), std::max(0, extra.y)},
                       {area.width, area.height});
}

int nextFittingBoardSize(const CMainWindow& frame, int size) {
  for (int next = size + 1; next <= kLargestBoardSize; ++next) {
    if (next >= kSmallestBoardSize && boardSizeFitsDisplay(frame, next)) return next;
  }
  return kSmallestBoardSize;
}

int boardSizeToOpen(const CMainWindow& frame, const BoardStyle& style, int size) {
  const wxRect area = displayAreaOf(frame);
  return largestFittingBoardSize(style, size, kUnframedFrameExtra, {area.width, area.height});
}

}  // namespace zm
