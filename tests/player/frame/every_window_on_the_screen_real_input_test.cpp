// Every window the program shows stands whole on the work area, whatever
// screen it runs on and wherever an earlier session on another screen left
// its windows: the main window, each tool window and each dialog, under a
// window manager, as the X server shows them. Tool windows never share one
// spot, the sizes the menu offers are those whose frame the screen holds, and
// setup's palette and buttons stay clear of every tool window.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtk/gtk.h>

#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include "cc_engine/game/game_view.h"
#include "cc_engine/game/search_view.h"
#include "cc_engine/search/engine_state.h"
#include "platform/settings/profile_store.h"
#include "platform/settings/window_placement.h"
#include "player/board/board_canvas.h"
#include "player/board/setup_buttons.h"
#include "player/commands/appearance_commands.h"
#include "player/commands/command_table.h"
#include "player/commands/game_file_dialogs.h"
#include "player/commands/setup_actions.h"
#include "player/database/database_browser.h"
#include "player/main_window.h"
#include "player/program/program_host.h"
#include "player/program/program_start.h"
#include "player/screen/screen_area.h"
#include "player/text/command_ids.h"
#include "player/text/language_menus.h"
#include "player/text/translated_text.h"
#include "player/windows/clock_commands.h"
#include "tests/player/config_home.h"
#include "tests/player/frame/frame_fits_board.h"
#include "tests/player/frame/managed_session.h"
#include "tests/player/frame/real_input.h"
#include "tests/player/frame/server_window.h"
#include "tests/player/frame/session/session.h"
#include "tests/player/frame/window_manager_display.h"
#include "tests/player/gui_app.h"

