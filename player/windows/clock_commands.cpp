#include "player/windows/clock_commands.h"

#include <wx/menu.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include "cc_engine/game/engine_commands.h"
#include "cc_engine/game/engine_options.h"
#include "cc_engine/game/think.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/game_clock.h"
#include "player/commands/engine_menu_commands.h"
#include "player/dialogs/set_time_dialog.h"
#include "player/input/stop_request.h"
#include "player/sheets/engine_table_work.h"
#include "player/windows/digital_clock_window.h"
#include "player/windows/mini_clock_window.h"

namespace zm {

SetTimeDialogRunner setTimeDialogRunner = runSetTimeDialog;

namespace {

// The search the dialog stopped goes on: pondering on the move it was on,
// the permanent analysis on the same position. A stop with no reason
// switches the analysis off; it was on, so it is switched on again.
void restartStoppedSearch(std::uint32_t stopped, cc::Move predicted) {
  if (cc::searchControl.programState != cc::kIdle) return;
  if (stopped == cc::ThinkPonder) {
    if (cc::ponderEnabled != 0 && cc::prepareToPonderOn(predicted)) startComputerMove(cc::ThinkPonder, 0);
  } else if (stopped == cc::ThinkPermanentAnalysis) {
    cc::changeEngineOptions([](cc::EngineOptions& o) { o.permanentAnalysis = 1; });
    startComputerMove(cc::ThinkPermanentAnalysis, 0);
  }
}

}  // namespace

void runSetTimeDialog(wxWindow* parent) {
  CSetTimeDialog dialog(parent, cc::gameClock);
  dialog.ShowModal();
}

SetTimeWay setTimeWay() {
  if (cc::searchControl.programState == cc::kIdle) return SetTimeWay::Now;
  // The dialog's loop never nests in the search's pump: a search on the
  // user's time gives way to it, the engine's own move is waited for.
  const bool onUsersTime = cc::searchControl.programState == cc::ThinkPonder || cc::searchControl.programState == cc::ThinkPermanentAnalysis;
  return onUsersTime && !stopPending() ? SetTimeWay::StopAndRestart : SetTimeWay::Wait;
}

std::unique_ptr<wxMenu> clockMenu() {
  auto menu = std::make_unique<wxMenu>();
  menu->AppendCheckItem(kClockPauseCommand, "Pause")->Check(cc::gameClock.paused != 0);
  menu->Append(kClockSetTimeCommand, "Set time")
      ->Enable(setTimeDialogRunner != nullptr && setTimeWay() != SetTimeWay::Wait);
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
    if (setTimeDialogRunner == nullptr) return true;
    switch (setTimeWay()) {
      case SetTimeWay::Now:
        setTimeDialogRunner(parent);
        refreshClockWindows(rotation);
        break;
      case SetTimeWay::StopAndRestart: {
        const std::uint32_t stopped = cc::searchControl.programState;
        // The stop takes the predicted move back and forgets it.
        const cc::Move predicted = cc::ponderMove;
        cc::stopSearch(cc::StopNone);
        afterSearchUnwound([stopped, predicted, parent = wxWeakRef<wxWindow>(parent), rotation] {
          if (setTimeDialogRunner != nullptr) setTimeDialogRunner(parent.get());
          refreshClockWindows(rotation);
          restartStoppedSearch(stopped, predicted);
        });
        break;
      }
      case SetTimeWay::Wait: break;
    }
    return true;
  }
  return false;
}

void refreshClockWindows(bool rotation) {
  if (digitalClockWindow != nullptr) digitalClockWindow->refresh(rotation);
  if (miniClockWindow != nullptr) miniClockWindow->refresh(rotation);
}

}  // namespace zm
