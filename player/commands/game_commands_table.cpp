// The game commands' rows: new game, load, save, take back, replay, go to a
// move and the automatic replay.
#include <array>

#include <wx/utils.h>

#include "cc_engine/engine_host.h"
#include "cc_engine/game/game_view.h"
#include "cc_engine/game/search_view.h"
#include "player/commands/automatic_replay_commands.h"
#include "player/commands/command_table.h"
#include "player/commands/engine_menu_commands.h"
#include "player/commands/load_game_commands.h"
#include "player/commands/new_game_commands.h"
#include "player/commands/save_game_commands.h"
#include "player/commands/take_back_and_replay_commands.h"
#include "player/database/database_browser.h"
#include "player/database/database_session.h"
#include "player/main_window.h"
#include "player/text/command_ids.h"

namespace zm {

namespace {

// Rules out the game analysis alone: during other searches the take-back and replay rows stay
// available, because their handlers ask a busy engine to stop first.
bool notAnalysingAGame() { return cc::searchView().state != cc::StateGameAnalysis; }

void newGame(CMainWindow& frame) {
  // No handicap is passed, so the current one stays. The result is ignored: the title and menu are
  // set again even after a No.
  startNewGame(frame);
  // The title and menu follow once the menu that sent the command is done.
  frame.setTitleAndMenuAfterCommand();
}

bool outsideSetup(const CMainWindow& frame) { return !inSetupMode(frame); }

bool canTakeBack(const CMainWindow& frame) {
  return cc::gameView().ply > 0 && outsideSetup(frame) && notAnalysingAGame();
}

bool canReplay(const CMainWindow& frame) {
  // Moves taken back stay in the record: with 40 stored moves, ply 40 leaves nothing to replay,
  // while ply 39 leaves one.
  return cc::gameView().ply < cc::gameView().length && outsideSetup(frame) && notAnalysingAGame();
}

bool canGoToMove(const CMainWindow& frame) {
  // Needs an idle engine because goToMove returns without asking a search to stop. The ply test
  // fails only for an empty record, with ply and length both 0.
  return cc::searchView().state == cc::StateIdle && outsideSetup(frame) && (cc::gameView().ply > 0 || cc::gameView().ply < cc::gameView().length);
}

bool canReplayAutomatically(const CMainWindow& frame) {
  return canReplay(frame) && cc::searchView().state != cc::StatePermanentAnalysis;
}

bool replayingAutomatically(const CMainWindow& frame) { return frame.autoReplay().running; }

// Shift asks for the delay first.
void automaticReplay(CMainWindow& frame) { toggleAutoReplay(frame, wxGetKeyState(WXK_SHIFT)); }

void saveGameToDatabase(CMainWindow& frame) {
  // While composing, the game in progress is stored, as the move list shows it.
  int code = 0;
  // The lambda writes to a local by reference, so it has to run before withGameOnBoard returns; if
  // it did not run, code would stay 0 and count as success.
  frame.setupSession().withGameOnBoard([&code] { code = saveCurrentGameToDatabase(); });
  // Comes before the check of code, so the browser is refreshed after a failed store too.
  refreshDatabaseBrowser(frame.databaseBrowser());
  if (code == 0) return;
  cc::appendLogLine(storeFailureLogLine(code) + "\r\n");
  showDatabaseProblem(&frame, storeFailureText(code));
}

// A row holds the command, its handler, then optional tests for being available and being checked.
// Saving to the database has no setup test since its handler copes with composing.
constexpr std::array kRows = {
    MenuCommand{kCommandNewGame, &newGame},
    MenuCommand{kCommandLoadGame, &onLoadGame, &outsideSetup},
    MenuCommand{kCommandSaveGame, &onSaveGame, &outsideSetup},
    MenuCommand{kCommandTakeBack1Move, &takeBackOne, &canTakeBack},
    MenuCommand{kCommandTakeBackAll, &takeBackAllMoves, &canTakeBack},
    MenuCommand{kCommandReplay1Move, &replayOne, &canReplay},
    MenuCommand{kCommandReplayAll, &replayAllMoves, &canReplay},
    MenuCommand{kCommandGotoMove, &onGotoMove, &canGoToMove},
    MenuCommand{kCommandAutomaticReplay, &automaticReplay, &canReplayAutomatically, &replayingAutomatically},
    MenuCommand{kCommandSaveGameToDatabase, &saveGameToDatabase},
};

}  // namespace

MenuCommandTable gameCommands() { return kRows; }

}  // namespace zm