namespace zm {
namespace {

using test::text;
using test::workArea;

using test::clickAt;
using test::screenPointOf;
using test::waitFor;

constexpr const char* kCaseVariable = "ZM_TEST_EVERY_WINDOW_CASE";

// Where an earlier session, on another screen or another monitor, left a
// window.
enum class Left {
  None,          // never placed
  OffRight,      // across the right edge
  OffBottom,     // at the bottom edge, lower than the window can be
  OffLeftAndTop, // across the left and top edges
  FarAway,       // on a larger screen, beyond this one
  OtherMonitor,  // on a monitor left of and above this one
  TooLarge,      // larger than this screen
};

wxRect storedRect(Left where, wxSize screen) {
  switch (where) {
    case Left::None: break;
    case Left::OffRight: return {screen.x - 120, 100, 420, 300};
    case Left::OffBottom: return {200, screen.y - 30, 420, 40};
    case Left::OffLeftAndTop: return {-200, -150, 420, 300};
    case Left::FarAway: return {screen.x + 1500, screen.y + 1000, 420, 300};
    case Left::OtherMonitor: return {-900, -900, 420, 300};
    case Left::TooLarge: return {40, 30, screen.x + 900, screen.y + 700};
  }
  return {};
}

struct ScreenCase {
  const char* name;
  int width, height;
  int storedSize;  // the board size the settings hold
  int startSize;   // the size the frame opens at: the largest the screen holds
  wxPoint mainWindow;  // where the main window was stored (none: -1, -1)
  std::array<Left, kToolWindowCount> tools;  // in the kinds' order
  bool miniClockThenGameStatus;  // opened from the Windows menu after the start
  std::array<int, 3> setupSizes;  // the sizes setup is tried at (0: none)
  bool dialogs;  // every dialog opened once
};

const wxPoint kNone(-1, -1);
using L = Left;

// Comment, Thinking, Log, Clock, MiniClock, EvaluationGraph, MoveList, GameStatus.
const ScreenCase kCases[] = {
    {"laptop1024x768", 1024, 768, 2, 2, {1500, 1000},
     {L::OffRight, L::None, L::OffBottom, L::OtherMonitor, L::FarAway, L::None, L::TooLarge, L::None},
     false, {1, 2, 0}, true},
    // A first start after a larger screen's size: nothing placed yet.
    {"laptop1280x800", 1280, 800, 3, 2, kNone,
     {L::None, L::None, L::None, L::None, L::None, L::None, L::None, L::None}, false, {1, 2, 0}, false},
    {"desktop1280x1024", 1280, 1024, 3, 2, {1300, 100},
     {L::FarAway, L::OffBottom, L::TooLarge, L::OffRight, L::None, L::OffLeftAndTop, L::OtherMonitor, L::OffBottom},
     false, {0, 0, 0}, true},
    {"desktop1600x1200", 1600, 1200, 3, 3, {-900, -900},
     {L::None, L::None, L::None, L::None, L::None, L::None, L::None, L::None}, true, {1, 2, 3}, false},
    {"large2600x2500", 2600, 2500, 3, 3, {5000, 5000},
     {L::OffLeftAndTop, L::TooLarge, L::OffRight, L::FarAway, L::OffBottom, L::OtherMonitor, L::None, L::OffRight},
     false, {0, 0, 0}, false},
};

class EveryWindowOnTheScreen : public ::testing::TestWithParam<int> {};

TEST_P(EveryWindowOnTheScreen, WholeOnTheWorkAreaAndToolWindowsNeverOnOneSpotNorOnSetupsPalette) {
  const ScreenCase& c = kCases[GetParam()];
  test::runSessionUnderWindowManager(
      "EveryWindowOnTheScreenSession.OnItsOwnScreen", 180,
      {c.width, c.height, {std::string(kCaseVariable) + "=" + std::to_string(GetParam())}});
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryWindowOnTheScreen, ::testing::Range(0, static_cast<int>(std::size(kCases))),
                         [](const ::testing::TestParamInfo<int>& instance) { return std::string(kCases[instance.param].name); });

// The shown tool windows, as the X server has them.
struct Shown {
  std::string name;
  wxRect outer;
};
std::vector<Shown> shownToolWindows(const CMainWindow& frame) {
  std::vector<Shown> shown;
  for (int i = 0; i < kToolWindowCount; ++i) {
    const wxTopLevelWindow* w = frame.toolWindows().open(static_cast<ToolWindow>(i));
    if (w == nullptr || !w->IsShown()) continue;
    const test::ServerWindow server = test::serverWindowOf(w);
    // Named with where the program holds it: a spot the X server does not
    // show it at is the program's own view gone stale.
    const wxPoint held = outerRectOf(*w).GetTopLeft();
    if (server.viewable)
      shown.push_back({w->GetTitle().utf8_string() + " (held at " + std::to_string(held.x) + ", " +
                           std::to_string(held.y) + ")",
                       server.outer()});
  }
  return shown;
}

// Empty when the main window and every shown tool window stand whole on the
// work area and no two tool windows at one spot; else what is wrong.
// The main window may stand partly off where the user put it there.
std::string notWhole(const CMainWindow& frame, bool mainMayRunOff = false) {
  const wxRect area = workArea();
  std::string wrong;
  const wxRect main = test::serverWindowOf(&frame).outer();
  if (!area.Contains(main) && !mainMayRunOff) wrong += "the main window " + text(main) + " runs off " + text(area) + "; ";
  const std::vector<Shown> shown = shownToolWindows(frame);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (!area.Contains(shown[i].outer)) wrong += shown[i].name + " " + text(shown[i].outer) + " runs off; ";
    for (std::size_t j = 0; j < i; ++j) {
      const wxPoint apart = shown[i].outer.GetTopLeft() - shown[j].outer.GetTopLeft();
      if (std::abs(apart.x) < 8 && std::abs(apart.y) < 8)
        wrong += shown[i].name + " and " + shown[j].name + " at one spot " + text(shown[i].outer) + "; ";
    }
  }
  return wrong;
}

bool settled(const CMainWindow& frame) {
  if (!test::xdotoolIdle() || awaitingWindowManager(&frame) || !test::serverWindowOf(&frame).viewable) return false;
  for (int i = 0; i < kToolWindowCount; ++i) {
    const wxTopLevelWindow* w = frame.toolWindows().open(static_cast<ToolWindow>(i));
    if (w != nullptr && w->IsShown() && (awaitingWindowManager(w) || !test::serverWindowOf(w).viewable)) return false;
  }
  return true;
}

// Whether the window is mapped on the X server, as its own window.
std::string ownMapState(const wxTopLevelWindow* window);

// What keeps the windows from having settled, for a failure's message.
std::string unsettled(const CMainWindow& frame) {
  std::string what;
  if (!test::xdotoolIdle()) what += "input still being sent; ";
  if (awaitingWindowManager(&frame)) what += "the main window not yet placed; ";
  if (!test::serverWindowOf(&frame).viewable) what += "the main window not viewable; ";
  for (int i = 0; i < kToolWindowCount; ++i) {
    const wxTopLevelWindow* w = frame.toolWindows().open(static_cast<ToolWindow>(i));
    if (w == nullptr || !w->IsShown()) continue;
    if (awaitingWindowManager(w)) what += w->GetTitle().utf8_string() + " not yet placed; ";
    const test::ServerWindow server = test::serverWindowOf(w);
    if (!server.viewable) {
      what += w->GetTitle().utf8_string() + " shown but not viewable (" +
              (server.found ? "listed by the manager" : "not listed by the manager") + ", " + ownMapState(w) +
              "); ";
    }
  }
  return what;
}

// Holds within the bound once the windows have settled; `wrong` says why not.
bool holds(const CMainWindow& frame, std::string& wrong, const std::function<std::string()>& check) {
  return waitFor([&] { return settled(frame) && (wrong = check()).empty(); });
}

// What setup needs clear on the screen: its palette's cells and buttons.
std::vector<wxRect> setupsControls(const BoardCanvas& canvas) {
  const BoardGeometry& g = canvas.geometry();
  std::vector<wxRect> controls;
  const auto onScreen = [&](int x, int y, int w, int h) {
    controls.emplace_back(screenPointOf(&canvas, wxPoint(x, y)), wxSize(w, h));
  };
  for (const bool black : {false, true}) {
    for (int row = 0; row < 6; ++row) {
      const PixelPoint at = paletteCell(g, black, row);
      onScreen(at.x, at.y, g.cell, g.cell);
    }
  }
  for (const SetupButton button : kSetupButtons) {
    const PixelRect box = setupButtonBox(g, button);
    onScreen(box.x, box.y, box.width, box.height);
  }
  return controls;
}

std::string onSetupsControls(const CMainWindow& frame) {
  std::string wrong;
  for (const Shown& w : shownToolWindows(frame)) {
    for (const wxRect& control : setupsControls(*frame.boardCanvas())) {
      if (w.outer.Intersects(control)) {
        wrong += w.name + " " + text(w.outer) + " over setup's " + text(control) + "; ";
        break;
      }
    }
  }
  return wrong;
}

void post(CMainWindow& frame, int command) {
  frame.GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_MENU, toWxId(command)));
}

