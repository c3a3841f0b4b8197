#include "player/windows/clock_commands.h"

#include <wx/menu.h>
#include <wx/window.h>

#include "cc_engine/game/game_clock_commands.h"
#include "cc_engine/game/game_clock_view.h"
#include "player/controls/popup_position.h"
#include "player/dialogs/set_time_dialog.h"
#include "player/screen/spot_beside_window.h"
#include "player/windows/digital_clock_window.h"
#include "player/windows/mini_clock_window.h"

namespace zm {

SetTimeDialogRunner setTimeDialogRunner = runSetTimeDialog;

void runSetTimeDialog(wxWindow* parent) {
  CSetTimeDialog dialog(parent);
  // Beside the clock it sets, whose times it would otherwise hide.
  openBesideParent(dialog);
  dialog.ShowModal();
}

std::unique_ptr<wxMenu> clockMenu() {
  auto menu = std::make_unique<wxMenu>();
  menu->AppendCheckItem(kClockPauseCommand, "Pause")->Check(cc::gameClockView().paused != 0);
  menu->Append(kClockSetTimeCommand, "Set time")->Enable(setTimeDialogRunner != nullptr);
  return menu;
}

void showClockMenu(wxWindow* window) {
  const std::unique_ptr<wxMenu> menu = clockMenu();
  popupMenuCentredOnMouse(*window, *menu);
}

namespace {

void refreshClockWindows(const ToolWindowSet::Handle& windows, bool rotation) {
  if (windows != nullptr && *windows != nullptr) refreshClockWindows(**windows, rotation);
}

}  // namespace

bool runClockCommand(int command, wxWindow* parent, bool rotation, const ToolWindowSet::Handle& windows) {
  if (command == kClockPauseCommand) {
    if (cc::gameClockView().paused)
      cc::resumeClock();
    else
      cc::pauseClock();
    refreshClockWindows(windows, rotation);
    return true;
  }
  if (command == kClockSetTimeCommand) {
    // While the engine searches this runs inside its message pump: the
    // dialog's modal loop holds the search until the user answers. The
    // dialog changes only the clock's two times, which the search reads as
    // plain values.
    if (setTimeDialogRunner != nullptr) setTimeDialogRunner(parent);
    refreshClockWindows(windows, rotation);
    return true;
  }
  return false;
}

void refreshClockWindows(const ToolWindowSet& windows, bool rotation) {
  if (CDigitalClock* clock = windows.find<CDigitalClock>()) clock->refresh(rotation);
  if (CMiniClockDialog* clock = windows.find<CMiniClockDialog>()) clock->refresh(rotation);
}

}  // namespace zm
