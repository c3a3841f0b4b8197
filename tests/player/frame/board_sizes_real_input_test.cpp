// The board sizes as a user meets them on the screens of laptops and
// desktops under a window manager, in each coordinate style and with each
// toolbar: the style or the toolbar chosen from the menu bar with the keys,
// then the largest size the Preferences menu offers. After each choice the
// main window, as the X server shows it in the manager's frame, stands whole
// on the work area: a change that makes the frame larger at the size the
// board has (the Chinese coordinates' band, a toolbar shown again) must not
// leave the board's labels below the screen. The same kinds of choice come
// again while the computer ponders on the user's time: each takes effect as
// with the engine at rest, the frame stands whole, no tool window stands
// over the board's squares, and the ponder search goes on, since none of
// them asks anything of a running search. The program is then started
// again at its last size, and no tool window stands over the board's
// squares, nor once the database browser is open and a game loaded from it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/display.h>

#include "cc_engine/game/engine_commands.h"
#include "cc_engine/game/game_view.h"
#include "cc_engine/game/search_view.h"
#include "platform/settings/window_placement.h"
#include "player/board/board_geometry.h"
#include "player/commands/command_table.h"
#include "player/commands/option_commands.h"
#include "player/controls/list_ctrl_ex.h"
#include "player/database/database_browser.h"
#include "player/database/database_session.h"
#include "player/database/games_page.h"
#include "player/frame/tool_windows.h"
#include "player/main_window.h"
#include "player/program/program_host.h"
#include "player/text/command_ids.h"
#include "tests/player/database/database_fixture.h"
#include "tests/player/frame/frame_fits_board.h"
#include "tests/player/frame/managed_session.h"
#include "tests/player/frame/menu_bar_keys.h"
#include "tests/player/frame/real_input.h"
#include "tests/player/frame/server_window.h"
#include "tests/player/frame/session/session.h"
#include "tests/player/frame/window_manager_display.h"
#include "tests/support/steps.h"

