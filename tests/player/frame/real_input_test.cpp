// The program as a user meets it: started on its own display under a window
// manager and driven with the pointer and the keyboard through the X server
// (xdotool), every popup menu and tool window in the states the user finds
// them in. One start serves every case: the program, its windows and the
// engine go from state to state as a game against the computer does; what
// the user meets only in a program that comes back after a close is met in
// one restart at the end. Each feature's steps are in session/.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <wx/dialog.h>
#include <wx/display.h>

#include "cc_engine/engine_host.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/game_clock.h"
#include "player/commands/game_file_dialogs.h"
#include "player/dialogs/choose_language_dialog.h"
#include "player/frame/tool_windows.h"
#include "player/main_window.h"
#include "player/program/program_host.h"
#include "player/text/language_menus.h"
#include "player/windows/comment_window.h"
#include "player/windows/digital_clock_window.h"
#include "player/windows/evaluation_graph_window.h"
#include "player/windows/mini_clock_window.h"
#include "player/windows/move_list_window.h"
#include "tests/player/frame/managed_session.h"
#include "tests/player/frame/real_input.h"
#include "tests/player/frame/session/session.h"
#include "tests/player/frame/window_manager_display.h"

namespace zm {
namespace {

using test::clickAt;
using test::screenPointOf;
using test::waitFor;

TEST(RealInput, EveryCommandWorksWhereTheUserMeetsIt) {
  // Only a guard against a session that hangs: each of its steps has its
  // own bound. It takes some 75 s alone and several times that under the
  // sanitizers on a loaded machine; ctest ends a test after 1500 s.
  test::runSessionUnderWindowManager("RealInput.SessionOnTheManagersDisplay", 1200);
}

// A first start's language question: centred on the screen, answered with a
// click.
void answerTheLanguageQuestion() {
  CChooseLanguageDialog chooser(nullptr);
  EXPECT_FALSE(chooser.GetIcons().IsEmpty()) << "no program icon";
  const wxRect screen = wxDisplay(0u).GetClientArea();
  int looks = 0, steady = 0, wait = 0;
  bool reported = false;
  const int answer = test::showModalAnd(chooser, [&](wxDialog& dialog) {
    const wxRect r = dialog.GetScreenRect();
    const wxPoint off = wxPoint(r.x + r.width / 2, r.y + r.height / 2) -
                        wxPoint(screen.x + screen.width / 2, screen.y + screen.height / 2);
    const bool centred = std::abs(off.x) <= 40 && std::abs(off.y) <= 40;
    // The window manager may not have placed it yet, or may move it once.
    if (!centred) {
      steady = 0;
      if (++looks < 60) return false;
      if (!reported) ADD_FAILURE() << "the language dialog stands at " << r.x << "," << r.y;
      reported = true;
    } else if (++steady < 5) {
      return false;
    }
    // Clicked until the dialog ends: a click while it still moved missed.
    if (wait > 0) --wait;
    if (wait == 0 && test::xdotoolIdle()) {
      clickAt(screenPointOf(dialog.FindWindow(kLanguageButtons[1].control)));
      wait = 20;
    }
    return false;
  });
  EXPECT_EQ(chosenLanguage(answer), kEnglish);
  ASSERT_TRUE(waitFor(test::xdotoolIdle));
}

TEST(RealInput, SessionOnTheManagersDisplay) {
  if (!test::isWindowManagerChild()) GTEST_SKIP() << "runs in the child of EveryCommandWorks...";
  // A first start with the clocks, the graph, the move list and the comments
  // open, quick engine moves; pondering is switched on later: with it on,
  // the engine would answer a reply from its ponder search, whichever side it
  // plays.
  test::SessionOpening opening;
  ASSERT_NO_FATAL_FAILURE(opening.open({{"ClockWindow", 1},
                                        {"MiniClockWindow", 1},
                                        {"BarGraphWindow", 1},
                                        {"GameListWindow", 1},
                                        {"CommentsWindow", 1},
                                        {"ThinkingWindow", 0},
                                        {"TC", cc::TimePerMove},
                                        {"thinkingTime", 700},
                                        {"Ponder", 0}}));
  {
    SCOPED_TRACE("a first start's language question: centred on the screen, answered with a click");
    ASSERT_NO_FATAL_FAILURE(answerTheLanguageQuestion());
  }

  // As the program starts: its host, and the game flow that plays the
  // engine's moves.
  startEngineServices();
  CMainWindow* frame = test::startProgramOnScreen();
  ASSERT_NE(frame, nullptr);
  const ToolWindowSet& tools = frame->toolWindows();
  ASSERT_TRUE(waitFor([&] {
    return session::allShown({frame, tools.find<CDigitalClock>(), tools.find<CMiniClockDialog>(), tools.find<CBarGraph>(),
                              tools.find<CListeWindow>(), tools.find<CCommentWindow>()});
  })) << "the windows did not all open";

  session::Session s(*frame, opening.folder());
  // The features in the order the session meets them, each beginning where
  // the one before left the game.
  ASSERT_NO_FATAL_FAILURE(session::addGrownBoardSteps(s));
  ASSERT_NO_FATAL_FAILURE(session::addIdleClockSteps(s));
  ASSERT_NO_FATAL_FAILURE(session::addSetupSteps(s));
  ASSERT_NO_FATAL_FAILURE(session::addSearchSteps(s));
  ASSERT_NO_FATAL_FAILURE(session::addLogWindowSteps(s));
  ASSERT_NO_FATAL_FAILURE(session::addWalkSteps(s));
  ASSERT_NO_FATAL_FAILURE(session::addGoToMoveSteps(s));
  ASSERT_NO_FATAL_FAILURE(session::addMarkAndEvaluationSteps(s));
  ASSERT_NO_FATAL_FAILURE(session::addGameFileSteps(s));
  ASSERT_NO_FATAL_FAILURE(session::addPonderingSteps(s));
  ASSERT_NO_FATAL_FAILURE(session::addDatabaseBrowserSteps(s));

  s.script.describeWith([frame] {
    wxWindow* focus = wxWindow::FindFocus();
    return "state " + std::to_string(cc::searchControl.programState) + ", ply " + std::to_string(cc::gamePly) + " of " +
           std::to_string(cc::gameLength) + ", focus in " +
           (focus != nullptr ? wxGetTopLevelParent(focus)->GetLabel().utf8_string() : std::string("none")) +
           (frame->IsActive() ? ", main window active" : "");
  });
  {
    session::ScriptingHost host(cc::host(), s.script);
    EXPECT_TRUE(session::runScript(s.script)) << "the session ran out of time";
  }
  setFileQuestion({});
  EXPECT_TRUE(waitFor(test::xdotoolIdle));
  EXPECT_TRUE(waitFor([] { return cc::searchControl.programState == cc::StateIdle; }));
  test::closeProgram(frame);
  session::afterARestartAtMedium(opening.folder(), s.dialogs);
}

}  // namespace
}  // namespace zm
