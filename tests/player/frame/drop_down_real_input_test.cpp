// The board size chosen from the toolbar's drop-down, again and again around
// new games, as a user does it: the arrow clicked, the size picked from the
// menu with the keys, the new game asked for with the toolbar's button and
// answered Yes, while the computer analyses. The menus of a new game wait
// while the computer thinks, and the next drop-down's own loop runs them:
// the menu it shows stays whole, and the program goes on.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/toolbar.h>

#include "cc_engine/engine_host.h"
#include "cc_engine/game/game_flow.h"
#include "cc_engine/game/game_flow_view.h"
#include "cc_engine/game/game_view.h"
#include "cc_engine/game/search_view.h"
#include "platform/settings/profile_store.h"
#include "platform/settings/window_placement.h"
#include "player/board/board_canvas.h"
#include "player/commands/command_table.h"
#include "player/frame/toolbars.h"
#include "player/main_window.h"
#include "player/program/program_host.h"
#include "player/program/termination_close.h"
#include "player/text/command_ids.h"
#include "player/text/language_menus.h"
#include "player/text/translated_text.h"
#include "tests/player/frame/managed_session.h"
#include "tests/player/frame/real_input.h"
#include "tests/player/frame/server_window.h"
#include "tests/player/frame/window_manager_display.h"
#include "tests/player/gui_app.h"
#include "tests/support/steps.h"

