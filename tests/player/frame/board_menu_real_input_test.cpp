// The board's right-click menu as a user meets it, on the program's own
// display under a window manager: idle, while the computer thinks on its move
// and while it ponders on the user's turn, a right-click shows the menu
// centred on the point clicked, and Ctrl with it first shows the position's
// FEN in a box captioned "board". What a running search stands on is not
// offered: "Setup position" is greyed while it runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <wx/app.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

#include "cc_engine/engine_host.h"
#include "cc_engine/game/engine_commands.h"
#include "cc_engine/game/game_flow.h"
#include "cc_engine/game/game_view.h"
#include "cc_engine/game/search_view.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/search_values.h"
#include "platform/settings/window_placement.h"
#include "player/board/board_canvas.h"
#include "player/clipboard/fen_exchange.h"
#include "player/commands/option_commands.h"
#include "player/main_window.h"
#include "player/program/program_host.h"
#include "player/text/command_ids.h"
#include "player/text/language_menus.h"
#include "tests/player/board/board_points.h"
#include "tests/player/frame/managed_session.h"
#include "tests/player/frame/real_input.h"
#include "tests/player/frame/server_window.h"
#include "tests/player/frame/window_manager_display.h"
#include "tests/support/steps.h"

namespace zm {
namespace {

using test::clickAt;
using test::screenPointOf;
using test::waitFor;

TEST(BoardMenuRealInput, ShownCentredInEveryStateOfTheSearch) {
  test::runSessionUnderWindowManager("BoardMenuSession.OnTheManagersDisplay", 240);
}

int searchState() { return static_cast<int>(cc::searchView().state); }

// The search's state as each popup opened; bound after the popups' answerer,
// so it sees the same popups in the same order.
class PopupStates {
 public:
  PopupStates() { wxTheApp->Bind(wxEVT_MENU_OPEN, &PopupStates::opened, this); }
  ~PopupStates() { wxTheApp->Unbind(wxEVT_MENU_OPEN, &PopupStates::opened, this); }
  PopupStates(const PopupStates&) = delete;
  PopupStates& operator=(const PopupStates&) = delete;
  const std::vector<int>& states() const { return states_; }

