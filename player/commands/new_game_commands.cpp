#include "player/commands/new_game_commands.h"

#include <cstdint>
#include <filesystem>
#include <optional>

#include "cc_engine/engine_host.h"
#include "cc_engine/game/endgame_library_commands.h"
#include "cc_engine/game/engine_options.h"
#include "cc_engine/game/engine_resources_view.h"
#include "cc_engine/game/game_flow.h"
#include "cc_engine/game/game_flow_view.h"
#include "cc_engine/search/search_values.h"
#include "platform/question/question_box.h"
#include "player/board/board_canvas.h"
#include "player/frame/program_folders.h"
#include "player/main_window.h"
#include "player/services/computer_move.h"
#include "player/services/stop_request.h"
#include "player/services/window_refresh.h"
#include "player/windows/think_window.h"

namespace zm {

namespace {

constexpr const char* kNewGameQuestion = "New Game ?";
constexpr const char* kNewGameCaption = "Zorvan";

}  // namespace

bool startNewGame(CMainWindow& frame, std::optional<std::uint32_t> handicap) {
  if (!askYesNo(&frame, kNewGameQuestion, kNewGameCaption)) return false;
  if (!cc::endgameLibraryLoaded()) {
    // Only looked up again: it is started and its files registered at start-up.
    if (const std::filesystem::path folder = programFolder(); !folder.empty()) cc::loadEndgameLibraryFrom(folder);
  }
  if (engineBusy()) {
    // Another request already waits: no new game comes, so the handicap stays.
    if (!requestStop(cc::StopNewGame)) return false;
    // The step after the search sets up the new game from this value.
    if (handicap) cc::changeEngineOptions([&handicap](cc::EngineOptions& o) { o.handicap = *handicap; });
    return true;
  }
  if (handicap) cc::changeEngineOptions([&handicap](cc::EngineOptions& o) { o.handicap = *handicap; });
  beginNewGame(frame);
  return true;
}

void beginNewGame(CMainWindow& frame) {
  if (engineBusy()) return;
  cc::requestNewGame();
  // Composing goes on over the new game, whose start is now the game's own
  // position.
  frame.setupSession().gameReplaced();
  // The last game's search lines do not belong to the new one.
  if (CThinkWindow* thinking = frame.toolWindows().find<CThinkWindow>()) thinking->clearOutput();
  refreshMoveWindows();
  refreshTarget(RefreshTarget::GameStatus);
  if (BoardCanvas* canvas = frame.boardCanvas()) canvas->relayout();
  refreshBoard();
  cc::playSound(cc::Sound::NewGame);
  if (cc::gameFlowView().permanentAnalysis && !engineBusy()) startComputerMove(cc::ThinkPermanentAnalysis, 0);
}

}  // namespace zm
