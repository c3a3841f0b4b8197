// The engine commands' rows.
#include <array>

#include "cc_engine/game/game_flow_view.h"
#include "cc_engine/game/game_view.h"
#include "cc_engine/game/search_view.h"
#include "cc_engine/game/think.h"
#include "player/board/board_canvas.h"
#include "player/commands/command_table.h"
#include "player/commands/engine_menu_commands.h"
#include "player/main_window.h"
#include "player/text/command_ids.h"

namespace zm {

namespace {

// False during pondering and permanent analysis too, not only while the computer thinks on its
// move.
bool idle() { return cc::searchView().state == cc::StateIdle; }

// Narrower than playNow, which also answers while pondering: the menu item is grey then, but the
// F5 key still gets through, as runKeyCommand skips this test.
bool canPlayNow(const CMainWindow& frame) { return idle() && !inSetupMode(frame) && !frame.autoReplay().running; }

bool canPlayNextBest(const CMainWindow& frame) {
  // nextBestMove reads record[ply - 1], so at least one move must have been played; at ply 1 it
  // replaces record[0].
  return !inSetupMode(frame) && cc::gameView().ply > 0 && (idle() || cc::searchView().state == cc::StatePonder) &&
         !frame.autoReplay().running;
}

bool canHint(const CMainWindow& frame) {
  const cc::ProgramState s = cc::searchView().state;
  // Permanent analysis is let through: showHint then starts no search of its own and uses the
  // ponder move if there is one.
  return !inSetupMode(frame) && s != cc::StateComputerMove && s != cc::StateGameAnalysis && s != cc::StateHint;
}

bool canSwitchComputer(const CMainWindow& frame) { return idle() && !inSetupMode(frame); }
// Checked only when the computer plays neither side. With the computer on red alone it is
// unchecked; toggleNoComputer then clears both sides, and a second call sets both.
bool noComputer(const CMainWindow&) { return !cc::gameFlowView().computerPlaysRed && !cc::gameFlowView().computerPlaysBlack; }

// Allowed during a search, since togglePermanentAnalysis stops or starts searches itself.
bool canAnalysePermanently(const CMainWindow& frame) { return !frame.autoReplay().running; }
bool analysingPermanently(const CMainWindow&) { return cc::gameFlowView().permanentAnalysis; }

bool showingComputedMoves(const CMainWindow& frame) { return frame.settings().spyComputing != 0; }

// A row holds plain function pointers that take only the frame, so the side is fixed at compile
// time: 0 is red, anything else black.
template <int Side>
bool ironPawnShown(const CMainWindow& frame) {
  if (frame.boardCanvas() == nullptr) return false;
  const BoardScene& scene = frame.boardCanvas()->scene();
  return Side == 0 ? scene.redIronPawn : scene.blackIronPawn;
}

template <int Side>
void switchIronPawn(CMainWindow& frame) {
  toggleIronPawn(frame, Side);
}

// setLowPriority sets the value from what the system reports, so a refused return to normal leaves
// Low checked.
bool lowPriorityShown(const CMainWindow&) { return lowPriority == -1; }
bool normalPriorityShown(const CMainWindow&) { return lowPriority == 0; }

// The lambdas capture nothing, so they convert to the row's function pointers; they adapt
// functions that take no frame.
constexpr std::array kRows = {
    MenuCommand{kCommandPlayOnTheCurrentPosition, &playNow, &canPlayNow},
    MenuCommand{kCommandStopThinking, [](CMainWindow&) { stopThinking(); }},
    MenuCommand{kCommandNextBestMove, &nextBestMove, &canPlayNextBest},
    MenuCommand{kCommandHint, &showHint, &canHint},
    MenuCommand{kCommandNoComputerMode, [](CMainWindow&) { toggleNoComputer(); }, &canSwitchComputer,
                &noComputer},
    MenuCommand{kCommandPermanentAnalysis, &togglePermanentAnalysis, &canAnalysePermanently,
                &analysingPermanently},
    MenuCommand{kCommandShowComputedMovesArrows, &toggleComputedMoves, nullptr, &showingComputedMoves},
    MenuCommand{kCommandHandicapBlackIronPawn, &switchIronPawn<1>, nullptr, &ironPawnShown<1>},
    MenuCommand{kCommandHandicapRedIronPawn, &switchIronPawn<0>, nullptr, &ironPawnShown<0>},
    MenuCommand{kCommandProcessPriorityLevelLow, [](CMainWindow&) { setLowPriority(true); }, nullptr,
                &lowPriorityShown},
    MenuCommand{kCommandProcessPriorityLevelNormal, [](CMainWindow&) { setLowPriority(false); }, nullptr,
                &normalPriorityShown},
};

}  // namespace

MenuCommandTable engineCommands() { return kRows; }

}  // namespace zm