// How the user reaches a dialog.
enum class Reach {
  Menu,         // its menu command
  AfterAMove,   // its menu command, once a game of two moves is loaded
  ShiftedMenu,  // its menu command with Shift held, the same game taken back
  InSetup,      // its menu command in setup
  ClockMenu,    // the clock windows' menu
  Modeless,     // its menu command; it stays open beside the main window
};

struct DialogRow {
  const char* name;
  int command;
  Reach reach;
};

// Every dialog the program places itself (the generic "New Game ?" box
// among them). The toolkit's native message boxes, print and file dialogs
// are placed by the toolkit and are not here.
const DialogRow kDialogs[] = {
    {"About", kCommandAboutZorvan, Reach::Menu},
    {"Level: Custom", kCommandLevelCustom, Reach::Menu},
    {"Chess engine configuration", kCommandChessEngineConfiguration, Reach::Menu},
    {"New Game ?", kCommandNewGame, Reach::Menu},
    {"Save game: the game information", kCommandSaveGame, Reach::Menu},
    {"Browse the database", kCommandBrowseDatabase, Reach::Modeless},
    {"Set time", kClockSetTimeCommand, Reach::ClockMenu},
    {"Setup: done", kCommandEndSetupPosition, Reach::InSetup},
    {"Go to move", kCommandGotoMove, Reach::AfterAMove},
    {"Analyze a game", kCommandAnalyzeAGame, Reach::AfterAMove},
    {"Automatic replay with Shift: seconds per move", kCommandAutomaticReplay, Reach::ShiftedMenu},
};

// The settings an earlier session left: the stored board size, the tool
// windows open, and where the main window and each tool window were placed.
std::vector<test::StoredSetting> settingsLeftBefore(const ScreenCase& c) {
  std::vector<test::StoredSetting> own = {{"Ponder", 0}, {"Board size", c.storedSize}};
  const bool all = !c.miniClockThenGameStatus;
  for (const ToolWindowRow& row : kToolWindowRows)
    own.emplace_back(row.optionsFlag, all ? 1 : row.openByDefault);
  const wxSize screen(c.width, c.height);
  if (c.mainWindow != kNone) {
    WindowPlacement p;
    p.left = c.mainWindow.x;
    p.top = c.mainWindow.y;
    p.right = p.left + 500;
    p.bottom = p.top + 500;
    own.emplace_back(kPlacementSection, "MainWindow", formatPlacement(p).c_str());
  }
  for (const ToolWindowRow& row : kToolWindowRows) {
    const Left where = c.tools[static_cast<std::size_t>(row.window)];
    if (where == Left::None) continue;
    const wxRect r = storedRect(where, screen);
    WindowPlacement p;
    p.left = r.x;
    p.top = r.y;
    p.right = r.GetRight() + 1;
    p.bottom = r.GetBottom() + 1;
    own.emplace_back(kPlacementSection, row.placement, formatPlacement(p).c_str());
  }
  return own;
}