namespace zm {
namespace {

using test::clickAt;
using test::waitFor;

TEST(BoardSizeDropDown, PickedAroundNewGamesWhileTheComputerAnalyses) {
  test::runSessionUnderWindowManager("BoardSizeDropDownSession.OnTheManagersDisplay", 240);
}

// The shown toolbar that holds the button.
const wxToolBar* shownToolbarWith(const CMainWindow& frame, int command) {
  for (const ToolbarShape& shape : kToolbarShapes) {
    const wxToolBar* bar = frame.toolbars().bar(shape.kind);
    if (bar != nullptr && bar->IsShown() && bar->FindById(toWxId(command)) != nullptr) return bar;
  }
  return nullptr;
}

// Whether the button of the shown toolbar stands on the screen: a toolbar
// shown at the new board size is drawn some time after the size changed.
bool buttonOnScreen(const CMainWindow& frame, int command) {
  const wxToolBar* bar = shownToolbarWith(frame, command);
  return bar != nullptr && test::toolScreenRect(*bar, toWxId(command)).has_value();
}

bool analysing() { return cc::searchView().state == cc::StatePermanentAnalysis; }

TEST(BoardSizeDropDownSession, OnTheManagersDisplay) {
  if (!test::isWindowManagerChild()) GTEST_SKIP() << "runs in the child of BoardSizeDropDown";
  // An evening's settings: the medium board, pondering, the tool windows a
  // first start opens.
  test::SessionOpening opening;
  ASSERT_NO_FATAL_FAILURE(opening.open({{"Board size", 3}, {"Ponder", 1}}));
  // As the program starts: its host, which pumps the messages while the
  // computer thinks, and the game flow.
  startEngineServices();
  CMainWindow* frame = test::startProgramOnScreen();
  ASSERT_NE(frame, nullptr);
  BoardCanvas& canvas = *frame->boardCanvas();

  test::PopupAnswer popups;
  test::DialogAnswer dialogs;
  dialogs.leaveOpen({"wxGenericMessageDialog"});
  cc::test::Steps steps;
  const auto keysDone = [] { return test::xdotoolIdle(); };
  // Thinking: Ponder, Permanent analysis. The item is chosen once the menu
  // holds the keyboard: a busy program opens it late.
  const auto permanentAnalysis = [&](const std::string& name, bool on) {
    steps.add(name + ": the Thinking menu", [] { test::xdotool({"key", "alt+t"}); },
              [&] { return keysDone() && test::keyboardGrabbed(); });
    steps.add(name + ": Permanent analysis", [] { test::typeKeys({"Down", "Return"}); },
              [&, on] { return keysDone() && !test::keyboardGrabbed() && analysing() == on; });
  };
  steps.add("the frame made active with a click on the river", [&] {
    clickAt(canvas.GetScreenPosition() + wxPoint(canvas.GetSize().x / 2, canvas.GetSize().y / 2));
  }, [&] { return keysDone() && frame->IsActive(); });
  permanentAnalysis("analysis on", true);

  const auto pickSize = [&](int size) {
    steps.add("the board size drop-down, size " + std::to_string(size), [&, size] {
      const wxToolBar* bar = shownToolbarWith(*frame, kCommandNextBoardSize);
      ASSERT_NE(bar, nullptr);
      const std::optional<wxRect> tool = test::toolScreenRect(*bar, toWxId(kCommandNextBoardSize));
      ASSERT_TRUE(tool.has_value());
      // The menu lists the sizes from the smallest; its arrow ends the button.
      std::vector<std::string> keys(static_cast<std::size_t>(size), "Down");
      keys.push_back("Return");
      popups.answerWith(keys);
      popups.clear();
      clickAt(wxPoint(tool->GetRight() - 6, tool->y + tool->height / 2));
    }, [&, size] {
      // The menu has been shown and has closed, the keyboard let go with it
      // (keys typed before then are lost): the size picked may be the one
      // the board has already.
      return keysDone() && !popups.seen().empty() && !frame->toolbars().dropDownShown() &&
             !test::keyboardGrabbed() && frame->settings().boardSize == size && analysing() &&
             buttonOnScreen(*frame, kCommandNewGame);
    });
  };
  const auto newGame = [&](int round) {
    const std::string name = "new game " + std::to_string(round);
    steps.add(name + ": the toolbar's New game", [&] {
      const wxToolBar* bar = shownToolbarWith(*frame, kCommandNewGame);
      ASSERT_NE(bar, nullptr);
      const std::optional<wxPoint> centre = test::toolScreenCentre(*bar, toWxId(kCommandNewGame));
      ASSERT_TRUE(centre.has_value());
      dialogs.clear();
      clickAt(*centre);
    }, [&] { return keysDone() && dialogs.current() != nullptr && dialogs.current()->IsShown(); });
    steps.add(name + ": Yes", [&] {
      wxWindow* yes = dialogs.current()->FindWindow(wxID_YES);
      ASSERT_NE(yes, nullptr);
      clickAt(test::screenPointOf(yes));
    }, [&] {
      return keysDone() && !dialogs.showing() && cc::gameView().length == 0 && analysing() &&
             buttonOnScreen(*frame, kCommandNextBoardSize);
    });
  };

  // From the large toolbars to the small ones and back, a new game between.
  const int sizes[] = {2, 3, 1, 3, 2, 3};
  int round = 0;
  for (const int size : sizes) {
    pickSize(size);
    newGame(++round);
  }
  pickSize(3);
  permanentAnalysis("analysis off", false);
  // Each step's bound counts from when the input it gave has ended.
  steps.waitWhile([] { return !test::xdotoolIdle(); });
  // The steps run inside the analysis, which pumps the messages: a failed
  // step ends the dialog it left open and the analysis, so that the session
  // closes at once instead of analysing on until it is stopped.
  steps.onFailure([&] {
    if (wxDialog* open = dialogs.current(); open != nullptr && open->IsModal()) open->EndModal(wxID_NO);
    if (cc::gameFlowView().permanentAnalysis) runMenuCommand(*frame, kCommandPermanentAnalysis);
  });
  steps.describeWith([&] {
    const wxToolBar* bar = shownToolbarWith(*frame, kCommandNewGame);
    const std::optional<wxRect> tool = bar != nullptr ? test::toolScreenRect(*bar, toWxId(kCommandNewGame)) : std::nullopt;
    return "board size " + std::to_string(frame->settings().boardSize) + ", " + std::to_string(popups.seen().size()) +
           " menus shown, New game " +
           (tool ? "at " + std::to_string(tool->x) + "," + std::to_string(tool->y) + " " +
                       std::to_string(tool->width) + "x" + std::to_string(tool->height)
                 : std::string("not on the screen")) +
           (dialogs.showing() ? ", a dialog shown" : "") + (test::keyboardGrabbed() ? ", the keyboard grabbed" : "") +
           (analysing() ? ", analysing" : "");
  });
  EXPECT_TRUE(test::runStepsOnTimer(steps));

  test::closeProgramOfSession(frame);
}

// ---- the system asking the program to end while a drop-down's choice is applied

TEST(BoardSizeDropDown, ATerminationSignalWhileItsChoiceIsAppliedClosesOnlyOnceTheDropDownHasReturned) {
  test::runSessionUnderWindowManager("DropDownTerminationSession.OnTheManagersDisplay", 120);
}

// The choice of a drop-down is applied inside its loop, after its menu has
// gone: a choice slow to apply (a loaded machine, a larger board drawn) lets
// the close's ticks run while the loop has yet to read its menu again. The
// signal comes as the choice begins; each close asked of the main window is
// counted, and whether a drop-down's loop still ran then.
class SlowChoice : public wxEventFilter {
 public:
  SlowChoice() { wxEvtHandler::AddFilter(this); }
  ~SlowChoice() override { wxEvtHandler::RemoveFilter(this); }
  SlowChoice(const SlowChoice&) = delete;
  SlowChoice& operator=(const SlowChoice&) = delete;

