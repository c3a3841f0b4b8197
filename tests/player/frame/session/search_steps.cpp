// The engine's searches as the user meets them: F5 hands the computer a
// side and it answers the user's moves; Set time runs its dialog inside the
// ponder search, the engine's own think and the permanent analysis, each of
// which goes on afterwards; the graph reads the game the user sees while the
// engine ponders; Hint during the analysis says "No clue".
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "cc_engine/game/engine_commands.h"
#include "cc_engine/game/engine_options.h"
#include "cc_engine/game/game_flow_options.h"
#include "cc_engine/game/game_view.h"
#include "cc_engine/game/think.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/principal_variation.h"
#include "player/commands/command_table.h"
#include "player/commands/option_commands.h"
#include "player/frame/tool_windows.h"
#include "player/main_window.h"
#include "player/text/command_ids.h"
#include "player/windows/clock_commands.h"
#include "player/windows/digital_clock_window.h"
#include "player/windows/evaluation_graph_layout.h"
#include "player/windows/evaluation_graph_picture.h"
#include "player/windows/mini_clock_window.h"
#include "tests/player/frame/session/session.h"
#include "tests/support/positions.h"

namespace zm::session {
namespace {

using test::typeKeys;

// A black pawn's step forward that is free.
void stepBlackPawn(const BoardCanvas& canvas) {
  for (const auto& [from, to] : {std::pair{"c6", "c5"}, {"g6", "g5"}, {"i6", "i5"}, {"e6", "e5"}}) {
    const int pawn = cc::gameBoard[cc::test::sq(from)];
    if (pawn >= 28 && pawn <= 32 && cc::gameBoard[cc::test::sq(to)] == 0) {
      dragPiece(canvas, from, to);
      return;
    }
  }
  ADD_FAILURE() << "no black pawn can step forward";
}

// The reply the engine expects, when it has one for this position: the
// user's scripted pawn steps alone may walk into a quick mate.
void playExpectedReply(const BoardCanvas& canvas) {
  const std::string text = cc::test::moveText(cc::ponderMove);
  if (cc::ponderMove != 0 && text.size() == 4) {
    const std::string from = text.substr(0, 2), to = text.substr(2, 2);
    const int piece = cc::gameBoard[cc::test::sq(from.c_str())], target = cc::gameBoard[cc::test::sq(to.c_str())];
    if (piece >= 17 && piece <= 32 && !(target >= 17 && target <= 32)) {
      dragPiece(canvas, from.c_str(), to.c_str());
      return;
    }
  }
  stepBlackPawn(canvas);
}

// A horse brought out to guard e6 and e8, not the reply the engine ponders
// on (that would go on with the ponder search and its time): pawn steps
// alone may leave a mate in one against the king, which would end the
// engine's think at once.
void developBlackHorse(const BoardCanvas& canvas) {
  struct Jump {
    const char *from, *leg, *to;
  };
  for (const Jump& j : {Jump{"h9", "h8", "g7"}, Jump{"b9", "b8", "c7"}}) {
    const int horse = cc::gameBoard[cc::test::sq(j.from)];
    if (cc::test::mv((std::string(j.from) + j.to).c_str()) == cc::ponderMove) continue;
    if ((horse == 22 || horse == 23) && cc::gameBoard[cc::test::sq(j.leg)] == 0 &&
        cc::gameBoard[cc::test::sq(j.to)] == 0) {
      dragPiece(canvas, j.from, j.to);
      return;
    }
  }
  stepBlackPawn(canvas);
}

// Hint during permanent analysis, where no ponder move is known: the short
// search does not run under the analysis, and the user is told "No clue";
// the analysis goes on.
void addHintWhileAnalysingSteps(Session& s) {
  s.script.add("a click on the board while analysing", [&s] { s.clickRiver(); }, [&s] { return s.boardFocused(); });
  s.script.add("H while analysing", [&s] {
    s.dialogs.clear();
    typeKeys({"h"});
  }, [&s] { return test::xdotoolIdle() && s.dialogs.shown().size() == 1 && !s.dialogs.showing(); });
  s.script.add("No clue, and the analysis goes on", [&s] {
    EXPECT_EQ(s.dialogState, "No clue");
  }, [] { return cc::searchControl.programState == cc::StatePermanentAnalysis; });
}

}  // namespace

void addSearchSteps(Session& s) {
  const BoardCanvas& canvas = s.canvas;
  CMainWindow* frame = &s.frame;
  // F5 hands the computer red; the user answers with black, and the
  // computer answers that.
  s.script.add("a click on the board", [&s] { s.clickRiver(); }, [&s] { return s.boardFocused(); });
  s.script.add("F5", [] { typeKeys({"F5"}); }, [] { return cc::gameLength == 1 && cc::searchControl.programState == cc::StateIdle; }, 60);
  s.script.add("the user's reply", [&canvas] { dragPiece(canvas, "a6", "a5"); },
               [] { return cc::gameLength == 3 && cc::searchControl.programState == cc::StateIdle; }, 60);

  // Pondering: the graph reads the game the user sees; Set time runs its
  // dialog inside the ponder search, which goes on afterwards.
  const auto predicted = std::make_shared<cc::Move>(0);
  s.script.add("pondering on", [frame] { runMenuCommand(*frame, kCommandPonder); },
               [] { return cc::gameFlowOptions.ponderEnabled != 0; });
  s.script.add("pondering after the engine's answer", [&canvas] { playExpectedReply(canvas); },
               [] { return cc::gameLength == 5 && cc::searchControl.programState == cc::StatePonder; }, 60);
  s.script.add("the graph's texts while pondering", [predicted] {
    *predicted = cc::ponderMove;
    const GraphGame game = currentGraphGame();
    const GraphScale scale = graphScale(game.plies);
    const GraphPanelTexts shown = graphPanelTexts(game.plies, game.shownPly, game.startSide, scale);
    const GraphPanelTexts atGameEnd = graphPanelTexts(game.plies, cc::gameLength, cc::gameView().startSide, scale);
    EXPECT_EQ(shown.move, "Move = 3/3");
    EXPECT_EQ(shown.red, atGameEnd.red);
    EXPECT_EQ(shown.blue, atGameEnd.blue);
    EXPECT_NE(shown.red, "Red  = 0.00");
  }, {});
  s.script.add("Set time while pondering",
               [&s] { s.rightClick(s.frame.toolWindows().find<CDigitalClock>(), {"Down", "Down", "Return"}); },
               [&s] { return s.popupSeen() && s.setTimeShown(); });
  s.script.add("pondering on after the dialog", [&s] {
    EXPECT_TRUE(s.item(kClockSetTimeCommand).enabled);
    EXPECT_EQ(s.dialogState, "2") << "the dialog did not run inside the ponder search";
  }, [predicted] { return cc::searchControl.programState == cc::StatePonder && cc::ponderMove == *predicted; });

  // The engine thinks on its own move (the user played while it pondered):
  // Set time runs inside that search too, which waits for it.
  // Long enough that a loaded machine still finds the engine thinking when
  // the popup opens; "Stop thinking !" ends it once the dialog has closed.
  s.script.add("a longer think", [] { cc::changeEngineOptions([](cc::EngineOptions& o) { o.msPerMove = 120000; }); },
               {});
  s.script.add("the user's move while pondering", [&canvas] { developBlackHorse(canvas); },
               [] { return cc::searchControl.programState == cc::StateComputerMove; });
  s.script.add("Set time while the engine thinks",
               [&s] { s.rightClick(s.frame.toolWindows().find<CMiniClockDialog>(), {"Down", "Down", "Return"}); },
               [&s] { return s.popupSeen() && s.setTimeShown(); });
  s.script.add("thinking on after the dialog", [&s] {
    EXPECT_TRUE(s.item(kClockSetTimeCommand).enabled);
    EXPECT_TRUE(s.item(kClockPauseCommand).enabled);
    EXPECT_EQ(s.dialogState, "1") << "the dialog did not run inside the engine's search";
    EXPECT_EQ(cc::searchControl.programState, cc::StateComputerMove);
    cc::changeEngineOptions([](cc::EngineOptions& o) { o.msPerMove = 700; });
    runMenuCommand(s.frame, kCommandStopThinking);
  }, {});
  s.script.add("the engine's move", {}, [] { return cc::gameLength >= 7 && cc::searchControl.programState != cc::StateComputerMove; }, 60);

  // Permanent analysis: Set time runs inside it, and it goes on.
  s.script.add("permanent analysis", [frame] { runMenuCommand(*frame, kCommandPermanentAnalysis); },
               [] { return cc::searchControl.programState == cc::StatePermanentAnalysis; });
  s.script.add("Set time while analysing",
               [&s] { s.rightClick(s.frame.toolWindows().find<CMiniClockDialog>(), {"Down", "Down", "Return"}); },
               [&s] { return s.popupSeen() && s.setTimeShown(); });
  s.script.add("analysing on after the dialog", [&s] {
    EXPECT_EQ(s.dialogState, "5") << "the dialog did not run inside the analysis";
  }, [] {
    return cc::searchControl.programState == cc::StatePermanentAnalysis && cc::gameFlowOptions.permanentAnalysis == 1;
  });
  addHintWhileAnalysingSteps(s);
  s.script.add("the engine at rest", [frame] {
    runMenuCommand(*frame, kCommandPermanentAnalysis);
    setPondering(false);
  }, [] { return cc::searchControl.programState == cc::StateIdle; });
}

}  // namespace zm::session