namespace zm {
namespace {

using test::text;
using test::workArea;

constexpr const char* kCaseVariable = "ZM_TEST_BOARD_SIZES_SCREEN";

struct Screen {
  const char* name;
  int width, height;
};
const Screen kScreens[] = {
    {"laptop1024x768", 1024, 768}, {"laptop1280x800", 1280, 800}, {"desktop1600x1200", 1600, 1200}};

class BoardSizesOffered : public ::testing::TestWithParam<int> {};

TEST_P(BoardSizesOffered, InEveryCoordinateStyleAndWithEachToolbarTheFrameStaysWholeOnTheScreen) {
  const Screen& screen = kScreens[GetParam()];
  test::runSessionUnderWindowManager(
      "BoardSizesOfferedSession.OnItsOwnScreen", 180,
      {screen.width, screen.height, {std::string(kCaseVariable) + "=" + std::to_string(GetParam())}});
}

INSTANTIATE_TEST_SUITE_P(Screens, BoardSizesOffered,
                         ::testing::Range(0, static_cast<int>(std::size(kScreens))),
                         [](const ::testing::TestParamInfo<int>& instance) {
                           return std::string(kScreens[instance.param].name);
                         });

const int kSizeCommands[] = {kCommandBoardSize1, kCommandBoardSize2, kCommandBoardSize3, kCommandBoardSize4,
                             kCommandBoardSize5};

// The largest size whose item the Preferences menu offers now.
int largestOffered(const CMainWindow& frame) {
  int largest = kSmallestBoardSize;
  for (int size = kSmallestBoardSize; size <= kLargestBoardSize; ++size) {
    if (menuCommandEnabled(frame, kSizeCommands[size - 1])) largest = size;
  }
  return largest;
}

// The frame has the size its board asks, on the X server too, and stands
// there framed by the manager where the program put it.
bool settledAtItsSize(const CMainWindow& frame) {
  return test::xdotoolIdle() && !test::keyboardGrabbed() && !awaitingWindowManager(&frame) &&
         test::serverWindowOf(&frame).viewable && test::frameFitsBoard(frame, frame.settings().boardSize);
}

bool wholeOnTheScreen(const CMainWindow& frame) {
  return settledAtItsSize(frame) && workArea().Contains(test::serverWindowOf(&frame).outer());
}

// What the user chooses, and how the frame shows that it took it.
struct Choice {
  const char* name;
  int command;
  bool (*taken)(const CMainWindow& frame);
};

template <CoordinateStyle Style>
bool styleTaken(const CMainWindow& frame) {
  return frame.settings().boardCoordinate == static_cast<std::uint32_t>(Style);
}

bool designToolbarHidden(const CMainWindow& frame) { return !frame.designToolbarShown(); }
bool designToolbarShown(const CMainWindow& frame) { return frame.designToolbarShown(); }
bool gameToolbarHidden(const CMainWindow& frame) { return !frame.gameToolbarShown(); }
bool gameToolbarShown(const CMainWindow& frame) { return frame.gameToolbarShown(); }

// Every style, each from another, the Chinese one (a band above the board)
// from the largest size a plain style offers; with it, each toolbar hidden,
// the size that leaves room for taken, and the toolbar shown again.
const Choice kChoices[] = {
    {"Board coordinates, Chinese", kCommandBoardCoordinatesChinese, &styleTaken<CoordinateStyle::Chinese>},
    {"Board coordinates, None", kCommandBoardCoordinatesNone, &styleTaken<CoordinateStyle::None>},
    {"Board coordinates, Coordinates 1", kCommandBoardCoordinatesCoordinates1,
     &styleTaken<CoordinateStyle::FromOne>},
    {"Board coordinates, Coordinates CXQ", kCommandBoardCoordinatesCoordinatesCxq,
     &styleTaken<CoordinateStyle::Cxq>},
    {"Board coordinates, Chinese", kCommandBoardCoordinatesChinese, &styleTaken<CoordinateStyle::Chinese>},
    {"Windows, Design toolbar hidden", kCommandDesignToolbar, &designToolbarHidden},
    {"Windows, Design toolbar shown", kCommandDesignToolbar, &designToolbarShown},
    {"Windows, Game toolbar hidden", kCommandGameToolbar, &gameToolbarHidden},
    {"Windows, Game toolbar shown", kCommandGameToolbar, &gameToolbarShown},
    {"Board coordinates, Coordinates 0", kCommandBoardCoordinatesCoordinates0,
     &styleTaken<CoordinateStyle::FromZero>},
};

void chooseFromTheMenuBar(const CMainWindow& frame, int command) {
  const std::vector<std::string> keys = test::menuBarKeys(frame, command);
  ASSERT_FALSE(keys.empty()) << "no item " << command << " in the menu bar";
  test::chooseFromMenuBar(keys.front(), {keys.begin() + 1, keys.end()});
}

// The frame and every shown tool window stand on the server where the
// program placed them.
bool allPlaced(const CMainWindow& frame) {
  if (!settledAtItsSize(frame)) return false;
  for (int i = 0; i < kToolWindowCount; ++i) {
    const wxTopLevelWindow* w = frame.toolWindows().open(static_cast<ToolWindow>(i));
    if (w != nullptr && w->IsShown() && (awaitingWindowManager(w) || !test::serverWindowOf(w).viewable))
      return false;
  }
  return true;
}

// No shown tool window stands over the board's squares.
void expectNoneOverTheSquares(const CMainWindow& frame, const std::string& when) {
  const wxRect squares = frame.keptClearOnScreen();
  for (int i = 0; i < kToolWindowCount; ++i) {
    const wxTopLevelWindow* w = frame.toolWindows().open(static_cast<ToolWindow>(i));
    if (w == nullptr || !w->IsShown()) continue;
    const wxRect outer = test::serverWindowOf(w).outer();
    EXPECT_FALSE(outer.Intersects(squares))
        << w->GetTitle() << " at " << text(outer) << " over the squares at " << text(squares) << " " << when;
  }
}

// The choices while the computer ponders: the last of the choices at rest,
// from the Chinese band on (each toolbar hidden and shown again with it,
// then back to the numbered style).
const std::span<const Choice> kChoicesWhilePondering = std::span(kChoices).subspan(4);

bool pondering() { return cc::searchView().state == cc::StatePonder && cc::searchView().ponderMove != 0; }

// The ponder search as it runs: the move it ponders on, when it began, the
// game's length under the predicted move.
struct PonderSearch {
  cc::Move move = 0;
  std::uint32_t startTick = 0;
  int length = 0;

