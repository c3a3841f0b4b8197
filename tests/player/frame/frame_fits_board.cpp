/*
 * Checks that the frame, its canvas, its toolbars and the X server agree on one window size. The
 * toolkit's own state is compared first, and the server is asked only once that holds.
 */
#include "tests/player/frame/frame_fits_board.h"

#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

#include "player/board/board_canvas.h"
#include "player/frame/toolbars.h"
#include "player/main_window.h"
#include "tests/player/frame/server_window.h"

namespace zm::test {

bool frameFitsBoard(const CMainWindow& frame, int boardSize) {
  const BoardCanvas& canvas = *frame.boardCanvas();
  if (frame.settings().boardSize != boardSize || canvas.GetSize() != canvas.boardSize()) return false;
  for (const ToolbarShape& shape : kToolbarShapes) {
    if (frame.toolbars().bar(shape.kind)->IsShown() !=
        toolbarVisible(shape.kind, boardSize, frame.gameToolbarShown(), frame.designToolbarShown()))
      return false;
  }
  const wxSize client = frame.GetClientSize();
  if (client != frame.GetSizer()->GetMinSize()) return false;
  const ServerWindow real = serverWindowOf(&frame);
  // The menu bar lies outside the toolkit's client size, so its height is added: a client of
  // 600x500 with a bar 25 high expects 600x525, also as both size hints.
  const wxSize expected = client + wxSize(0, frame.GetMenuBar()->GetSize().y);
  return real.found && real.size == expected && real.minHint == expected && real.maxHint == expected;
}

}  // namespace zm::test