// What the session's phases share: its screen's case, the program, what
// the last check found wrong, and whether the main window may run off the
// work area where it was put.
struct ScreenSession {
  ScreenSession(const ScreenCase& screenCase, std::filesystem::path sessionFolder)
      : c(screenCase), folder(std::move(sessionFolder)) {}

  const ScreenCase& c;
  std::filesystem::path folder;
  CMainWindow* frame = nullptr;
  std::string wrong;
  bool mainMayRunOff = false;
  // Answered from setup's phases on.
  std::optional<test::PopupAnswer> popups;
  // Whether the phase run last got to its end.
  bool phaseEnded = false;
};

// Runs a phase: false where one of its own assertions cut it, and the
// session ends there. A fatal failure within one round of a phase (one
// dialog, one setup) ends only that round, and the phase goes on.
bool ranToItsEnd(ScreenSession& s, void (*phase)(ScreenSession&)) {
  s.phaseEnded = false;
  phase(s);
  return s.phaseEnded;
}

void startOnItsScreen(ScreenSession& s) {
  startEngineServices();
  s.frame = test::startProgramOnScreen();
  ASSERT_NE(s.frame, nullptr);
  CMainWindow* frame = s.frame;
  ASSERT_TRUE(waitFor([&] { return settled(*frame); })) << "the windows did not all open";
  EXPECT_EQ(frame->settings().boardSize, s.c.startSize) << "a stored size the screen cannot hold";
  EXPECT_TRUE(holds(*frame, s.wrong, [&] { return notWhole(*frame); })) << "at the start: " << s.wrong;
}

bool activateFrame(CMainWindow& frame) {
  BoardCanvas& canvas = *frame.boardCanvas();
  for (int attempt = 0; attempt < 5; ++attempt) {
    clickAt(screenPointOf(&canvas, wxPoint(canvas.geometry().cell * 5, canvas.geometry().cell * 6)));
    if (waitFor([&] { return test::xdotoolIdle() && frame.IsActive(); }, 6)) return true;
  }
  return false;
}

// ---- the Windows menu: Mini clock, then Game status, each at its first
// spot with the size it has once shown
void openFromTheWindowsMenu(ScreenSession& s) {
  CMainWindow* frame = s.frame;
  for (const int command : {kCommandMiniClock, kCommandGameStatus}) {
    ASSERT_TRUE(activateFrame(*frame));
    session::chooseFromWindowsMenu(session::windowsMenuPlace(*frame, command));
    ASSERT_TRUE(waitFor([&] {
      for (const ToolWindowRow& row : kToolWindowRows) {
        if (row.command == command) return frame->toolWindows().isOpen(row.window) && settled(*frame);
      }
      return false;
    })) << command
        << " did not open";
    EXPECT_TRUE(holds(*frame, s.wrong, [&] { return notWhole(*frame); }))
        << "after the Windows menu's " << command << ": " << s.wrong;
  }
}

// ---- the board sizes offered are those whose frame the screen holds:
// each size is tried and the frame read on the X server
void sizesOfferedAreThoseTheScreenHolds(ScreenSession& s) {
  CMainWindow* frame = s.frame;
  const int start = frame->settings().boardSize;
  const int sizeCommands[] = {kCommandBoardSize1, kCommandBoardSize2, kCommandBoardSize3};
  for (int size = kSmallestBoardSize; size <= 3; ++size) {
    const bool offered = menuCommandEnabled(*frame, sizeCommands[size - 1]);
    frame->settings().boardSize = size;
    relayoutGrowingBoard(*frame);
    // A frame the screen cannot hold never holds its board whole.
    waitFor([&] { return settled(*frame) && (!offered || test::frameFitsBoard(*frame, size)); });
    waitFor([] { return false; }, 1);  // the manager's last move
    const bool whole = workArea().Contains(test::serverWindowOf(frame).outer());
    EXPECT_EQ(offered, whole) << "size " << size
                              << (whole ? " fits but is not offered" : " is offered but runs off") << ": "
                              << text(test::serverWindowOf(frame).outer());
  }
  frame->settings().boardSize = start;
  relayoutGrowingBoard(*frame);
  ASSERT_TRUE(holds(*frame, s.wrong, [&] { return notWhole(*frame); }))
      << "back at size " << start << ": " << s.wrong;
}

// Each dialog opened as the user reaches it, checked whole once shown, and
// closed.
struct DialogsOnTheScreen {
  explicit DialogsOnTheScreen(CMainWindow& program)
      : frame(&program), dialogs([this](wxDialog& dialog) { checkWhole(dialog); }) {}

