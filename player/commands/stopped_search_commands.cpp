/*
 * Maps the reason a search was stopped to the command that wanted the stop, which can go ahead now
 * that the search has unwound.
 */
#include "player/commands/stopped_search_commands.h"

#include "cc_engine/search/search_values.h"
#include "player/commands/engine_menu_commands.h"
#include "player/commands/load_game_commands.h"
#include "player/commands/save_game_commands.h"
#include "player/database/database_session.h"
#include "player/main_window.h"

namespace zm {

void runStoppedCommand(cc::StopReason reason) {
  // With no main frame there is nothing to run the command on, so it is dropped.
  if (mainFrame() == nullptr) return;
  CMainWindow& frame = *mainFrame();
  switch (reason) {
    case cc::StopNextBest: nextBestMove(frame); break;
    case cc::StopLoadGame: onLoadGame(frame); break;
    case cc::StopLoadDatabaseGame: loadPendingDatabaseGame(); break;
    case cc::StopSaveGame: saveAfterStoppedSearch(frame); break;
    // Reasons without a command here need no follow-up.
    default: break;
  }
}

}  // namespace zm
