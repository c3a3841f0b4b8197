// The board's appearance commands as a user gives them, with the pointer on
// the toolbar and the keys in the Preferences menu, on a program that has
// just started at each board size: on a display it is the first program of
// (the window manager tells it the frame's borders only once it is shown),
// and again after a restart. The frame keeps the whole board every time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

#include "platform/settings/profile_store.h"
#include "platform/settings/window_placement.h"
#include "player/board/board_canvas.h"
#include "player/commands/appearance_commands.h"
#include "player/frame/toolbars.h"
#include "player/main_window.h"
#include "player/program/program_start.h"
#include "player/text/command_ids.h"
#include "player/text/language_menus.h"
#include "player/text/translated_text.h"
#include "tests/player/frame/frame_fits_board.h"
#include "tests/player/frame/managed_session.h"
#include "tests/player/frame/real_input.h"
#include "tests/player/frame/server_window.h"
#include "tests/player/frame/window_manager_display.h"
#include "tests/player/gui_app.h"

namespace zm {
namespace {

using test::frameFitsBoard;
using test::waitFor;

constexpr const char* kBoardSizeVariable = "ZM_TEST_BOARD_SIZE";

// The largest board's frame (1700 pixels of board, 11 cells high) stands
// whole on this screen.
constexpr int kScreenWidth = 2000;
constexpr int kScreenHeight = 2200;

class BoardAppearanceAtSize : public ::testing::TestWithParam<int> {};

TEST_P(BoardAppearanceAtSize, CommandsAfterStartKeepTheBoardWhole) {
  test::runSessionUnderWindowManager(
      "BoardAppearanceSession.OnAFreshDisplay", 240,
      {kScreenWidth, kScreenHeight, {std::string(kBoardSizeVariable) + "=" + std::to_string(GetParam())}});
}

INSTANTIATE_TEST_SUITE_P(EveryBoardSize, BoardAppearanceAtSize, ::testing::Range(1, 6));

// The X server and the window manager have the frame as the toolkit last
// asked for it: its fixed size, told to the manager, is the size it has.
bool frameSettled(const CMainWindow& frame) {
  const test::ServerWindow real = test::serverWindowOf(&frame);
  const wxSize client = frame.GetClientSize() + wxSize(0, frame.GetMenuBar()->GetSize().y);
  return real.found && real.viewable && real.size == client && real.minHint == real.size &&
         real.maxHint == real.size && !awaitingWindowManager(&frame);
}

// The shown toolbar that holds the button.
const wxToolBar* toolbarWith(const CMainWindow& frame, int command) {
  for (const ToolbarShape& shape : kToolbarShapes) {
    const wxToolBar* bar = frame.toolbars().bar(shape.kind);
    if (bar != nullptr && bar->IsShown() && bar->FindById(toWxId(command)) != nullptr) return bar;
  }
  return nullptr;
}

// One command given as the user gives it: what it changes comes about and
// the board is painted again; once the frame has settled on the X server it
// holds the whole board, at the size it was.
struct Session {
  CMainWindow* frame = nullptr;
  int boardSize = 0;
  std::shared_ptr<int> paints = std::make_shared<int>(0);

  void watchPaints() {
    frame->boardCanvas()->Bind(wxEVT_PAINT, [paints = paints](wxPaintEvent& event) {
      event.Skip();
      ++*paints;
    });
  }

  void give(const std::string& what, const std::function<void()>& input, const std::function<bool()>& changed) {
    SCOPED_TRACE(what + " at board size " + std::to_string(boardSize));
    const int before = *paints;
    input();
    // Bounded as the input's own phases are, for a hang.
    ASSERT_TRUE(waitFor([&] { return test::xdotoolIdle() && changed() && *paints > before; }, 60))
        << "it did not act: " << (test::xdotoolIdle() ? "" : "its input still waits, ")
        << (changed() ? "changed, " : "nothing changed, ") << (*paints > before ? "painted" : "not painted");
    ASSERT_TRUE(waitFor([&] { return frameSettled(*frame); }));
    const test::ServerWindow real = test::serverWindowOf(frame);
    EXPECT_TRUE(frameFitsBoard(*frame, boardSize))
        << "the frame's client window is " << real.size.x << " x " << real.size.y << " on the X server; the board and "
        << "its toolbars take " << frame->GetSizer()->GetMinSize().x << " x " << frame->GetSizer()->GetMinSize().y;
  }

