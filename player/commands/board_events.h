// The main frame's mouse and keyboard: the board's presses, moves, releases,
// double-clicks and right-clicks, and the frame's keys. The logic sits in
// plain functions; the bindings only turn events into their calls.
#pragma once

#include <memory>
#include <string>

class wxMenu;

namespace zm {

class CMainWindow;

// Binds the board's mouse and the frame's keys. The frame calls it once,
// after it has made its board.
void installBoardInput(CMainWindow& frame);

// The move input mode changed: a move the mouse has begun on the frame's
// board is dropped and the piece goes back.
void boardSelectionModeChanged(CMainWindow& frame, bool dragAndDrop);

// The board's right-click menu: the setup commands in setup mode, else the
// command that enters it; each item enabled as its command is.
std::unique_ptr<wxMenu> boardPopupMenu(CMainWindow& frame);

// A key pressed in the main frame (a wx key code); false when it is no key
// of the board's, so that the default handling goes on.
bool handleBoardKey(CMainWindow& frame, int keyCode);

// The static evaluation of the working position as the double-click with
// Shift shows it.
struct EvaluationReport {
  std::string caption;
  std::string text;
};
EvaluationReport staticEvaluationReport();

}  // namespace zm