  void checkWhole(wxTopLevelWindow& window) {
    if (shiftHeld) test::xdotool({"keyup", "shift"});
    shiftHeld = false;
    // The program may move it once the manager has framed it.
    test::ServerWindow server;
    const bool whole = waitFor([&] {
      server = test::newestServerWindowOf(&window);
      return server.viewable && !awaitingWindowManager(&window) && workArea().Contains(server.outer());
    });
    EXPECT_TRUE(whole) << window.GetTitle() << " " << text(server.outer()) << " runs off " << text(workArea())
                       << ", " << where;
  }

  void openAndClose(const DialogRow& row) {
    SCOPED_TRACE(row.name);
    const std::size_t before = dialogs.shown().size();
    switch (row.reach) {
      case Reach::Menu:
      case Reach::AfterAMove:
        post(*frame, row.command);
        break;
      case Reach::ShiftedMenu:
        // A replay starts where the game was taken back to.
        post(*frame, kCommandTakeBackAll);
        EXPECT_TRUE(waitFor([] { return cc::gameView().ply == 0; })) << "the moves were not taken back";
        test::xdotool({"keydown", "shift"});
        waitFor([] { return test::xdotoolIdle() && wxGetKeyState(WXK_SHIFT); }, 5);
        shiftHeld = true;
        post(*frame, row.command);
        break;
      case Reach::InSetup:
        post(*frame, kCommandSetupPosition);
        ASSERT_TRUE(waitFor([&] { return frame->setupMode() && settled(*frame); }))
            << "setup did not start: " << unsettled(*frame);
        post(*frame, row.command);
        break;
      case Reach::ClockMenu:
        // From each clock that is open, on the window the user clicked.
        for (const ToolWindow clock : {ToolWindow::Clock, ToolWindow::MiniClock}) {
          wxTopLevelWindow* w = frame->toolWindows().open(clock);
          if (w == nullptr || !w->IsShown()) continue;
          const std::size_t earlier = dialogs.shown().size();
          w->GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_MENU, row.command));
          EXPECT_TRUE(waitFor([&] { return dialogs.shown().size() > earlier && !dialogs.showing(); }))
              << "Set time did not open and close from " << w->GetTitle();
        }
        return;
      case Reach::Modeless: {
        post(*frame, row.command);
        wxDialog* browser = nullptr;
        EXPECT_TRUE(waitFor([&] {
          return (browser = frame->databaseBrowser().open()) != nullptr && browser->IsShown();
        })) << "the browser did not open";
        if (browser == nullptr) return;
        checkWhole(*browser);
        browser->Close();
        EXPECT_TRUE(waitFor([&] { return frame->databaseBrowser().open() == nullptr; }));
        return;
      }
    }
    EXPECT_TRUE(waitFor([&] { return dialogs.shown().size() > before && !dialogs.showing(); }))
        << "the dialog did not open and close; ply " << cc::gameView().ply << " of " << cc::gameView().length
        << ", state " << static_cast<int>(cc::searchView().state) << ", replaying "
        << frame->autoReplay().running << ", setup " << frame->setupMode() << ", shown "
        << testing::PrintToString(dialogs.shown());
    if (std::exchange(shiftHeld, false)) test::xdotool({"keyup", "shift"});
    if (row.reach == Reach::ShiftedMenu && frame->autoReplay().running) post(*frame, row.command);
    if (row.reach == Reach::InSetup) {
      cancelSetup(*frame);
      EXPECT_TRUE(waitFor([&] { return !frame->setupMode() && settled(*frame); }));
    }
    waitFor([&] { return !frame->autoReplay().running && cc::searchView().state == cc::StateIdle; });
  }

  CMainWindow* frame;
  std::string where;
  bool shiftHeld = false;
  test::DialogAnswer dialogs;
};