 private:
  void opened(wxMenuEvent& event) {
    event.Skip();
    if (event.IsPopup() && event.GetMenu() != nullptr) states_.push_back(searchState());
  }
  std::vector<int> states_;
};

// A box the program showed: its caption, its text and the search's state then.
struct SeenBox {
  std::string caption;
  std::string text;
  int state = -1;
};

TEST(BoardMenuSession, OnTheManagersDisplay) {
  if (!test::isWindowManagerChild()) GTEST_SKIP() << "runs in the child of BoardMenuRealInput";
  test::SessionOpening opening;
  // Long enough for both clicks while the computer thinks on its move, which
  // no book answers at once.
  ASSERT_NO_FATAL_FAILURE(opening.open({{"Board size", 2},
                                        {"TC", cc::TimePerMove},
                                        {"thinkingTime", 8000},
                                        {"Ponder", 1},
                                        {"Book Mode 1", 0},
                                        {"Book Mode 2", 0}}));
  // The engine answers the user's moves, as in the program.
  startEngineServices();
  CMainWindow* frame = test::startProgramOnScreen();
  ASSERT_NE(frame, nullptr);
  BoardCanvas& canvas = *frame->boardCanvas();

  test::PopupAnswer popups;
  PopupStates popupStates;
  auto boxes = std::make_shared<std::vector<SeenBox>>();
  test::DialogAnswer dialogs([boxes](wxDialog& dialog) {
    SeenBox box{dialog.GetTitle().utf8_string(), "", searchState()};
    if (const auto* message = dynamic_cast<wxMessageDialogBase*>(&dialog))
      box.text = message->GetMessage().utf8_string();
    boxes->push_back(std::move(box));
  });

  const auto screenPoint = [&canvas](const char* square, int dx, int dy) {
    const PixelPoint p = test::squareCentre(canvas.geometry(), square);
    return screenPointOf(&canvas, wxPoint(p.x + dx, p.y + dy));
  };
  cc::test::Steps steps(cc::test::Steps::Lines::Timed);
  steps.describeWith([&] {
    return "state " + std::to_string(searchState()) + ", ply " + std::to_string(cc::gameView().ply) + " of " +
           std::to_string(cc::gameView().length) + ", popups " + std::to_string(popups.seen().size()) +
           ", boxes " + std::to_string(boxes->size());
  });

  // Where the user clicks, and what the popups and boxes held before it.
  struct Click {
    wxPoint at;
    std::size_t popupsBefore = 0;
    std::size_t boxesBefore = 0;
    std::string fen;  // the position shown when the user clicked
  };
  const auto click = std::make_shared<Click>();
  // The menu of the click, as it stood once it held the keyboard.
  const auto menuShown = [&popups, &popupStates, click](const std::string& name, int state) {
    if (!test::xdotoolIdle() || popups.seen().size() <= click->popupsBefore || test::keyboardGrabbed())
      return false;
    // The toolkit may tell of one popup more than once; the last told is the
    // one answered, with its place.
    const test::SeenPopup& seen = popups.seen().back();
    for (std::size_t i = click->popupsBefore; i < popups.seen().size(); ++i) {
      EXPECT_EQ(popups.seen()[i].items.size(), seen.items.size()) << name << ": another menu";
      EXPECT_EQ(popupStates.states().at(i), state) << name << ": the menu opened in another state";
    }
    const test::SeenItem* item = seen.item(toWxId(kCommandSetupPosition));
    EXPECT_TRUE(item != nullptr && seen.items.size() == 1) << name << ": not the board's menu";
    if (item != nullptr) {
      EXPECT_EQ(item->label, "Setup position") << name;
      EXPECT_EQ(item->enabled, state == cc::StateIdle) << name << ": setup offered while a search runs";
    }
    const wxRect r = seen.rect;
    EXPECT_FALSE(r.IsEmpty()) << name << ": the menu's place is not known";
    const wxPoint centre(r.x + r.width / 2, r.y + r.height / 2);
    EXPECT_LE(std::abs(centre.x - click->at.x), 2)
        << name << ": menu at " << r.x << "," << r.y << " " << r.width << "x" << r.height << ", clicked at "
        << click->at.x << "," << click->at.y;
    EXPECT_LE(std::abs(centre.y - click->at.y), 2)
        << name << ": menu at " << r.x << "," << r.y << " " << r.width << "x" << r.height << ", clicked at "
        << click->at.x << "," << click->at.y;
    return true;
  };
  const auto rightClick = [&, click](wxPoint at, bool ctrl) {
    *click = {at, popups.seen().size(), boxes->size(), shownPositionFen(false, cc::FenLetters)};
    const std::string x = std::to_string(at.x), y = std::to_string(at.y);
    if (ctrl)
      test::xdotool({"mousemove", "--sync", x, y, "keydown", "ctrl", "click", "3", "keyup", "ctrl"});
    else
      test::xdotool({"mousemove", "--sync", x, y, "click", "3"});
  };
  // Each state: a right-click, then one with Ctrl, at two points of the board.
  const auto addClicks = [&](const std::string& state, int expected) {
    steps.add(
        state + ": a right-click on the board",
        [&, expected] {
          ASSERT_EQ(searchState(), expected);
          rightClick(screenPoint("c7", 0, 0), false);
        },
        [menuShown, state, expected] { return menuShown(state + ", right-click", expected); });
    steps.add(
        state + ": Ctrl and a right-click on the board",
        [&, expected] {
          ASSERT_EQ(searchState(), expected);
          rightClick(screenPoint("f3", canvas.geometry().cell / 3, -canvas.geometry().cell / 4), true);
        },
        [menuShown, boxes, click, state, expected] {
          if (!menuShown(state + ", Ctrl and right-click", expected)) return false;
          EXPECT_EQ(boxes->size(), click->boxesBefore + 1) << state << ": the FEN's box";
          if (boxes->size() > click->boxesBefore) {
            const SeenBox& box = (*boxes)[click->boxesBefore];
            EXPECT_EQ(box.caption, "board") << state;
            EXPECT_EQ(box.text, click->fen) << state;
            EXPECT_EQ(box.state, expected) << state << ": the box opened in another state";
          }
          return true;
        });
  };

  // The frame active first: right after the start a loaded machine can still
  // be settling the window, and a click then may not reach the board.
  steps.add(
      "a click on the river", [&] { clickAt(screenPoint("e5", 0, canvas.geometry().cell / 2)); },
      [frame] { return test::xdotoolIdle() && frame->IsActive(); });
  addClicks("idle", cc::StateIdle);
  steps.add(
      "the user's move; the computer thinks on its answer",
      [&] {
        const wxPoint from = screenPoint("h2", 0, 0), to = screenPoint("e2", 0, 0);
        test::xdotool({"mousemove", "--sync", std::to_string(from.x), std::to_string(from.y), "mousedown",
                       "1", "sleep", "0.2", "mousemove", std::to_string(to.x), std::to_string(to.y), "sleep",
                       "0.2", "mouseup", "1"});
      },
      [] { return test::xdotoolIdle() && cc::searchView().state == cc::StateComputerMove; }, 60);
  addClicks("thinking", cc::StateComputerMove);
  steps.add(
      "the computer's answer; it ponders", {},
      [] { return cc::searchView().state == cc::StatePonder && cc::gameView().length >= 2; }, 60);
  addClicks("pondering", cc::StatePonder);
  // The test's own loop lies below the ponder search, which goes on until
  // the user moves: pondering ends here.
  steps.add(
      "pondering off", [] { setPondering(false); }, [] { return cc::searchView().state == cc::StateIdle; });

  steps.waitWhile([] { return !test::xdotoolIdle(); });
  steps.onFailure([] {
    setPondering(false);
    cc::stopSearch(cc::StopNone);
  });
  EXPECT_TRUE(test::runStepsOnTimer(steps));

  setPondering(false);
  test::closeProgramOfSession(frame);
}

}  // namespace
}  // namespace zm