  int FilterEvent(wxEvent& event) override {
    CMainWindow* frame = mainFrame();
    if (frame == nullptr) return Event_Skip;
    if (event.GetEventType() == wxEVT_CLOSE_WINDOW && event.GetEventObject() == frame) {
      ++closes;
      if (frame->toolbars().dropDownShown()) ++closesInTheDropDown;
    }
    if (event.GetEventType() == wxEVT_MENU && frame->toolbars().dropDownShown() && !chosen) {
      chosen = true;
      std::raise(SIGTERM);
      const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(600);
      waitFor([&] { return std::chrono::steady_clock::now() >= until; }, 5);
    }
    return Event_Skip;
  }

  bool chosen = false;
  int closes = 0;
  int closesInTheDropDown = 0;
};

TEST(DropDownTerminationSession, OnTheManagersDisplay) {
  if (!test::isWindowManagerChild()) GTEST_SKIP() << "runs in the child of BoardSizeDropDown";
  test::SessionOpening opening;
  ASSERT_NO_FATAL_FAILURE(opening.open({{"Board size", 3}, {"Ponder", 0}}));
  startEngineServices();
  CMainWindow* frame = test::startProgramOnScreen();
  ASSERT_NE(frame, nullptr);
  BoardCanvas& canvas = *frame->boardCanvas();
  const TerminationClose close;
  test::PopupAnswer popups;
  clickAt(canvas.GetScreenPosition() + wxPoint(canvas.GetSize().x / 2, canvas.GetSize().y / 2));
  ASSERT_TRUE(waitFor([&] { return test::xdotoolIdle() && frame->IsActive(); }))
      << "the frame was not made active";
  ASSERT_TRUE(waitFor([&] { return buttonOnScreen(*frame, kCommandNextBoardSize); }));
  const wxToolBar* bar = shownToolbarWith(*frame, kCommandNextBoardSize);
  ASSERT_NE(bar, nullptr);
  const std::optional<wxRect> tool = test::toolScreenRect(*bar, toWxId(kCommandNextBoardSize));
  ASSERT_TRUE(tool.has_value());
  SlowChoice choice;
  // The second size of the menu, the smallest first.
  popups.answerWith({"Down", "Down", "Return"});
  clickAt(wxPoint(tool->GetRight() - 6, tool->y + tool->height / 2));
  EXPECT_TRUE(waitFor([] { return mainFrame() == nullptr; }, 60)) << "the program goes on";
  EXPECT_TRUE(choice.chosen) << "no size was chosen from the drop-down";
  EXPECT_GE(choice.closes, 1);
  EXPECT_EQ(choice.closesInTheDropDown, 0) << "the main window was closed under a drop-down's loop";
  if (CMainWindow* left = mainFrame()) left->Close(true);
  waitFor([] { return mainFrame() == nullptr; });
  cc::disableGameFlow();
  cc::installHost(nullptr);
}

}  // namespace
}  // namespace zm