// ---- every dialog the program shows, as the user reaches it, whole on
// the work area, the main window standing where the program put it, then
// at the screen's top-left corner and at its bottom-right one
void everyDialogWhereverTheMainWindowStands(ScreenSession& s) {
  CMainWindow* frame = s.frame;
  DialogsOnTheScreen d(*frame);
  // The files the File menu asks for: a game of two moves to load, and one
  // to save, whose header editor comes before it is written.
  const std::filesystem::path game = s.folder / "two moves.txt";
  std::ofstream(game) << "h2e2\nh9g7\n";
  setFileQuestion([game, folder = s.folder](CMainWindow&, bool forSaving) {
    return std::optional<ChosenFile>(ChosenFile{forSaving ? folder / "shown.zgf" : game, 0});
  });
  const wxRect area = workArea();
  const wxPoint placed = frame->GetPosition();
  enum class Stands { AsPlaced, TopLeft, BottomRight };
  for (const Stands stands : {Stands::AsPlaced, Stands::TopLeft, Stands::BottomRight}) {
    if (stands != Stands::AsPlaced) {
      // The outer rectangle moved to the corner; the manager's frame is
      // read back and the move mended once.
      for (int attempt = 0; attempt < 2; ++attempt) {
        const wxRect outer = test::serverWindowOf(frame).outer();
        const wxPoint corner = stands == Stands::TopLeft
                                   ? area.GetTopLeft()
                                   : area.GetBottomRight() - outer.GetSize() + wxSize(1, 1);
        frame->Move(frame->GetPosition() + (corner - outer.GetTopLeft()));
        waitFor([&] { return settled(*frame) && test::serverWindowOf(frame).outer().GetTopLeft() == corner; },
                3);
      }
    }
    const wxRect main = test::serverWindowOf(frame).outer();
    d.where = std::string(stands == Stands::AsPlaced  ? "main window as placed "
                          : stands == Stands::TopLeft ? "main window at the top-left "
                                                      : "main window at the bottom-right ") +
              text(main);
    SCOPED_TRACE(d.where);
    for (const DialogRow& row : kDialogs) {
      if (row.reach == Reach::AfterAMove || row.reach == Reach::ShiftedMenu) {
        // Loaded from the File menu, again where the rows before cleared it.
        if (cc::gameView().length < 2) {
          post(*frame, kCommandLoadGame);
          ASSERT_TRUE(waitFor([] {
            return cc::gameView().length == 2 && cc::searchView().state == cc::StateIdle;
          })) << "the game was not loaded";
        }
      }
      d.openAndClose(row);
    }
  }
  setFileQuestion(nullptr);
  frame->Move(placed);
  EXPECT_TRUE(holds(*frame, s.wrong, [&] { return notWhole(*frame); })) << "after the dialogs: " << s.wrong;
  s.phaseEnded = true;
}

// Setup started from the board's menu and left by its Cancel button, the
// main window standing where it was put; the tool windows keep off its
// palette and buttons, and are whole on the work area again after it.
void setupAndBack(ScreenSession& s) {
  CMainWindow* frame = s.frame;
  BoardCanvas& canvas = *frame->boardCanvas();
  test::PopupAnswer& popups = *s.popups;
  popups.answerWith({"Down", "Return"});
  // The board's menu, from a square no tool window stands over.
  std::optional<wxPoint> square;
  for (int row = 1; row <= 10 && !square; ++row) {
    for (int column = 1; column <= 9 && !square; ++column) {
      const wxPoint at =
          screenPointOf(&canvas, wxPoint(canvas.geometry().cell * column, canvas.geometry().cell * row));
      const std::vector<Shown> shown = shownToolWindows(*frame);
      if (std::none_of(shown.begin(), shown.end(), [&](const Shown& w) { return w.outer.Contains(at); }))
        square = at;
    }
  }
  if (square && !s.mainMayRunOff) {
    clickAt(*square, 3);
  } else {
    // A tool window stored larger than the screen covers the whole board,
    // or the main window stands partly off the screen, where the board's
    // menu was not seen to start setup: setup from its menu command.
    popups.answerWith({});
    post(*frame, kCommandSetupPosition);
  }
  ASSERT_TRUE(waitFor([&] { return frame->setupMode() && settled(*frame); }))
      << "setup did not start: " << unsettled(*frame);
  // Setup's palette lies inside the main window: where the user left the
  // main window partly off the screen, so may the palette.
  EXPECT_TRUE(
      holds(*frame, s.wrong, [&] { return onSetupsControls(*frame) + notWhole(*frame, s.mainMayRunOff); }))
      << "in setup: " << s.wrong;
  const PixelRect cancel = setupButtonBox(canvas.geometry(), SetupButton::CancelSetup);
  const wxPoint cancelAt =
      screenPointOf(&canvas, wxPoint(cancel.x + cancel.width / 2, cancel.y + cancel.height / 2));
  if (workArea().Contains(cancelAt)) {
    // The board's menu that started setup may still hold the pointer as it
    // closes: a click then would only close it.
    ASSERT_TRUE(waitFor([] { return test::xdotoolIdle() && !test::keyboardGrabbed(); }))
        << "a menu stays open";
    clickAt(cancelAt);
  } else {
    cancelSetup(*frame);
  }
  ASSERT_TRUE(waitFor([&] { return !frame->setupMode() && settled(*frame); }))
      << "setup's Cancel did nothing: " << unsettled(*frame);
  EXPECT_TRUE(holds(*frame, s.wrong, [&] { return notWhole(*frame, s.mainMayRunOff); }))
      << "after setup: " << s.wrong;
  int open = 0, shown = 0;
  // Each one put aside during setup is shown again, and on the screen.
  EXPECT_TRUE(waitFor([&] {
    open = shown = 0;
    for (int i = 0; i < kToolWindowCount; ++i) {
      const wxTopLevelWindow* w = frame->toolWindows().open(static_cast<ToolWindow>(i));
      open += w != nullptr;
      // One with no room clear of the board's squares stays hidden until there is.
      const bool keptOff = frame->toolWindows().isPutAsideForTheBoard(static_cast<ToolWindow>(i));
      shown += w != nullptr && (w->IsShown() || keptOff);
    }
    return shown == open && settled(*frame);
  })) << "a tool window did not come back after setup: "
      << shown << " of " << open << ", " << unsettled(*frame);
}

