// The game commands' rows: new game, load, save, take back, replay, go to a
// move and the automatic replay.
#include <array>

#include <wx/utils.h>

#include "cc_engine/engine_host.h"
#include "cc_engine/game/game_view.h"
#include "cc_engine/game/search_view.h"
#include "player/commands/command_table.h"
#include "player/commands/engine_menu_commands.h"
#include "player/commands/game_commands.h"
#include "player/database/database_browser.h"
#include "player/database/database_session.h"
#include "player/main_window.h"

namespace zm {

namespace {

bool notAnalysingAGame() { return cc::searchView().state != cc::StateGameAnalysis; }

void newGame(CMainWindow& frame) {
  startNewGame(frame);
  // The title and menu follow once the menu that sent the command is done.
  frame.CallAfter([&frame] { frame.setTitleAndMenu(); });
}

bool outsideSetup(const CMainWindow& frame) { return !inSetupMode(frame); }

bool canTakeBack(const CMainWindow& frame) {
  return cc::gameView().ply > 0 && outsideSetup(frame) && notAnalysingAGame();
}

bool canReplay(const CMainWindow& frame) {
  return cc::gameView().ply < cc::gameView().length && outsideSetup(frame) && notAnalysingAGame();
}

bool canGoToMove(const CMainWindow& frame) {
  return cc::searchView().state == cc::StateIdle && outsideSetup(frame) && (cc::gameView().ply > 0 || cc::gameView().ply < cc::gameView().length);
}

bool canReplayAutomatically(const CMainWindow& frame) {
  return canReplay(frame) && cc::searchView().state != cc::StatePermanentAnalysis;
}

bool replayingAutomatically(const CMainWindow& frame) { return frame.autoReplay().running; }

// Shift asks for the delay first.
void automaticReplay(CMainWindow& frame) { toggleAutoReplay(frame, wxGetKeyState(WXK_SHIFT)); }

void saveGameToDatabase(CMainWindow& frame) {
  const int code = saveCurrentGameToDatabase();
  refreshDatabaseBrowser(frame.databaseBrowser());
  if (code == 0) return;
  cc::appendLogLine(storeFailureLogLine(code) + "\r\n");
  showDatabaseProblem(&frame, storeFailureText(code));
}

constexpr std::array kRows = {
    MenuCommand{40009, &newGame},
    MenuCommand{40001, &onLoadGame, &outsideSetup},
    MenuCommand{40003, &onSaveGame, &outsideSetup},
    MenuCommand{40012, &takeBackOne, &canTakeBack},
    MenuCommand{40013, &takeBackAllMoves, &canTakeBack},
    MenuCommand{40014, &replayOne, &canReplay},
    MenuCommand{40016, &replayAllMoves, &canReplay},
    MenuCommand{40073, &onGotoMove, &canGoToMove},
    MenuCommand{40187, &automaticReplay, &canReplayAutomatically, &replayingAutomatically},
    MenuCommand{40133, &saveGameToDatabase},
};

}  // namespace

MenuCommandTable gameCommands() { return kRows; }

}  // namespace zm
