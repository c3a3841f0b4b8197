#include "player/windows/clock_commands.h"

#include <wx/menu.h>
#include <wx/window.h>

#include "cc_engine/search/game_clock.h"
#include "player/dialogs/set_time_dialog.h"
#include "player/input/stop_request.h"
#include "player/windows/digital_clock_window.h"
#include "player/windows/mini_clock_window.h"

namespace zm {

SetTimeDialogRunner setTimeDialogRunner = runSetTimeDialog;

void runSetTimeDialog(wxWindow* parent) {
  CSetTimeDialog dialog(parent, cc::gameClock);
  dialog.ShowModal();
}

std::unique_ptr<wxMenu> clockMenu() {
  auto menu = std::make_unique<wxMenu>();
  menu->AppendCheckItem(kClockPauseCommand, "Pause")->Check(cc::gameClock.paused != 0);
  menu->Append(kClockSetTimeCommand, "Set time")->Enable(setTimeDialogRunner != nullptr && !engineBusy());
  return menu;
}

void showClockMenu(wxWindow* window) {
  const std::unique_ptr<wxMenu> menu = clockMenu();
  window->PopupMenu(menu.get());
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
    if (setTimeDialogRunner != nullptr && !engineBusy()) setTimeDialogRunner(parent);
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