  void clickTool(const std::string& what, int command, const std::function<bool()>& changed) {
    give(
        what,
        [&] {
          // A user clicks a button once it is there to be clicked: shown at its
          // place and enabled, in a frame that stands where the program put it
          // (after its first paint the program moves it whole onto the work
          // area); it is pressed once it lights up under the pointer.
          const wxToolBar* bar = nullptr;
          ASSERT_TRUE(waitFor([&] {
            bar = toolbarWith(*frame, command);
            return bar != nullptr && bar->GetToolEnabled(toWxId(command)) &&
                   test::toolScreenCentre(*bar, toWxId(command)).has_value() &&
                   test::standsWherePlaced(frame);
          })) << command
              << " not offered";
          test::clickTool(*bar, toWxId(command));
        },
        changed);
  }

  // The item `place` of the Preferences menu, which opens on its first.
  void preferencesItem(const std::string& what, int place, const std::function<bool()>& changed) {
    give(
        what,
        [place] {
          std::vector<std::string> keys(static_cast<std::size_t>(place), "Down");
          keys.push_back("Return");
          test::chooseFromMenuBar("alt+p", keys);
        },
        changed);
  }
};

// Vertical symmetry, Horizontal symmetry, the Toolbar popup, Board style.
constexpr int kHorizontalSymmetryPlace = 1;
constexpr int kBoardStylePlace = 3;

TEST(BoardAppearanceSession, OnAFreshDisplay) {
  if (!test::isWindowManagerChild()) GTEST_SKIP() << "runs in the child of BoardAppearanceAtSize";
  const char* size = std::getenv(kBoardSizeVariable);
  ASSERT_NE(size, nullptr);
  Session s;
  s.boardSize = std::atoi(size);
  test::SessionOpening opening;
  ASSERT_NO_FATAL_FAILURE(opening.open({{"Board size", s.boardSize}}));

  for (const char* start : {"the first start", "a restart"}) {
    SCOPED_TRACE(start);
    // The "New Game ?" of the first start is shown, and closed with Escape.
    test::DialogAnswer dialogs;
    s.frame = openProgram({}, [] { return kEnglish; });
    ASSERT_NE(s.frame, nullptr);
    CMainWindow& frame = *s.frame;
    ASSERT_TRUE(waitFor([&] { return !dialogs.showing() && frameSettled(frame) && frameFitsBoard(frame, s.boardSize); }))
        << "the program did not start whole";
    s.watchPaints();

    const auto typeBecomes = [&frame](std::uint32_t type) { return [&frame, type] { return frame.settings().boardType == type; }; };
    const auto flagBecomes = [](const std::uint32_t& flag, std::uint32_t value) { return [&flag, value] { return flag == value; }; };
    // The first command after the start is a toolbar's; the drop-down
    // buttons' arrows would open their menus, so the board style comes from
    // the Preferences menu.
    s.clickTool("the toolbar's Vertical symmetry", kCommandVerticalSymmetry,
                flagBecomes(frame.settings().rotation, frame.settings().rotation ^ 1));
    s.preferencesItem("Preferences, Board style", kBoardStylePlace, typeBecomes(nextBoardType(frame.settings().boardType)));
    s.clickTool("the toolbar's Horizontal symmetry", kCommandHorizontalSymmetry,
                flagBecomes(frame.settings().symmetry, frame.settings().symmetry ^ 1));
    s.preferencesItem("Preferences, Horizontal symmetry", kHorizontalSymmetryPlace,
                      flagBecomes(frame.settings().symmetry, frame.settings().symmetry ^ 1));

    test::closeProgramOfSession(s.frame);
    ASSERT_EQ(mainFrame(), nullptr);
  }
}

}  // namespace
}  // namespace zm