  static PonderSearch now() {
    return {pondering() ? cc::searchView().ponderMove : 0, cc::searchView().startTick, cc::gameView().length};
  }
  bool operator==(const PonderSearch&) const = default;
  std::string describe() const {
    if (move == 0)
      return "no ponder search (state " + std::to_string(static_cast<int>(cc::searchView().state)) + ")";
    return "pondering on " + std::to_string(move) + " since tick " + std::to_string(startTick) +
           " over a game of " + std::to_string(length) + " plies";
  }
};

TEST(BoardSizesOfferedSession, OnItsOwnScreen) {
  if (!test::isWindowManagerChild()) GTEST_SKIP() << "runs in the child of BoardSizesOffered";
  const char* index = std::getenv(kCaseVariable);
  ASSERT_NE(index, nullptr);
  SCOPED_TRACE(kScreens[std::atoi(index)].name);
  test::SessionOpening opening;
  // The largest board: the program opens at the largest the screen holds.
  // The computer answers the user's move from a short search (no book
  // answers it), and ponders only once pondering is switched on.
  ASSERT_NO_FATAL_FAILURE(opening.open({{"Ponder", 0},
                                        {"Board size", kLargestBoardSize},
                                        {"TC", cc::TimePerMove},
                                        {"thinkingTime", 500},
                                        {"Book Mode 1", 0},
                                        {"Book Mode 2", 0}}));
  startEngineServices();
  CMainWindow* frame = test::startProgramOnScreen();
  ASSERT_NE(frame, nullptr);

  cc::test::Steps steps(cc::test::Steps::Lines::Timed);
  steps.describeWith([frame] {
    return "the frame at " + text(test::serverWindowOf(frame).outer()) + " on " + text(workArea()) +
           ", board size " + std::to_string(frame->settings().boardSize) + ", coordinates " +
           std::to_string(frame->settings().boardCoordinate) +
           (settledAtItsSize(*frame) ? "" : ", not settled at its size");
  });
  // The main window takes the keys: a click on its title bar.
  const auto activate = [&steps, frame](const std::string& why) {
    session::addTitleBarClick(steps, frame, why);
  };
  // A start judges the sizes as the menu does: it opens at the largest the
  // menu then offers, whole on the screen.
  steps.add(
      "the start at the largest size offered", {},
      [frame] { return wholeOnTheScreen(*frame) && frame->settings().boardSize == largestOffered(*frame); },
      10);
  activate("at the start");
  for (const Choice& choice : kChoices) {
    steps.add(
        std::string(choice.name) + " from the menu bar",
        [frame, choice] { chooseFromTheMenuBar(*frame, choice.command); },
        [frame, choice] { return choice.taken(*frame) && settledAtItsSize(*frame); });
    // Held for a moment's bound: the manager's last move of a frame that
    // fits comes within it, and a frame that runs off never fits.
    steps.add(
        std::string("whole on the screen after ") + choice.name, {},
        [frame] { return wholeOnTheScreen(*frame); }, 10);
    // The size item's place in the menu depends on what is offered: the keys
    // are counted when the step begins.
    const auto largest = std::make_shared<int>(0);
    steps.add(
        std::string("the largest size offered after ") + choice.name + ", from the Preferences menu",
        [frame, largest] {
          *largest = largestOffered(*frame);
          if (*largest != frame->settings().boardSize)
            chooseFromTheMenuBar(*frame, kSizeCommands[*largest - 1]);
        },
        [frame, largest] { return frame->settings().boardSize == *largest && settledAtItsSize(*frame); });
    steps.add(
        std::string("whole on the screen at the largest size after ") + choice.name, {},
        [frame, choice] {
          if (!wholeOnTheScreen(*frame)) return false;
          std::cout << choice.name << ": size " << frame->settings().boardSize << " at "
                    << text(test::serverWindowOf(frame).outer()) << "\n";
          return true;
        },
        10);
  }

  // The user's move; the computer answers, then ponders on the user's time.
  // The choices that change the frame's size come again: the menus open and
  // each choice takes effect as with the engine at rest, and the ponder
  // search goes on, the same search on the same move, since none of these
  // commands asks anything of a running search. Each step ends once the
  // frame stands whole and every window is placed.
  const auto ponder = std::make_shared<PonderSearch>();
  steps.add(
      "pondering on; the user's move, the computer's answer, then it ponders",
      [frame] {
        setPondering(true);
        session::dragPiece(*frame->boardCanvas(), "h2", "e2");
      },
      [ponder] {
        if (!test::xdotoolIdle() || !pondering() || cc::gameView().length != 2) return false;
        *ponder = PonderSearch::now();
        return true;
      },
      60);
  const auto placedWhilePondering = [frame, ponder](const std::string& what) {
    if (!wholeOnTheScreen(*frame) || !allPlaced(*frame)) return false;
    expectNoneOverTheSquares(*frame, "after " + what);
    const PonderSearch now = PonderSearch::now();
    EXPECT_TRUE(now == *ponder) << what
                                << " asks nothing of a running search: the ponder search goes on as it ran, "
                                << ponder->describe() << "; now " << now.describe();
    *ponder = now;  // told once, at the choice that changed it
    std::cout << what << ": size " << frame->settings().boardSize << " at "
              << text(test::serverWindowOf(frame).outer()) << ", squares at "
              << text(frame->keptClearOnScreen()) << "\n";
    return true;
  };
  // After each, the largest size offered with it: a toolbar hidden leaves
  // room for a larger board, which the toolbar shown again must give up.
  const auto addChoiceWhilePondering = [&steps, frame, placedWhilePondering](const Choice& choice) {
    const std::string what = std::string(choice.name) + " while the computer ponders";
    steps.add(
        what + ", from the menu bar", [frame, choice] { chooseFromTheMenuBar(*frame, choice.command); },
        [frame, choice, what, placedWhilePondering] {
          return choice.taken(*frame) && placedWhilePondering(what);
        });
    const auto largest = std::make_shared<int>(0);
    steps.add(
        "the largest size offered after " + what + ", from the Preferences menu",
        [frame, largest] {
          *largest = largestOffered(*frame);
          if (*largest != frame->settings().boardSize)
            chooseFromTheMenuBar(*frame, kSizeCommands[*largest - 1]);
        },
        [frame, largest, what, placedWhilePondering] {
          return frame->settings().boardSize == *largest &&
                 placedWhilePondering("the largest size offered after " + what);
        });
  };
  for (const Choice& choice : kChoicesWhilePondering) addChoiceWhilePondering(choice);
  // The test's own loop lies below the ponder search, which goes on until
  // the user moves: pondering ends here.
  steps.add(
      "pondering off", [] { setPondering(false); }, [] { return cc::searchView().state == cc::StateIdle; });
  steps.waitWhile([] { return !test::xdotoolIdle(); });
  steps.onFailure([] {
    setPondering(false);
    cc::stopSearch(cc::StopNone);
  });
  ASSERT_TRUE(test::runStepsOnTimer(steps));

  // Closed at the largest size with the default windows, the program starts
  // again: no tool window comes back over the board's squares, also one the
  // larger board had put aside for want of room. Then the database browser
  // is opened from the menu bar and a game loaded from it: still none.
  test::closeProgramOfSession(frame);
  test::TemporaryFolder folder;
  test::writeTestDatabase(folder.path() / "games.zvd", 6);
  storeDatabasePath(folder.path() / "games.zvd");
  startEngineServices();
  frame = test::startProgramOnScreen();
  ASSERT_NE(frame, nullptr);
  const auto browser = [frame] { return frame->databaseBrowser().open(); };
  cc::test::Steps again(cc::test::Steps::Lines::Timed);
  again.describeWith([frame] { return "the frame at " + text(test::serverWindowOf(frame).outer()); });
  const auto noneOverTheSquares = [&again, frame](const std::string& when) {
    again.add("the windows placed " + when, {}, [frame] { return allPlaced(*frame); });
    again.add("no tool window over the squares " + when,
              [frame, when] { expectNoneOverTheSquares(*frame, when); }, {});
  };
  noneOverTheSquares("after the restart");
  session::addTitleBarClick(again, frame, "after the restart");
  again.add(
      "Database, Browse database", [frame] { chooseFromTheMenuBar(*frame, kCommandBrowseDatabase); },
      [browser] {
        return browser() != nullptr && browser()->IsShown() && !awaitingWindowManager(browser());
      });
  noneOverTheSquares("with the browser open");
  const auto event = std::make_shared<std::string>();
  again.add(
      "a game chosen in the browser's list",
      [browser, event] {
        *event = cc::gameView().header.event;
        test::clickAt(test::screenPointOf(&browser()->gamesPage()->list(), wxPoint(60, 40)));
      },
      [browser] { return test::xdotoolIdle() && browser()->gamesPage()->list().firstSelectedItem() >= 0; });
  again.add(
      "Open: the game loaded",
      [browser] {
        for (wxWindow* child : browser()->GetChildren()) {
          if (child->GetId() == kBrowserOpen && dynamic_cast<wxButton*>(child) != nullptr)
            test::clickAt(test::screenPointOf(child));
        }
      },
      [event] { return test::xdotoolIdle() && cc::gameView().header.event != *event; });
  noneOverTheSquares("after a game was loaded from the browser");
  again.waitWhile([] { return !test::xdotoolIdle(); });
  EXPECT_TRUE(test::runStepsOnTimer(again));
  test::closeProgramOfSession(frame);
  test::forgetTestDatabase();
}

}  // namespace
}  // namespace zm
