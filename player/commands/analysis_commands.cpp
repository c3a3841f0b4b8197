// "Analyze a game...": the engine judges the game's moves from inside the
// command, pumping messages while it searches, so the same command, entered
// again from the pump, stops it.
#include <array>

#include <wx/defs.h>

#include "cc_engine/game/game_analysis.h"
#include "cc_engine/game/game_flow_view.h"
#include "cc_engine/game/game_view.h"
#include "cc_engine/game/search_view.h"
#include "cc_engine/game/think.h"
#include "cc_engine/game/engine_options.h"
#include "player/commands/command_table.h"
#include "player/commands/option_commands.h"
#include "player/dialogs/game_analysis_dialog.h"
#include "player/services/stop_request.h"
#include "player/main_window.h"
#include "player/services/window_refresh.h"
#include "player/text/command_ids.h"
#include "player/text/translation_rows.h"

namespace zm {

namespace {

// Set from the pump to end a running analysis between two positions.
std::uint32_t stopAnalysis = 0;

cc::AnalysisLabels analysisLabels() {
  return {tr(txtBadMove), tr(txtBetterMove), tr(txtThisMove), tr(txtAlternateMove)};
}

void analyzeGame(CMainWindow& frame) {
  if (cc::searchView().state != cc::StateIdle) {
    // Only a game analysis leaves the item enabled while busy: stop it.
    if (cc::searchView().state != cc::StateGameAnalysis) return;
    stopAnalysis = 1;
    requestStop(cc::StopNone);
    return;
  }
  if (cc::gameView().length <= 0 || frame.autoReplay().running || frame.setupMode()) return;
  cc::AnalysisRequest request{};
  CAnalyseDialog dialog(&frame, request, cc::gameView().length);
  if (dialog.ShowModal() != wxID_OK) return;
  const bool ponder = cc::gameFlowView().ponderEnabled;
  cc::changeEngineOptions([](cc::EngineOptions& o) { o.ponder = false; });
  stopAnalysis = 0;
  cc::analyzeGameReport(request, &stopAnalysis, analysisLabels());
  givePonderingBack(ponder);
  // The board shows the game again, and the findings are in the moves'
  // comments.
  refreshBoard();
  refreshMoveWindows();
}

bool analysisAllowed(const CMainWindow& frame) {
  // A composed position stands on the board, not the game's: no move of the
  // game can be searched from it.
  return (cc::searchView().state == cc::StateIdle && cc::gameView().length > 0 &&
          !frame.autoReplay().running && !frame.setupMode()) ||
         cc::searchView().state == cc::StateGameAnalysis;
}

constexpr std::array kRows = {
    MenuCommand{kCommandAnalyzeAGame, &analyzeGame, &analysisAllowed},
};

}  // namespace

MenuCommandTable analysisCommands() { return kRows; }

}  // namespace zm