// ---- setup at each size: the tool windows keep off its palette and
// buttons, and are whole on the work area again after it
void setupAtEachSize(ScreenSession& s) {
  CMainWindow* frame = s.frame;
  s.popups.emplace();
  for (const int size : s.c.setupSizes) {
    if (size == 0) continue;
    SCOPED_TRACE("setup at size " + std::to_string(size));
    ASSERT_TRUE(boardSizeOffered(*frame, size));
    frame->settings().boardSize = size;
    relayoutGrowingBoard(*frame);
    ASSERT_TRUE(waitFor([&] { return settled(*frame) && test::frameFitsBoard(*frame, size); }))
        << "the frame did not hold the board at size " << size << ", at "
        << text(test::serverWindowOf(frame).outer()) << ": " << unsettled(*frame);
    setupAndBack(s);
  }
  s.phaseEnded = true;
}

// ---- the main window where a user leaves it: at each corner of the work
// area, at its bottom and right edges, and partly off its bottom-right
// corner where the manager lets it go. From there each step that places
// the tool windows: a window opened from the Windows menu at its first
// spot, a larger board and back, setup and its end. After each, no two
// tool windows at one spot, each whole on the work area, none on setup's
// palette.
void mainWindowWhereAUserLeavesIt(ScreenSession& s) {
  CMainWindow* frame = s.frame;
  const wxRect area = workArea();
  // The largest size the screen holds with setup's palette, and another.
  int largest = kSmallestBoardSize;
  for (int size = kSmallestBoardSize; size <= 3; ++size) {
    if (boardSizeOffered(*frame, size)) largest = size;
  }
  const int other = largest > kSmallestBoardSize ? largest - 1 : largest;
  const struct {
    const char* name;
    int across, down;  // 0: at the left (top) edge, 1: the middle, 2: the right (bottom) edge, 3: a third off
  } places[] = {{"top-left", 0, 0},
                {"top-right", 2, 0},
                {"bottom-left", 0, 2},
                {"bottom-right", 2, 2},
                {"bottom", 1, 2},
                {"right", 2, 1},
                {"partly off the bottom-right", 3, 3}};
  const auto edge = [](int place, int from, int room, int length) {
    return place == 0   ? from
           : place == 1 ? from + std::max(0, (room - length) / 2)
           : place == 2 ? from + std::max(0, room - length)
                        : from + room - length * 2 / 3;
  };
  std::string where;
  const auto putMain = [&](const auto& place) {
    for (int attempt = 0; attempt < 2; ++attempt) {
      const wxRect outer = test::serverWindowOf(frame).outer();
      const wxPoint to(edge(place.across, area.x, area.width, outer.width),
                       edge(place.down, area.y, area.height, outer.height));
      frame->Move(frame->GetPosition() + (to - outer.GetTopLeft()));
      waitFor([&] { return settled(*frame) && test::serverWindowOf(frame).outer().GetTopLeft() == to; }, 3);
    }
    s.mainMayRunOff = !area.Contains(test::serverWindowOf(frame).outer());
    where =
        std::string("the main window at the ") + place.name + " " + text(test::serverWindowOf(frame).outer());
  };
  // The first open tool window of these, closed and opened again by the
  // Windows menu's command as never placed: it goes to its first spot.
  const ToolWindow reopened[] = {ToolWindow::MiniClock, ToolWindow::Clock, ToolWindow::Log,
                                 ToolWindow::Thinking};
  for (const auto& place : places) {
    frame->settings().boardSize = largest;
    relayoutGrowingBoard(*frame);
    ASSERT_TRUE(waitFor([&] { return settled(*frame) && test::frameFitsBoard(*frame, largest); }))
        << "the frame did not hold the board at size " << largest << ", at "
        << text(test::serverWindowOf(frame).outer()) << ": " << unsettled(*frame);
    putMain(place);
    SCOPED_TRACE(where);
    for (const ToolWindow kind : reopened) {
      wxTopLevelWindow* w = frame->toolWindows().open(kind);
      if (w == nullptr || !w->IsShown()) continue;
      w->Close();
      ASSERT_TRUE(waitFor([&] { return !frame->toolWindows().isOpen(kind) && settled(*frame); }));
      {
        CProfileStore store;
        ASSERT_TRUE(store.open(kPlayerProgramKey));
        store.writeString(kPlacementSection, toolWindowRow(kind).placement, "");
        ASSERT_TRUE(store.close());
      }
      post(*frame, toolWindowRow(kind).command);
      ASSERT_TRUE(waitFor([&] { return frame->toolWindows().isOpen(kind) && settled(*frame); }))
          << "the Windows menu did not open it";
      EXPECT_TRUE(holds(*frame, s.wrong, [&] { return notWhole(*frame, s.mainMayRunOff); }))
          << "opened from the Windows menu: " << s.wrong;
      break;
    }
    if (other != largest) {
      for (const int size : {other, largest}) {
        frame->settings().boardSize = size;
        relayoutGrowingBoard(*frame);
        ASSERT_TRUE(waitFor([&] { return settled(*frame) && test::frameFitsBoard(*frame, size); }))
            << "the frame did not hold the board at size " << size << ", at "
            << text(test::serverWindowOf(frame).outer()) << ": " << unsettled(*frame);
        EXPECT_TRUE(holds(*frame, s.wrong, [&] { return notWhole(*frame, s.mainMayRunOff); }))
            << "at board size " << size << ": " << s.wrong;
      }
      putMain(place);
    }
    setupAndBack(s);
  }
  s.mainMayRunOff = false;
  s.phaseEnded = true;
}

