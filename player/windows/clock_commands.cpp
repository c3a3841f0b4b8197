#include "player/windows/clock_commands.h"

#include <wx/menu.h>
#include <wx/window.h>

#include "cc_engine/search/game_clock.h"
#include "player/windows/digital_clock_window.h"
#include "player/windows/mini_clock_window.h"

namespace zm {

SetTimeDialogRunner setTimeDialogRunner = nullptr;

void showClockMenu(wxWindow* window) {
  wxMenu menu;
  menu.AppendCheckItem(kClockPauseCommand, "Pause")->Check(cc::gameClock.paused != 0);
  menu.Append(kClockSetTimeCommand, "Set time")->Enable(setTimeDialogRunner != nullptr);
  window->PopupMenu(&menu);
}

bool runClockCommand(int command, wxWindow* parent, bool rotation) {
  if (command == kClockPauseCommand) {
    if (cc::gameClock.paused)
      cc::gameClock.resume();
    else
      cc::gameClock.pause();
    refreshClockWindows(rotation);
    return true;
  }
  if (command == kClockSetTimeCommand) {
    if (setTimeDialogRunner != nullptr) setTimeDialogRunner(parent);
    refreshClockWindows(rotation);
    return true;
  }
  return false;
}

void refreshClockWindows(bool rotation) {
  if (digitalClockWindow != nullptr) digitalClockWindow->refresh(rotation);
  if (miniClockWindow != nullptr) miniClockWindow->refresh(rotation);
}

}  // namespace zm