// ---- the main window's placement is stored where it stood, on this screen
void placementStoredOnThisScreen(ScreenSession& s) {
  const wxRect last = test::serverWindowOf(s.frame).outer();
  test::closeProgramOfSession(s.frame);
  ASSERT_EQ(mainFrame(), nullptr);
  CProfileStore store;
  ASSERT_TRUE(store.open(kPlayerProgramKey));
  const std::optional<WindowPlacement> stored =
      parsePlacement(store.getString(kPlacementSection, "MainWindow", ""));
  ASSERT_TRUE(stored.has_value());
  const wxRect r(wxPoint(stored->left, stored->top), wxPoint(stored->right - 1, stored->bottom - 1));
  EXPECT_TRUE(workArea().Contains(r)) << "stored at " << text(r) << " after it stood at " << text(last);
}

TEST(EveryWindowOnTheScreenSession, OnItsOwnScreen) {
  if (!test::isWindowManagerChild()) GTEST_SKIP() << "runs in the child of EveryWindowOnTheScreen";
  const char* index = std::getenv(kCaseVariable);
  ASSERT_NE(index, nullptr);
  const ScreenCase& c = kCases[std::atoi(index)];
  SCOPED_TRACE(c.name);
  test::SessionOpening opening;
  ASSERT_NO_FATAL_FAILURE(opening.open(settingsLeftBefore(c)));
  ScreenSession s(c, opening.folder());
  ASSERT_NO_FATAL_FAILURE(startOnItsScreen(s));
  if (c.miniClockThenGameStatus) {
    ASSERT_NO_FATAL_FAILURE(openFromTheWindowsMenu(s));
  }
  if (c.dialogs) {
    ASSERT_NO_FATAL_FAILURE(sizesOfferedAreThoseTheScreenHolds(s));
  }
  if (!ranToItsEnd(s, everyDialogWhereverTheMainWindowStands)) return;
  if (!ranToItsEnd(s, setupAtEachSize)) return;
  if (!ranToItsEnd(s, mainWindowWhereAUserLeavesIt)) return;
  placementStoredOnThisScreen(s);
}

}  // namespace
}  // namespace zm

// Last: Xlib's macros (None, Status) would clash with names above.
#include <gdk/gdkx.h>

namespace zm {
namespace {

std::string ownMapState(const wxTopLevelWindow* window) {
  if (window->GetHandle() == nullptr) return "no widget";
  GdkWindow* gdkWindow = gtk_widget_get_window(window->GetHandle());
  if (gdkWindow == nullptr) return "not realized";
  XWindowAttributes attributes;
  if (XGetWindowAttributes(GDK_WINDOW_XDISPLAY(gdkWindow), gdk_x11_window_get_xid(gdkWindow), &attributes) ==
      0)
    return "gone";
  return attributes.map_state == IsViewable     ? "its window viewable"
         : attributes.map_state == IsUnviewable ? "its window mapped in an unmapped frame"
                                                : "its window unmapped";
}

}  // namespace
}  // namespace zm
