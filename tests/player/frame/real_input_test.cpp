// The program as a user meets it: started on its own display under a window
// manager and driven with the pointer and the keyboard through the X server
// (xdotool), every popup menu and tool window in the states the user finds
// them in. One start serves every case: the program, its windows and the
// engine go from state to state as a game against the computer does; what
// the user meets only in a program that comes back after a close is met in
// one restart at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/toolbar.h>

#include "cc_engine/engine_host.h"
#include "cc_engine/game/engine_commands.h"
#include "cc_engine/game/game_flow_options.h"
#include "cc_engine/game/think_steps.h"
#include "cc_engine/position/fixed_tables.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/records/binary_game.h"
#include "cc_engine/records/game_info/game_header.h"
#include "cc_engine/records/game_info/move_comments.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/game_clock.h"
#include "cc_engine/search/principal_variation.h"
#include "cc_engine/game/engine_options.h"
#include "cc_engine/game/game_flow.h"
#include "cc_engine/game/game_view.h"
#include "cc_engine/game/game_flow_hook.h"
#include "cc_engine/game/game_files.h"
#include "cc_engine/game/game_record_commands.h"
#include "cc_engine/game/move_commands.h"
#include "cc_engine/game/think.h"
#include "player/board/board_canvas.h"
#include "player/clipboard/fen_exchange.h"
#include "player/commands/command_table.h"
#include "player/commands/game_file_dialogs.h"
#include "player/commands/option_commands.h"
#include "player/commands/stopped_search_commands.h"
#include "player/dialogs/choose_language_dialog.h"
#include "player/frame/tool_windows.h"
#include "player/main_window.h"
#include "player/program/program_host.h"
#include "player/services/window_refresh.h"
#include "player/commands/setup_actions.h"
#include "player/controls/list_ctrl_ex.h"
#include "cc_engine/game/database_session.h"
#include "player/database/database_browser.h"
#include "player/database/database_session.h"
#include "player/database/games_page.h"
#include "player/database/preview_board.h"
#include "player/text/command_ids.h"
#include "player/text/language_menus.h"
#include "player/text/translated_text.h"
#include "player/windows/clock_commands.h"
#include "player/windows/comment_text.h"
#include "player/windows/comment_window.h"
#include "player/windows/digital_clock_window.h"
#include "player/windows/evaluation_graph_layout.h"
#include "player/windows/evaluation_graph_picture.h"
#include "player/windows/evaluation_graph_window.h"
#include "player/windows/game_status_window.h"
#include "player/windows/log_window.h"
#include "player/windows/mini_clock_window.h"
#include "player/windows/move_list_window.h"
#include "player/windows/think_window.h"
#include "player/windows/tool_window.h"
#include "platform/settings/profile_store.h"
#include "platform/settings/window_placement.h"
#include "tests/player/board/board_points.h"
#include "tests/player/config_home.h"
#include "tests/player/frame/clipboard_reader.h"
#include "tests/player/frame/real_input.h"
#include "tests/player/frame/server_window.h"
#include "tests/player/frame/window_manager_display.h"
#include "tests/player/gui_app.h"
#include "tests/support/child_program.h"
#include "tests/support/file_bytes.h"
#include "tests/support/positions.h"
#include "tests/support/steps.h"

// Last: Xlib's macros (None, Status) would clash with names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace zm {
namespace {

using test::clickAt;
using test::DialogAnswer;
using test::PopupAnswer;
using test::screenPointOf;
using test::serverWindowOf;
using test::ServerWindow;
using test::frameFitsBoard;
using test::typeKeys;
using test::waitFor;

constexpr const char* kSetTimeDialog = "zm::CSetTimeDialog";

TEST(RealInput, EveryCommandWorksWhereTheUserMeetsIt) {
  if (test::isWindowManagerChild()) GTEST_SKIP() << "the child runs only the session";
  if (!test::haveXdotool()) GTEST_SKIP() << "needs xdotool (scripts/install-deps)";
  // Only a guard against a session that hangs: each of its steps has its
  // own bound. It takes some 75 s alone and several times that under the
  // sanitizers on a loaded machine; ctest ends a test after 1500 s.
  test::runInChildUnderWindowManager("RealInput.SessionOnTheManagersDisplay", 1200);
}

// A first start with the clocks, the graph, the move list and the comments
// open, quick engine moves and pondering on.
void storeFirstStartSettings() {
  CProfileStore s;
  ASSERT_TRUE(s.open(kPlayerProgramKey));
  s.writeInt("Options", "Language", static_cast<int>(kEnglish));
  for (const char* window : {"ClockWindow", "MiniClockWindow", "BarGraphWindow", "GameListWindow", "CommentsWindow"})
    s.writeInt("Options", window, 1);
  s.writeInt("Options", "ThinkingWindow", 0);
  s.writeInt("Options", "HTSize", 1);
  s.writeInt("Options", "Sound", 0);
  s.writeInt("Options", "TC", cc::TimePerMove);
  s.writeInt("Options", "thinkingTime", 700);
  // Pondering is switched on later: with it on, the engine would answer a
  // reply from its ponder search, whichever side it plays.
  s.writeInt("Options", "Ponder", 0);
  ASSERT_TRUE(s.close());
}

// Every window the user is to click has been placed by the window manager.
bool allShown(const std::vector<wxTopLevelWindow*>& windows) {
  for (wxTopLevelWindow* w : windows) {
    if (w == nullptr || !w->IsShown() || awaitingWindowManager(w)) return false;
  }
  return true;
}

bool hasShown(const DialogAnswer& dialogs, const char* name) {
  const auto& shown = dialogs.shown();
  return std::find(shown.begin(), shown.end(), name) != shown.end();
}

// Where a square's point lies in the board's window.
wxPoint boardPointOf(const BoardCanvas& canvas, const char* square) {
  const PixelPoint p = test::squareCentre(canvas.geometry(), square);
  return wxPoint(p.x, p.y);
}

// Where a square's point lies on the screen.
wxPoint boardPoint(const BoardCanvas& canvas, const char* square) {
  return screenPointOf(&canvas, boardPointOf(canvas, square));
}

// The user drags a piece (the program's first start moves by drag and drop).
void dragOnScreen(wxPoint a, wxPoint b) {
  test::xdotool({"mousemove", "--sync", std::to_string(a.x), std::to_string(a.y), "mousedown", "1", "sleep", "0.2",
                 "mousemove", std::to_string((a.x + b.x) / 2), std::to_string((a.y + b.y) / 2), "sleep", "0.2",
                 "mousemove", std::to_string(b.x), std::to_string(b.y), "sleep", "0.2", "mouseup", "1"});
}
void dragPiece(const BoardCanvas& canvas, const char* from, const char* to) {
  dragOnScreen(boardPoint(canvas, from), boardPoint(canvas, to));
}

// Run as each of the engine's moves has been shown (its slide and its sound),
// while a case watches them.
// Told the slide as the host was asked for it: from, to, the piece.
using EngineMoveWatch = std::function<void(int from, int to, int piece)>;
EngineMoveWatch& engineMoveShown() {
  static EngineMoveWatch watch;
  return watch;
}

// The session's steps. The engine searches on the interface's thread: a step
// that starts a search returns only when it ends, and pondering goes on
// until the user moves. So the steps are run from the test's own loop and
// from inside the search's message pump alike, each once it is due.
using Script = cc::test::Steps;

// Each step's line tells when it began. After a failed step nothing must
// search on: pondering and the analysis end.
Script sessionScript() {
  Script script(Script::Lines::Timed);
  script.onFailure([] {
    setPondering(false);
    cc::changeEngineOptions([](cc::EngineOptions& o) { o.permanentAnalysis = 0; });
    cc::stopSearch(cc::StopNone);
  });
  return script;
}

// The program's host, which also runs the script whenever a search pumps.
class ScriptingHost : public cc::EngineHost {
 public:
  ScriptingHost(cc::EngineHost& program, Script& script) : program_(program), script_(script) {
    cc::installHost(this);
  }
  ~ScriptingHost() override { cc::installHost(&program_); }
  void appendLogLine(std::string_view text) override { program_.appendLogLine(text); }
  void pumpMessages() override {
    program_.pumpMessages();
    script_.poll();
  }
  void playSound(cc::Sound sound) override { program_.playSound(sound); }
  void refresh(cc::Refresh what) override { program_.refresh(what); }
  void setCursor(cc::Cursor cursor) override { program_.setCursor(cursor); }
  void updateToolbars() override { program_.updateToolbars(); }
  void clearThinkingLog(cc::ThinkingLog which) override { program_.clearThinkingLog(which); }
  void announceGameOver(bool blackLost) override { program_.announceGameOver(blackLost); }
  void closeProgram() override { program_.closeProgram(); }
  void animateEngineMove(int to, int from, int piece) override {
    program_.animateEngineMove(to, from, piece);
    if (const EngineMoveWatch watch = engineMoveShown()) watch(from, to, piece);
  }
  void runStoppedCommand(cc::StopReason reason) override { program_.runStoppedCommand(reason); }
  std::uint32_t tickCount() override { return program_.tickCount(); }
  std::uint64_t physicalMemory() override { return program_.physicalMemory(); }
  int random15() override { return program_.random15(); }

 private:
  cc::EngineHost& program_;
  Script& script_;
};

// Where a Windows menu item lies for the keys: alt+w opens the menu on its
// first item, and each Down goes to the next that can be chosen.
int windowsMenuPlace(CMainWindow& frame, int command) {
  wxMenu* menu = nullptr;
  frame.GetMenuBar()->FindItem(toWxId(command), &menu);
  if (menu == nullptr) return -1;
  int place = 0;
  for (const wxMenuItem* item : menu->GetMenuItems()) {
    if (item->GetId() == toWxId(command)) return place;
    if (!item->IsSeparator() && item->IsEnabled()) ++place;
  }
  return -1;
}

void chooseFromWindowsMenu(int place) {
  std::vector<std::string> keys = {"key", "alt+w", "sleep", "0.8", "key", "--delay", "150"};
  keys.insert(keys.end(), static_cast<std::size_t>(std::max(place, 0)), "Down");
  keys.push_back("Return");
  test::xdotool(keys);
}

// A button of the game toolbar shown on the screen, large or small.
std::optional<wxPoint> gameToolCentre(const CMainWindow& frame, int command) {
  for (const ToolbarKind kind : {ToolbarKind::LargeGame, ToolbarKind::SmallGame}) {
    const wxToolBar* bar = frame.toolbars().bar(kind);
    if (bar != nullptr && bar->IsShownOnScreen()) {
      if (const std::optional<wxPoint> centre = test::toolScreenCentre(*bar, toWxId(command))) return centre;
    }
  }
  return std::nullopt;
}

// Each tool window's item chosen with the keys from the Windows menu while
// the engine ponders, the window closed first: that window opens, no other
// opens or closes, and the engine ponders on. The windows then stand as
// before; the comment window's item is chosen in the step after these.
void addWindowsMenuSteps(Script& script, CMainWindow* f, const std::function<bool()>& pondering,
                         const std::function<void()>& clickBoard, const std::function<bool()>& boardFocused) {
  using OpenSet = std::array<bool, kToolWindowCount>;
  const auto openSet = [f] {
    OpenSet open{};
    for (const ToolWindowRow& row : kToolWindowRows)
      open[static_cast<std::size_t>(row.window)] = f->toolWindows().isOpen(row.window);
    return open;
  };
  const auto before = std::make_shared<OpenSet>();
  const auto expected = std::make_shared<OpenSet>();
  script.add("the tool windows as they stand while the engine ponders", [before, openSet] { *before = openSet(); }, {});
  for (const ToolWindowRow& row : kToolWindowRows) {
    if (row.window == ToolWindow::Comment) continue;
    const ToolWindow kind = row.window;
    const int place = windowsMenuPlace(*f, row.command);
    const wxMenuItem* item = f->GetMenuBar()->FindItem(toWxId(row.command));
    ASSERT_TRUE(item != nullptr && place >= 0) << row.command;
    const std::string label = item->GetItemLabelText().utf8_string();
    script.add(label + " closed, then a click on the board", [f, kind, clickBoard, expected, openSet] {
      if (wxTopLevelWindow* open = f->toolWindows().open(kind)) open->Close(true);
      *expected = openSet();
      (*expected)[static_cast<std::size_t>(kind)] = true;
      clickBoard();
    }, [f, kind, boardFocused] { return !f->toolWindows().isOpen(kind) && boardFocused(); });
    script.add("Windows, " + label + " while the engine ponders", [place] { chooseFromWindowsMenu(place); },
               [f, kind, expected, openSet, pondering] {
                 const wxTopLevelWindow* window = f->toolWindows().open(kind);
                 // Mapped; it goes to its stored place once the search has ended.
                 if (!test::xdotoolIdle() || window == nullptr || !window->IsShown()) return false;
                 if (!serverWindowOf(window).viewable) return false;
                 EXPECT_TRUE(openSet() == *expected) << "another tool window opened or closed";
                 EXPECT_TRUE(pondering());
                 return true;
               });
  }
  script.add("the tool windows back as they stood", [f, before] {
    for (const ToolWindowRow& row : kToolWindowRows) {
      wxTopLevelWindow* open = f->toolWindows().open(row.window);
      if (open != nullptr && !(*before)[static_cast<std::size_t>(row.window)]) open->Close(true);
    }
  }, [before, openSet, pondering] { return openSet() == *before && pondering(); });
  script.add("a click on the board before the Windows menu", clickBoard, boardFocused);
}

// Take back one move from its toolbar button while the engine ponders on
// the user's dragged move: the predicted move and the engine's move go, and
// the marks stand on the user's move, the last of the position shown, as
// they would with the engine idle. F5 then has the engine play and ponder
// again.
void addTakeBackWhilePonderingSteps(Script& script, CMainWindow& frame, const std::function<bool()>& pondering,
                                    const std::function<void()>& clickBoard, const std::function<bool()>& boardFocused) {
  const BoardCanvas& canvas = *frame.boardCanvas();
  CMainWindow* f = &frame;
  const auto ply = std::make_shared<int>(0);
  script.add("Take back one move from the toolbar while the engine ponders", [f, ply] {
    *ply = cc::gameView().ply;
    const std::optional<wxPoint> button = gameToolCentre(*f, kCommandTakeBack1Move);
    ASSERT_TRUE(button.has_value()) << "no take-back button on the screen";
    clickAt(*button);
  }, [ply, &canvas] {
    if (!test::xdotoolIdle() || cc::searchControl.programState != cc::StateIdle) return false;
    const int now = cc::gameView().ply;
    EXPECT_EQ(now, *ply - 2) << "the predicted move and the engine's go";
    const cc::Move last = now > 0 ? cc::gameView().record[now - 1].move : 0;
    const auto text = [](cc::Move m) { return m != 0 ? cc::test::moveText(m) : std::string("none"); };
    EXPECT_EQ(canvas.scene().lastMove, last)
        << "marked: " << text(canvas.scene().lastMove) << ", the last move shown: " << text(last);
    return true;
  });
  script.add("a click on the board after the take-back", clickBoard, boardFocused);
  script.add("F5: the engine plays its move again, then ponders", [] { typeKeys({"F5"}); },
             [ply, pondering] { return pondering() && cc::gameView().ply == *ply; }, 60);
}

// The user's turn while the engine ponders, as the program's default makes
// it: the engine's answer has slid to its end before its sound and before
// pondering; the arrows show what the engine computes; the comment window
// shows the engine's move and keeps what is typed and marked there; H shows
// the move pondered on; a copy is read by another program at once; F5 makes
// the engine play now, and Space while it thinks; a game loaded empties both
// logs of the thinking window.
void addPonderingSteps(Script& script, CMainWindow& frame, PopupAnswer& popups, const std::filesystem::path& folder) {
  struct State {
    test::ClipboardReader reader;
    std::string copied;                 // the position the copy holds
    std::filesystem::path game;         // loaded while the engine ponders
    int savedLength = 0;
    bool loadAsked = false;
    int engineMoves = 0;                // the engine's moves shown while watched
    int stillSliding = 0;               // of them, shown before their slide ended
    cc::Move hinted = 0;
    int length = 0;
  };
  const auto st = std::make_shared<State>();
  BoardCanvas& canvas = *frame.boardCanvas();
  CMainWindow* f = &frame;
  const auto commentWindow = [f] { return f->toolWindows().find<CCommentWindow>(); };
  const auto thinkWindow = [f] { return f->toolWindows().find<CThinkWindow>(); };
  const auto square = [](cc::Square sq) { return BoardSquare{cc::fileOf(sq), cc::rankOf(sq)}; };
  const auto sliding = [&canvas, square](cc::Move m, bool back) {
    const std::optional<PieceAnimation>& a = canvas.scene().animation;
    const BoardSquare from = square(cc::moveFrom(m)), to = square(cc::moveTo(m));
    return a && a->piece == cc::gameBoard[cc::moveFrom(m)] && a->from == (back ? to : from) &&
           a->to == (back ? from : to);
  };
  const auto hasArrow = [&canvas](cc::Move move, ArrowKind kind) {
    const auto& arrows = canvas.scene().arrows;
    return move != 0 && std::find(arrows.begin(), arrows.end(), ShownArrow{move, kind}) != arrows.end();
  };
  const auto pondering = [] { return cc::searchControl.programState == cc::StatePonder && cc::ponderMove != 0; };
  const auto clickBoard = [&canvas] {
    // The river, where no piece stands.
    clickAt(boardPoint(canvas, "e5") + wxPoint(0, canvas.geometry().cell / 2));
  };
  const auto boardFocused = [f] { return test::xdotoolIdle() && f->IsActive(); };
  const auto logText = [thinkWindow](cc::ThinkingLog which) {
    return thinkWindow() != nullptr ? thinkWindow()->log(which)->GetValue() : wxString();
  };

  script.add("ready to ponder: the thinking window, arrows and pondering on, a new game", [f, st, folder, &canvas] {
    st->game = folder / "pondering-load.zgf";
    st->savedLength = cc::gameLength;
    EXPECT_EQ(cc::writeBinaryGame(st->game, cc::gameHeader, 7), 0);
    cc::startNewGame();
    refreshBoard();
    refreshMoveWindows();
    if (f->settings().spyComputing == 0) runMenuCommand(*f, kCommandShowComputedMovesArrows);
    setPondering(true);
    if (f->toolWindows().find<CThinkWindow>() == nullptr) runMenuCommand(*f, kCommandThinking);
    // Opened again while the engine ponders.
    closeCommentWindow(f->toolWindows());
    engineMoveShown() = [st, &canvas](int, int, int) {
      ++st->engineMoves;
      if (canvas.animating()) ++st->stillSliding;
    };
  }, [f] {
    return cc::gameLength == 0 && allShown({f->toolWindows().find<CThinkWindow>()}) &&
           f->toolWindows().find<CCommentWindow>() == nullptr;
  });

  script.add("the user's move; the engine's answer slides to its end, then it ponders",
             [&canvas] { dragPiece(canvas, "h2", "e2"); }, [st, &canvas] {
               if (cc::searchControl.programState != cc::StatePonder || cc::gameLength != 2) return false;
               EXPECT_FALSE(canvas.animating()) << "the engine ponders while its move still slides";
               EXPECT_GE(st->engineMoves, 1);
               EXPECT_EQ(st->stillSliding, 0) << "the engine's move sounded before its slide ended";
               return true;
             }, 60);
  script.add("the arrows of the ponder search", {}, [pondering, hasArrow] {
    return pondering() && hasArrow(cc::ponderMove, ArrowKind::PonderMove);
  });
  addTakeBackWhilePonderingSteps(script, frame, pondering, clickBoard, boardFocused);

  addWindowsMenuSteps(script, f, pondering, clickBoard, boardFocused);
  script.add(
      "the comment window opened while the engine ponders shows the engine's move",
      [f] { chooseFromWindowsMenu(windowsMenuPlace(*f, kCommandComments)); },
      [commentWindow, pondering] {
        // Shown; its placement settles only once the search has ended.
        if (commentWindow() == nullptr || !commentWindow()->IsShown()) return false;
        const std::string line =
            commentMoveLine(cc::gameView().record.first(2), 2, cc::gameView().startSide, 0);
        EXPECT_EQ(commentWindow()->moveLine()->GetLabelText().utf8_string(), line);
        EXPECT_TRUE(pondering());
        return true;
      });
  // The window is made while the engine ponders: a click before the window
  // manager has mapped it goes to the window below, and is given again.
  const auto clickedAt = std::make_shared<std::chrono::steady_clock::time_point>();
  const auto clickComment = [commentWindow, clickedAt] {
    *clickedAt = std::chrono::steady_clock::now();
    clickAt(screenPointOf(commentWindow()->edit()));
  };
  // Until the X server shows the window, the toolkit cannot say where its
  // edit lies on the screen and gives its client point: that click would hit
  // whatever stands near the screen's corner, the frame's toolbar say.
  script.add("a click in the comment window", {}, [commentWindow, clickedAt, clickComment] {
    if (!test::xdotoolIdle()) return false;
    if (wxWindow::FindFocus() == commentWindow()->edit()) return true;
    if (!serverWindowOf(commentWindow()).viewable) return false;
    if (std::chrono::steady_clock::now() - *clickedAt > std::chrono::seconds(2)) clickComment();
    return false;
  });
  script.add("a comment typed while the engine ponders", [] { test::xdotool({"type", "--delay", "60", "keep"}); },
             [commentWindow, pondering] {
               if (!test::xdotoolIdle() || commentWindow()->edit()->GetValue() != "keep") return false;
               const cc::MoveComment& shown = cc::gameView().comments[2];
               EXPECT_TRUE(shown.text != nullptr && std::strcmp(shown.text, "keep") == 0)
                   << "the comment went elsewhere than to the engine's move";
               EXPECT_TRUE(pondering());
               return true;
             });
  script.add("\"!\" from the comment window's popup while the engine ponders", [&popups, commentWindow] {
    popups.clear();
    popups.answerWith({"Down", "Down", "Down", "Down", "Down", "Return"});
    clickAt(screenPointOf(commentWindow(), wxPoint(20, 8)), 3);
  }, [&popups, commentWindow] {
    if (popups.seen().empty() || !test::xdotoolIdle() || cc::gameView().comments[2].mark != cc::MarkGood) return false;
    const wxString line = commentWindow()->moveLine()->GetLabelText();
    EXPECT_TRUE(line.EndsWith(" !")) << line.utf8_string();
    return true;
  });

  script.add("a click on the board while the engine ponders", clickBoard, boardFocused);
  script.add("H while the engine ponders: the move it ponders on slides there", [st] {
    st->hinted = cc::ponderMove;
    typeKeys({"h"});
  }, [st, sliding] { return sliding(st->hinted, false); });
  script.add("and back", {}, [st, sliding, pondering] {
    if (!sliding(st->hinted, true)) return false;
    EXPECT_TRUE(pondering());
    EXPECT_EQ(cc::ponderMove, st->hinted);
    return true;
  });
  script.add("the board as the game stands", {}, [&canvas] {
    return !canvas.animating() && std::equal(canvas.scene().board.begin(), canvas.scene().board.end(), cc::gameBoard);
  });

  script.add("File, Copy to clipboard, FEN position while the engine ponders", [st] {
    st->copied = shownPositionFen(false, cc::FenLetters);
    test::xdotool({"key", "alt+f", "sleep", "0.8", "key", "--delay", "150", "Down", "Down", "Down", "Down", "Right",
                   "Down", "Down", "Return"});
  }, test::xdotoolIdle);
  script.add("another program reads the position at once", [st, folder] { st->reader.start(folder, 10); },
             [st, folder, pondering] {
               if (!st->reader.finished()) return false;
               // Read before the copy was made: read again.
               if (st->reader.status() == 1 || (st->reader.status() == 0 && st->reader.text() != st->copied)) {
                 st->reader.start(folder, 10);
                 return false;
               }
               EXPECT_EQ(st->reader.status(), 0) << "no answer while the engine pondered";
               EXPECT_EQ(st->reader.text(), st->copied);
               EXPECT_TRUE(pondering());
               return true;
             });

  // F5 while the engine ponders: it plays the user's side now; long enough
  // that its arrows show, and Space ends its search.
  script.add("F5 while the engine ponders", [st] {
    st->length = cc::gameLength;
    cc::changeEngineOptions([](cc::EngineOptions& o) { o.msPerMove = 120000; });
    typeKeys({"F5"});
  }, [] { return cc::searchControl.programState == cc::StateComputerMove; });
  script.add("the arrows while the engine thinks on its move", {}, [hasArrow] {
    if (cc::searchControl.programState != cc::StateComputerMove) return false;
    return hasArrow(cc::bestMove, ArrowKind::BestWhileThinking);
  });
  script.add("Space: the engine plays at once, then ponders", [] {
    cc::changeEngineOptions([](cc::EngineOptions& o) { o.msPerMove = 700; });
    typeKeys({"space"});
  }, [st, pondering] { return cc::gameLength == st->length + 1 && pondering(); }, 60);

  script.add("the thinking window's two logs", {}, [logText, pondering] {
    return pondering() && !logText(cc::ThinkingLog::Upper).empty() && !logText(cc::ThinkingLog::Lower).empty();
  });
  script.add("File, Load Game while the engine ponders", [st] {
    setFileQuestion([st](CMainWindow&, bool) {
      st->loadAsked = true;
      return std::optional<ChosenFile>(ChosenFile{st->game, 0});
    });
    test::xdotool({"key", "alt+f", "sleep", "0.8", "key", "l"});
  }, [st, logText] {
    if (!st->loadAsked || !test::xdotoolIdle() || cc::searchControl.programState != cc::StateIdle) return false;
    EXPECT_EQ(cc::gameLength, st->savedLength);
    EXPECT_TRUE(logText(cc::ThinkingLog::Upper).empty()) << logText(cc::ThinkingLog::Upper).utf8_string();
    EXPECT_TRUE(logText(cc::ThinkingLog::Lower).empty()) << logText(cc::ThinkingLog::Lower).utf8_string();
    return true;
  });
  // The lines the ponder search has shown stay as they were when Left takes
  // the engine's move back: the predicted move is forgotten and the board
  // goes back, but each line still names the moves it was searched with.
  script.add("F5 after the load: the engine plays, then ponders with lines shown", [] { typeKeys({"F5"}); },
             [pondering, logText] {
               return pondering() && logText(cc::ThinkingLog::Lower).Contains(") ");
             }, 60);
  const auto shownLog = std::make_shared<wxString>();
  script.add("Left while the engine ponders: its lines stay as they were shown", [st, shownLog, logText] {
    st->length = cc::gamePly;
    *shownLog = logText(cc::ThinkingLog::Lower);
    typeKeys({"Left"});
  }, [st, shownLog, logText] {
    if (!test::xdotoolIdle() || cc::searchControl.programState != cc::StateIdle || cc::gamePly >= st->length) return false;
    const wxString now = logText(cc::ThinkingLog::Lower);
    EXPECT_TRUE(now.StartsWith(*shownLog)) << "shown:\n" << shownLog->utf8_string() << "now:\n" << now.utf8_string();
    EXPECT_FALSE(now.Contains("????")) << now.utf8_string();
    return true;
  });
  script.add("the engine at rest again", [] {
    setPondering(false);
    engineMoveShown() = nullptr;
  }, [] { return cc::searchControl.programState == cc::StateIdle; });
}

// What the steps below share of the session.
struct SessionParts {
  Script& script;
  CMainWindow& frame;
  PopupAnswer& popups;
  DialogAnswer& dialogs;
  // Right-clicks a client point of a window (its centre by default), the
  // popup answered with the keys.
  std::function<void(wxWindow*, std::vector<std::string>, wxPoint)> rightClick;
  // True once the popup asked for was seen and answered; it is then in `seen`.
  std::function<bool()> popupSeen;
  test::SeenPopup& seen;
};

// A point on a window's title bar, where the window manager takes the mouse:
// halfway down the frame above the client, clear of its icon and buttons.
// Taken from the X server once the manager has framed the shown window:
// until then the toolkit may still give the client's place for the frame's,
// or a place the manager is about to change, and a click there would miss.
std::optional<wxPoint> titleBarPoint(const wxTopLevelWindow* window) {
  const ServerWindow real = serverWindowOf(window);
  if (!real.found || !real.viewable || real.frameTop <= 0) return std::nullopt;
  return wxPoint(real.origin.x + std::min(60, real.size.x / 3), real.origin.y - real.frameTop / 2);
}

// The user drags a window by the point `a` of its title bar so that its
// top-left corner goes by `by`.
void dragWindowBy(wxPoint a, wxPoint by) {
  const wxPoint b = a + by;
  test::xdotool({"mousemove", "--sync", std::to_string(a.x), std::to_string(a.y), "mousedown", "1", "sleep", "0.3",
                 "mousemove", std::to_string((a.x + b.x) / 2), std::to_string((a.y + b.y) / 2), "sleep", "0.3",
                 "mousemove", std::to_string(b.x), std::to_string(b.y), "sleep", "0.3", "mouseup", "1"});
}

// The clocks' popups stand centred on the point the user right-clicked,
// wherever in the window that is.
void addClockPopupsCentredSteps(SessionParts& s) {
  std::vector<wxWindow*> clocks = {s.frame.toolWindows().find<CDigitalClock>(), s.frame.toolWindows().find<CMiniClockDialog>()};
  for (wxWindow* clock : clocks) {
    auto clicked = std::make_shared<wxPoint>();
    s.script.add("a clock's popup centred on the mouse", [&s, clock, clicked] {
      const wxSize size = clock->GetClientSize();
      const wxPoint client(size.x / 3, size.y * 2 / 3);
      *clicked = clock->ClientToScreen(client);
      s.rightClick(clock, {"Escape"}, client);
    }, [&s, clicked] {
      if (!s.popupSeen()) return false;
      const wxRect r = s.seen.rect;
      EXPECT_FALSE(r.IsEmpty()) << "the popup's place is not known";
      const wxPoint centre(r.x + r.width / 2, r.y + r.height / 2);
      EXPECT_LE(std::abs(centre.x - clicked->x), 2) << "popup at " << r.x << "," << r.y << " " << r.width << "x" << r.height
                                                    << ", clicked at " << clicked->x << "," << clicked->y;
      EXPECT_LE(std::abs(centre.y - clicked->y), 2) << "popup at " << r.x << "," << r.y << " " << r.width << "x" << r.height
                                                    << ", clicked at " << clicked->x << "," << clicked->y;
      return true;
    });
  }
}

// A tool window the user put over the main window stays where it is when
// the board grows (only those the growth newly covers go beside it). The
// mini clock is dragged over the frame's lower right corner first; `before`
// and `put` keep where it stood before and where the user put it.
void addWindowOverFrameSteps(SessionParts& s, wxRect& before, wxRect& put) {
  CMiniClockDialog* mini = s.frame.toolWindows().find<CMiniClockDialog>();
  auto dragged = std::make_shared<bool>(false);
  s.script.add("the mini clock dragged over the main window", {}, [&s, &before, &put, mini, dragged] {
    if (!*dragged) {
      const std::optional<wxPoint> from = titleBarPoint(mini);
      if (!from) return false;
      before = mini->GetRect();
      const wxRect f = s.frame.GetRect();
      dragWindowBy(*from, wxPoint(f.GetRight() - 120, f.GetBottom() - 40) - before.GetTopLeft());
      *dragged = true;
      return false;
    }
    if (!test::xdotoolIdle() || awaitingWindowManager(mini) || mini->GetRect() == before) return false;
    put = mini->GetRect();
    return put.Intersects(s.frame.GetRect());
  });
}

void addWindowOverFrameStaysSteps(SessionParts& s, const wxRect& put) {
  CMiniClockDialog* mini = s.frame.toolWindows().find<CMiniClockDialog>();
  auto spot = std::make_shared<wxPoint>();
  s.script.add("the mini clock stays over the grown main window", [&s, &put, mini, spot] {
    EXPECT_EQ(mini->GetRect(), put);
    // Beside the board again, out of the way of its squares.
    *spot = firstSpotOf(s.frame.toolWindows(), mini);
    mini->Move(*spot);
  }, [mini, spot] { return mini->GetRect().GetTopLeft() == *spot; });
}

// The same rectangle but for what the toolkit learns of the window
// manager's frame late: its outer size may grow by the frame's border
// without the window changing.
bool nearlySame(const wxRect& a, const wxRect& b) {
  constexpr int kFrameSlack = 8;
  return std::abs(a.x - b.x) <= kFrameSlack && std::abs(a.y - b.y) <= kFrameSlack &&
         std::abs(a.width - b.width) <= kFrameSlack && std::abs(a.height - b.height) <= kFrameSlack;
}

// Item by item while the engine is idle: the log window opened from the
// Windows menu shows nothing of what the engine logged while it was closed;
// maximised from its title bar, it is stored with its normal rectangle and
// flag 2, both while it is open (as the program's close stores it) and once
// it has been closed, and comes back at that rectangle, not maximised.
void addLogWindowSteps(SessionParts& s) {
  auto normal = std::make_shared<wxRect>();
  const auto log = [&s] { return s.frame.toolWindows().find<CLogsWindow>(); };
  s.script.add("the log from the Windows menu", [&s] {
    cc::appendLogLine("a line nobody reads");
    runMenuCommand(s.frame, kCommandLogs);
  }, [log] {
    return log() != nullptr && log()->IsShown() && !awaitingWindowManager(log()) && titleBarPoint(log()).has_value();
  });
  s.script.add("an empty log", [log] {
    EXPECT_EQ(log()->edit()->GetValue(), "") << "the lines sent while it was closed show";
  }, {});
  // A double click the manager took for two single ones (its two clicks
  // came too far apart on a loaded machine) is given again, once the
  // manager shows that it did not maximise the window.
  const auto clickedAt = std::make_shared<std::chrono::steady_clock::time_point>();
  const auto doubleClickTitleBar = [log, clickedAt] {
    *clickedAt = std::chrono::steady_clock::now();
    const std::optional<wxPoint> p = titleBarPoint(log());
    if (!p) return;
    // From beside the point: a synchronous move to where the pointer stands
    // already waits long.
    test::xdotool({"mousemove", std::to_string(p->x + 1), std::to_string(p->y), "mousemove", "--sync",
                   std::to_string(p->x), std::to_string(p->y), "click", "--repeat", "2", "--delay", "80", "1"});
  };
  s.script.add("the log maximised from its title bar", [log, normal, doubleClickTitleBar] {
    *normal = log()->GetRect();
    doubleClickTitleBar();
  }, [log, clickedAt, doubleClickTitleBar] {
    if (!test::xdotoolIdle()) return false;
    if (log()->IsMaximized() && log()->IsActive()) return true;
    if (!serverWindowOf(log()).maximised && std::chrono::steady_clock::now() - *clickedAt > std::chrono::seconds(3))
      doubleClickTitleBar();
    return false;
  });
  // Stored as the window goes, after it has left the frame's windows.
  const auto stored = [] {
    CProfileStore store;
    if (!store.open(kPlayerProgramKey)) return std::optional<WindowPlacement>();
    auto placement = parsePlacement(store.getString(kPlacementSection, "Logs", ""));
    store.close();
    return placement;
  };
  // The program closing now would store it while it is still open and
  // maximised: with the rectangle it comes back to, not the maximised one.
  const auto storedAsNormal = [normal, stored] {
    const auto placement = stored();
    ASSERT_TRUE(placement.has_value());
    EXPECT_EQ(placement->flags, kPlacementRestoreToMaximised);
    const wxRect storedRect(wxPoint(placement->left, placement->top), wxPoint(placement->right - 1, placement->bottom - 1));
    EXPECT_TRUE(nearlySame(storedRect, *normal))
        << "stored " << storedRect.x << "," << storedRect.y << " " << storedRect.width << "x" << storedRect.height;
  };
  s.script.add("the maximised log's placement, stored while it is open", [&s, storedAsNormal] {
    s.frame.saveAllSettings();
    storedAsNormal();
    // Gone again, for the close to store.
    CProfileStore store;
    ASSERT_TRUE(store.open(kPlayerProgramKey));
    store.writeString(kPlacementSection, "Logs", "");
    ASSERT_TRUE(store.close());
  }, {});
  s.script.add("the maximised log closed with its keys", [] { typeKeys({"alt+F4"}); },
               [log, stored] { return test::xdotoolIdle() && log() == nullptr && stored().has_value(); });
  s.script.add("the log's placement, stored", storedAsNormal, {});
  s.script.add("the log again from the Windows menu", [&s] { runMenuCommand(s.frame, kCommandLogs); }, [log, normal] {
    return log() != nullptr && log()->IsShown() && !awaitingWindowManager(log()) && !log()->IsMaximized() &&
           nearlySame(log()->GetRect(), *normal);
  });
  s.script.add("the log closed again", [&s] { closeLogsWindow(s.frame.toolWindows()); }, [log] { return log() == nullptr; });
}

// Shift with the automatic replay's toolbar button asks for the delay in a
// dialog whose title is the prompt's row.
void addReplayDelaySteps(SessionParts& s) {
  s.script.add("Shift and the automatic replay's button", [&s] {
    s.dialogs.clear();
    std::optional<wxPoint> button;
    for (const ToolbarKind kind : {ToolbarKind::LargeGame, ToolbarKind::SmallGame}) {
      const wxToolBar* bar = s.frame.toolbars().bar(kind);
      if (bar != nullptr && bar->IsShownOnScreen() && !button) button = test::toolScreenCentre(*bar, toWxId(kCommandAutomaticReplay));
    }
    ASSERT_TRUE(button.has_value()) << "no automatic replay button on the screen";
    test::xdotool({"mousemove", "--sync", std::to_string(button->x), std::to_string(button->y), "keydown", "shift",
                   "click", "1", "keyup", "shift"});
  }, [&s] { return test::xdotoolIdle() && s.dialogs.shown().size() == 1 && !s.dialogs.showing(); });
  s.script.add("the delay asked under its own title", [&s] {
    EXPECT_EQ(s.dialogs.shown().front(), "zm::CInputDialog");
    EXPECT_EQ(s.dialogs.titles().front(), "seconds / move");
    // Cancelled, the replay runs all the same: it stops here.
    s.frame.autoReplay().stop();
  }, {});
}

// Take back one and replay one from the board's keys, and the automatic
// replay from its toolbar button, show their move as the engine's own: the
// piece slides to its end, then the move sound, before the command returns
// and the next event is handled.
void addWalkAnimationSteps(SessionParts& s) {
  struct Slide {
    int from = 0, to = 0, piece = 0;
    bool operator==(const Slide&) const = default;
  };
  struct Shown {
    int ply = 0;
    int moves = 0;         // moves shown, each after its slide and its sound
    int stillSliding = 0;  // of them, shown before their slide ended
    std::vector<Slide> slides;
  };
  const auto st = std::make_shared<Shown>();
  BoardCanvas& canvas = *s.frame.boardCanvas();
  CMainWindow* f = &s.frame;
  const auto begin = [st, &canvas] {
    st->ply = cc::gamePly;
    st->moves = st->stillSliding = 0;
    st->slides.clear();
    engineMoveShown() = [st, &canvas](int from, int to, int piece) {
      ++st->moves;
      if (canvas.animating()) ++st->stillSliding;
      st->slides.push_back({from, to, piece});
    };
  };
  // Once the game has gone `plies` along: the command has returned.
  const auto shownLikeTheEngines = [st, &canvas](const std::string& what, int plies) {
    EXPECT_FALSE(canvas.animating()) << what << ": the piece still slides after the command";
    EXPECT_EQ(st->moves, std::abs(plies)) << what << ": not shown (slid and sounded) as the engine's move";
    EXPECT_EQ(st->stillSliding, 0) << what << ": the move sounded before its slide ended";
    // Each move walked, once, in the order walked: taken back, its piece
    // slides from the move's target to its start; replayed, from its start
    // to its target. After one move, the piece is the one standing at the
    // slide's end; a later move of several may have taken it on.
    std::vector<Slide> expected;
    for (int i = 0; i < std::abs(plies); ++i) {
      const int index = plies < 0 ? st->ply - 1 - i : st->ply + i;
      const cc::Move m = cc::gameView().record[index].move;
      const int from = plies < 0 ? cc::moveTo(m) : cc::moveFrom(m), to = plies < 0 ? cc::moveFrom(m) : cc::moveTo(m);
      const bool pieceKnown = std::abs(plies) == 1 || i >= static_cast<int>(st->slides.size());
      expected.push_back({from, to, pieceKnown ? cc::gameView().board[to] : st->slides[i].piece});
    }
    EXPECT_TRUE(st->slides == expected) << what << ": the slides shown are not the moves walked";
  };
  s.script.add("a click on the board before walking the game", [&canvas] {
    clickAt(boardPoint(canvas, "e5") + wxPoint(0, canvas.geometry().cell / 2));
  }, [f] { return test::xdotoolIdle() && f->IsActive(); });
  for (const auto& [key, plies] : {std::pair{"Left", -1}, std::pair{"Right", 1}, std::pair{"Left", -1}}) {
    const std::string name = key;
    const int d = plies;
    s.script.add("the key " + name + ": the piece slides to its end, then sounds", [begin, name] {
      begin();
      typeKeys({name});
    }, [st, shownLikeTheEngines, name, d] {
      if (cc::gamePly != st->ply + d) return false;
      shownLikeTheEngines(name, d);
      return true;
    });
  }
  s.script.add("the automatic replay's button", [&s, f, begin] {
    begin();
    f->settings().replayDelay = 1;
    std::optional<wxPoint> button;
    for (const ToolbarKind kind : {ToolbarKind::LargeGame, ToolbarKind::SmallGame}) {
      const wxToolBar* bar = s.frame.toolbars().bar(kind);
      if (bar != nullptr && bar->IsShownOnScreen() && !button) button = test::toolScreenCentre(*bar, toWxId(kCommandAutomaticReplay));
    }
    ASSERT_TRUE(button.has_value()) << "no automatic replay button on the screen";
    clickAt(*button);
  }, [st, f, shownLikeTheEngines] {
    // Replayed to the game's end, and switched off at the next second.
    if (f->autoReplay().running || cc::gamePly != cc::gameLength || cc::gamePly == st->ply) return false;
    shownLikeTheEngines("the automatic replay", cc::gamePly - st->ply);
    engineMoveShown() = nullptr;
    return true;
  }, 60);
}

// Runs the script's steps from any event loop: the test's own, or that of a
// modal dialog a step opened. After a failed step the dialogs the test was
// to answer are ended.
class ScriptTimer : public wxTimer {
 public:
  ScriptTimer(Script& script, DialogAnswer& dialogs) : script_(script), dialogs_(dialogs) { Start(100); }
  void Notify() override {
    script_.poll();
    if (script_.failed() && dialogs_.current() != nullptr && dialogs_.current()->IsModal())
      dialogs_.current()->EndModal(wxID_CANCEL);
  }

 private:
  Script& script_;
  DialogAnswer& dialogs_;
};

// Go to move, asked from the Game menu with the game at its end and then at
// its start, walks the game to the move typed without sliding any piece:
// 0 goes to the start, a number past the end to the end.
void addGoToMoveSteps(SessionParts& s) {
  BoardCanvas& canvas = *s.frame.boardCanvas();
  CMainWindow* f = &s.frame;
  const auto slides = std::make_shared<int>(0);
  const auto timer = std::make_shared<std::shared_ptr<ScriptTimer>>();
  const auto dialogActive = [&s] {
    return test::xdotoolIdle() && s.dialogs.current() != nullptr && s.dialogs.current()->IsActive();
  };
  struct Case {
    const char* at;     // where the game stands when asked
    const char* typed;  // the move number typed
    bool toEnd;         // where it goes: the end, else the start
  };
  static constexpr Case kCases[] = {{"the game's end", "0", false}, {"the game's start", "99", true}};
  for (const Case& c : kCases) {
    const std::string name = std::string("Go to move at ") + c.at;
    s.script.add(name + ": a click on the board", [&canvas] {
      clickAt(boardPoint(canvas, "e5") + wxPoint(0, canvas.geometry().cell / 2));
    }, [f] { return test::xdotoolIdle() && f->IsActive(); });
    s.script.add(name + " from the Game menu", [&s, slides, timer, c] {
      EXPECT_GT(cc::gameView().length, 2);
      EXPECT_EQ(cc::gameView().ply, c.toEnd ? 0 : cc::gameView().length) << "the game is not at " << c.at;
      *slides = 0;
      engineMoveShown() = [slides](int, int, int) { ++*slides; };
      s.dialogs.clear();
      s.dialogs.leaveOpen({"zm::CInputDialog"});
      // The dialog's modal loop holds the session's own loop below it.
      if (!*timer) *timer = std::make_shared<ScriptTimer>(s.script, s.dialogs);
      if (!(*timer)->IsRunning()) (*timer)->Start(100);
      test::xdotool({"key", "alt+g", "sleep", "0.8", "key", "Return"});
    }, dialogActive);
    s.script.add(name + ": " + c.typed + " typed", [c] {
      test::xdotool({"key", "ctrl+a", "type", "--delay", "60", c.typed});
    }, [c] {
      const auto* edit = dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus());
      return test::xdotoolIdle() && edit != nullptr && edit->GetValue() == c.typed;
    });
    s.script.add(name + ": OK, and no piece slides", [&s] {
      clickAt(screenPointOf(s.dialogs.current()->FindWindow(wxID_OK)));
    }, [&s, slides, c] {
      if (!test::xdotoolIdle() || s.dialogs.showing()) return false;
      EXPECT_EQ(cc::gameView().ply, c.toEnd ? cc::gameView().length : 0) << c.typed << " typed at " << c.at;
      EXPECT_EQ(*slides, 0) << "a piece slid on the way to the move typed";
      return true;
    });
  }
  s.script.add("the dialogs answered again", [&s, timer] {
    // Stopped, not deleted: this may run from its own tick.
    if (*timer) (*timer)->Stop();
    s.dialogs.leaveOpen({});
    engineMoveShown() = nullptr;
  }, {});
}

// Each "Add ..." item of the setup popup, chosen in turn on a board holding
// only the kings, places one piece, of its own kind and colour, on a square
// that was empty; nothing else on the board changes.
// The pieces the board shows, square by square.
using Board = std::array<int, cc::kSquareTableSize>;
Board shownBoard() {
  Board b{};
  std::copy(std::cbegin(cc::gameView().board), std::cend(cc::gameView().board), b.begin());
  return b;
}

void addSetupAddPieceSteps(SessionParts& s) {
  struct Row {
    int command;
    const char* label;
    int kind;  // of the piece it places
  };
  // In the popup's order, after its four other items.
  static constexpr Row kRows[] = {
      {kCommandSetupAddRedPawn, "Add red pawn", cc::kind::RedPawn},
      {kCommandSetupAddRedAdviser, "Add red adviser", cc::kind::RedAdvisor},
      {kCommandSetupAddRedElephant, "Add red elephant", cc::kind::RedElephant},
      {kCommandSetupAddRedHorse, "Add red horse", cc::kind::RedHorse},
      {kCommandSetupAddRedCannon, "Add red cannon", cc::kind::RedCannon},
      {kCommandSetupAddRedChariot, "Add red chariot", cc::kind::RedChariot},
      {kCommandSetupAddBlackPawn, "Add black pawn", cc::kind::BlackPawn},
      {kCommandSetupAddBlackAdviser, "Add black adviser", cc::kind::BlackAdvisor},
      {kCommandSetupAddBlackElephant, "Add black elephant", cc::kind::BlackElephant},
      {kCommandSetupAddBlackHorse, "Add black horse", cc::kind::BlackHorse},
      {kCommandSetupAddBlackCannon, "Add black cannon", cc::kind::BlackCannon},
      {kCommandSetupAddBlackChariot, "Add black chariot", cc::kind::BlackChariot},
  };
  BoardCanvas& canvas = *s.frame.boardCanvas();
  const auto before = std::make_shared<Board>();
  int place = 4;
  for (const Row& row : kRows) {
    const std::vector<std::string> keys = [&] {
      std::vector<std::string> k(static_cast<std::size_t>(++place), "Down");
      k.push_back("Return");
      return k;
    }();
    // Two points in turn: a press where the last one was waits long.
    const char* at = place % 2 == 0 ? "d4" : "f4";
    s.script.add(std::string(row.label) + " from the setup popup", [&s, &canvas, before, keys, at] {
      *before = shownBoard();
      s.rightClick(&canvas, keys, boardPointOf(canvas, at));
    }, [&s, before, row] {
      if (!s.popupSeen()) return false;
      const Board now = shownBoard();
      if (now == *before) return false;
      const test::SeenItem* item = s.seen.item(toWxId(row.command));
      EXPECT_TRUE(item != nullptr && item->label == row.label) << row.label;
      int placed = 0;
      for (std::size_t sq = 0; sq < now.size(); ++sq) {
        if (now[sq] == (*before)[sq]) continue;
        ++placed;
        EXPECT_EQ((*before)[sq], 0) << row.label << ": a piece taken off or moved";
        EXPECT_EQ(cc::pieceKind[now[sq]], row.kind) << row.label << ": placed piece " << now[sq];
      }
      EXPECT_EQ(placed, 1) << row.label;
      return true;
    });
  }
}

// Each kind of setup's palette, dragged onto an empty square in turn, places
// one piece of that kind and colour there; nothing else on the board
// changes. The board is emptied again after.
void addSetupPaletteSteps(SessionParts& s) {
  struct Cell {
    bool black;
    int row;  // from the top: chariot, cannon, horse, elephant, adviser, pawn
    const char* name;
    int kind;
    const char* to;
  };
  static constexpr Cell kCells[] = {
      {false, 0, "red chariot", cc::kind::RedChariot, "a4"},
      {false, 1, "red cannon", cc::kind::RedCannon, "b4"},
      {false, 2, "red horse", cc::kind::RedHorse, "d4"},
      {false, 3, "red elephant", cc::kind::RedElephant, "e4"},
      {false, 4, "red adviser", cc::kind::RedAdvisor, "f4"},
      {false, 5, "red pawn", cc::kind::RedPawn, "h4"},
      {true, 0, "black chariot", cc::kind::BlackChariot, "i4"},
      {true, 1, "black cannon", cc::kind::BlackCannon, "a5"},
      {true, 2, "black horse", cc::kind::BlackHorse, "b5"},
      {true, 3, "black elephant", cc::kind::BlackElephant, "d5"},
      {true, 4, "black adviser", cc::kind::BlackAdvisor, "e5"},
      {true, 5, "black pawn", cc::kind::BlackPawn, "f5"},
  };
  BoardCanvas& canvas = *s.frame.boardCanvas();
  const auto before = std::make_shared<Board>();
  for (const Cell& cell : kCells) {
    s.script.add(std::string("the palette's ") + cell.name + " dragged to " + cell.to, [&canvas, before, cell] {
      *before = shownBoard();
      EXPECT_EQ((*before)[static_cast<std::size_t>(cc::test::sq(cell.to))], 0) << cell.to << " is not empty";
      const PixelPoint corner = paletteCell(canvas.geometry(), cell.black, cell.row);
      const int half = canvas.geometry().cell / 2;
      dragOnScreen(screenPointOf(&canvas, wxPoint(corner.x + half, corner.y + half)), boardPoint(canvas, cell.to));
    }, [before, cell] {
      const Board now = shownBoard();
      if (!test::xdotoolIdle() || now == *before) return false;
      int placed = 0;
      for (std::size_t sq = 0; sq < now.size(); ++sq) {
        if (now[sq] == (*before)[sq]) continue;
        ++placed;
        EXPECT_EQ(static_cast<int>(sq), cc::test::sq(cell.to)) << cell.name << ": a piece changed elsewhere";
        EXPECT_EQ(cc::pieceKind[now[sq]], cell.kind) << cell.name << ": placed piece " << now[sq];
      }
      EXPECT_EQ(placed, 1) << cell.name;
      return true;
    });
  }
  s.script.add("Empty chessboard again from the setup popup", [&s, &canvas] {
    s.rightClick(&canvas, {"Down", "Down", "Return"}, boardPointOf(canvas, "e7"));
  }, [&s] {
    const auto& b = cc::gameView().board;
    return s.popupSeen() && std::count_if(std::cbegin(b), std::cend(b), [](auto piece) { return piece > 0; }) == 2;
  });
}

// Hint during permanent analysis, where no ponder move is known: the short
// search does not run under the analysis, and the user is told "No clue";
// the analysis goes on.
void addHintWhileAnalysingSteps(SessionParts& s, const std::string& dialogState) {
  BoardCanvas& canvas = *s.frame.boardCanvas();
  CMainWindow* f = &s.frame;
  s.script.add("a click on the board while analysing", [&canvas] {
    clickAt(boardPoint(canvas, "e5") + wxPoint(0, canvas.geometry().cell / 2));
  }, [f] { return test::xdotoolIdle() && f->IsActive(); });
  s.script.add("H while analysing", [&s] {
    s.dialogs.clear();
    typeKeys({"h"});
  }, [&s] { return test::xdotoolIdle() && s.dialogs.shown().size() == 1 && !s.dialogs.showing(); });
  s.script.add("No clue, and the analysis goes on", [&dialogState] {
    EXPECT_EQ(dialogState, "No clue");
  }, [] { return cc::searchControl.programState == cc::StatePermanentAnalysis; });
}

// ---- after a restart at the medium board ------------------------------------
// The board's sizes both ways, the move list of a long game, a save with the
// extensions the user types and the move list in French, on the program as
// it comes back after a close.

// The highlighted move of the list lies whole in the list's view.
bool highlightInView(const CListeWindow& list) {
  const wxTextCtrl& edit = *list.edit();
  if (list.highlightEnd() <= list.highlightStart()) return false;
  const wxPoint at = edit.PositionToCoords(list.highlightStart());
  return at.y >= 0 && at.y + edit.GetCharHeight() <= edit.GetClientSize().y;
}

// A game of 40 plies, the horses going out and back, with both players
// named: the program opens it again as the game it saved on closing.
void storeLongNamedGameForTheRestart() {
  cc::startNewGame();
  for (int ply = 0; ply < 40; ++ply) {
    static const char* const kShuffle[] = {"h0g2", "h9g7", "g2h0", "g7h9"};
    ASSERT_TRUE(cc::recordUserMove(cc::test::mv(kShuffle[ply % 4]))) << ply;
    cc::endGameAtCurrentPly();
  }
  cc::GameHeader header = cc::defaultGameHeader;
  std::strcpy(header.redPlayer, "Red Player");
  std::strcpy(header.blackPlayer, "Black Player");
  cc::setGameHeader(header);
  ASSERT_TRUE(cc::autosaveCurrentGame());
  CProfileStore s;
  ASSERT_TRUE(s.open(kPlayerProgramKey));
  s.writeInt("Options", "Board size", 3);
  // The move list as narrow as its English title lets it be.
  WindowPlacement narrowList;
  narrowList.left = 1000;
  narrowList.top = 700;
  narrowList.right = narrowList.left + 197;
  narrowList.bottom = narrowList.top + 125;
  s.writeString(kPlacementSection, "Liste", formatPlacement(narrowList).c_str());
  ASSERT_TRUE(s.close());
}

void afterARestartAtMedium(const test::TemporaryConfigHome& home, DialogAnswer& dialogs) {
  storeLongNamedGameForTheRestart();
  CMainWindow* frame = test::startProgramRefusingNewGame();
  ASSERT_NE(frame, nullptr);
  BoardCanvas& canvas = *frame->boardCanvas();
  CListeWindow* list = frame->toolWindows().find<CListeWindow>();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(waitFor([&] { return allShown({frame, list}) && cc::gameLength == 40; }))
      << "the program came back with " << cc::gameLength << " plies"
      << (allShown({frame, list}) ? "" : ", its windows not all shown");
  const auto boardFocused = [&] { return test::xdotoolIdle() && frame->IsActive(); };
  const auto clickRiver = [&] {
    clickAt(screenPointOf(&canvas, boardPointOf(canvas, "e5") + wxPoint(0, canvas.geometry().cell / 2)));
  };
  // An item of a submenu of Preferences, reached with the keys: the
  // submenu's place in the menu and the item's in the submenu (its first
  // item that can be chosen is 0).
  const auto preferencesItem = [](int submenu, int item) {
    std::vector<std::string> keys = {"key", "alt+p", "sleep", "0.8", "key"};
    keys.insert(keys.end(), static_cast<std::size_t>(submenu), "Down");
    keys.insert(keys.end(), {"Right", "sleep", "0.5", "key"});
    keys.insert(keys.end(), static_cast<std::size_t>(item), "Down");
    keys.push_back("Return");
    test::xdotool(keys);
  };
  constexpr int kBoardSizeMenu = 5, kLanguageMenu = 10;

  Script script = sessionScript();
  script.add("a click on the board", clickRiver, boardFocused);
  script.add("Left in a game of 40 plies: the move taken back stays in the list's view", [] { typeKeys({"Left"}); },
             [&] { return cc::gamePly == 39 && highlightInView(*list); });
  // Board size: the English menu names the smallest board "Medium" (its
  // first item, "Small", cannot be chosen) and the next "Big".
  script.add("the smallest board from the Preferences menu", [&] { preferencesItem(kBoardSizeMenu, 0); },
             [&] { return frameFitsBoard(*frame, 1); });
  script.add("the next board from the Preferences menu", [&] { preferencesItem(kBoardSizeMenu, 1); },
             [&] { return frameFitsBoard(*frame, 2); });

  // Saving over the name the dialog proposes for a game whose players are
  // named, typed as a path: the typed extension chooses the form, and only
  // a name without one takes the filter's (EGF, whose header comes first).
  setFileQuestion({});
  dialogs.leaveOpen({"wxFileDialog", "zm::CGameStatusDialog"});
  const std::filesystem::path games = home.path() / "typed";
  std::filesystem::create_directories(games);
  struct Typed {
    const char* name;
    const char* written;
    bool header;
  };
  static constexpr Typed kTyped[] = {{"g1.zbf", "g1.zbf", false}, {"g2.pgn", "g2.pgn", false}, {"g3", "g3.egf", true}};
  const auto open = [&dialogs](const char* kind) {
    return dialogs.current() != nullptr && dialogs.shown().back() == kind && dialogs.current()->IsShown();
  };
  for (const Typed& t : kTyped) {
    const std::string name = t.name;
    // The menu bar the last save put in place takes the keys.
    script.add("a click on the board before saving " + name, clickRiver, boardFocused);
    script.add("File, Save game for " + name, [] { test::xdotool({"key", "alt+f", "sleep", "0.8", "key", "s"}); },
               [&] { return open("wxFileDialog"); });
    script.add("the path typed: " + name, [path = (games / t.name).string()] {
      test::xdotool({"sleep", "1", "type", "--delay", "20", path});
    }, test::xdotoolIdle);
    // The header editor, once the manager has placed it, takes a click.
    script.add("Return", [] { typeKeys({"Return"}); }, [&, t] {
      return t.header ? open("zm::CGameStatusDialog") && dialogs.current()->IsActive() : dialogs.current() == nullptr;
    });
    if (t.header) {
      script.add("OK in the header", [&] { clickAt(screenPointOf(dialogs.current()->FindWindow(wxID_OK))); },
                 [&] { return dialogs.current() == nullptr; });
    }
    script.add("written as " + std::string(t.written), [&, t] {
      EXPECT_TRUE(std::filesystem::is_regular_file(games / t.written)) << t.written;
    }, {});
  }
  script.add("the files saved", [&] {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(games)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"g1.zbf", "g2.pgn", "g3.egf"}));
    // The coordinate text is plain text.
    std::ifstream in(games / "g2.pgn", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(text.empty());
    EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isprint(c) || std::isspace(c); }));
    dialogs.leaveOpen({});
  }, {});

  // French widens the move list for its title: the text follows.
  script.add("a click on the board before the menu", clickRiver, boardFocused);
  // The language submenu begins with the pinyin switch, then a separator.
  script.add("French from the Preferences menu", [&] { preferencesItem(kLanguageMenu, 1); }, [&] {
    if (languageIndex() != kFrench || list->GetTitle() != wxString::FromUTF8("Liste des coups")) return false;
    const ServerWindow real = serverWindowOf(list);
    return real.found && list->edit()->GetSize() == real.size && list->GetClientSize() == real.size;
  });

  {
    ScriptTimer timer(script, dialogs);
    const auto deadline = std::chrono::steady_clock::now() + script.bound();
    while (!script.finished() && std::chrono::steady_clock::now() < deadline) {
      test::flushGuiEvents();
      script.poll();
      wxMilliSleep(10);
    }
    EXPECT_TRUE(script.finished()) << "the steps after the restart ran out of time";
  }
  dialogs.leaveOpen({});
  EXPECT_TRUE(waitFor(test::xdotoolIdle));
  frame->Close(true);
  EXPECT_TRUE(waitFor([] { return mainFrame() == nullptr; }));
}

// The database browser while another program changes the file: opened from
// the Database menu, a game chosen with a click and the arrow keys, then
// Delete and Purge clicked after the other program purged the file. Each
// says why nothing was deleted, the list is the file's new one, and the
// chosen game stays selected under its new number.
void addDatabaseBrowserSteps(Script& script, CMainWindow& frame, DialogAnswer& dialogs,
                             const std::string& dialogState, const std::filesystem::path& file,
                             const std::function<void()>& clickBeforeMenu, const std::function<bool()>& frameFocused) {
  const auto otherProgram = [file](std::vector<std::string> steps) {
    steps.insert(steps.begin(), file.string());
    cc::test::ChildProgram peer(DATABASE_PEER_PATH, steps);
    const std::vector<std::string> said = peer.readAll();
    EXPECT_EQ(peer.wait(), 0) << "the other program";
    return said;
  };
  const auto browser = [&frame] { return frame.databaseBrowser().open(); };
  // A button of the browser's own (a page has a control of the same number).
  const auto button = [browser](int id) {
    wxWindow* found = nullptr;
    for (wxWindow* child : browser()->GetChildren())
      if (child->GetId() == id && dynamic_cast<wxButton*>(child) != nullptr) found = child;
    EXPECT_NE(found, nullptr) << id;
    return found;
  };
  const auto games = [browser]() -> CListCtrlEx& { return browser()->gamesPage()->list(); };
  // The event of the selected game, and its number.
  const auto selected = [games]() -> std::pair<std::string, int> {
    const int row = games().firstSelectedItem();
    if (row < 0) return {"", -1};
    const GameRowRecord* record = rowRecord(games(), row);
    return {record->event, record->gameNumber};
  };
  auto chosen = std::make_shared<std::pair<std::string, int>>();
  auto bytes = std::make_shared<std::string>();
  const std::string reread =
      "The database was changed by another program; its list has been read again. Nothing was deleted.";

  script.add("a database of eight games", [=] {
    std::vector<std::string> steps;
    for (int n = 0; n < 8; ++n) steps.insert(steps.end(), {"store", "game " + std::to_string(n)});
    EXPECT_EQ(otherProgram(steps).size(), 8u);
    storeDatabasePath(file);
  }, {});
  script.add("a click before the Database menu", clickBeforeMenu, frameFocused);
  script.add("Database, Browse database", [] { test::xdotool({"key", "alt+d", "sleep", "0.8", "key", "b"}); },
             [=] { return test::xdotoolIdle() && browser() != nullptr && allShown({browser()}) && games().itemCount() == 8; });
  // The keys only once the click has come about: typed at once, they may
  // reach the list before the click and be undone by it. A click before the
  // X server shows the browser goes elsewhere, and is given again.
  const auto clickedAt = std::make_shared<std::optional<std::chrono::steady_clock::time_point>>();
  script.add("a game chosen with a click", {}, [=] {
    if (!test::xdotoolIdle()) return false;
    const wxWindow* focus = wxWindow::FindFocus();
    const bool listFocused = focus != nullptr && (focus == &games() || focus->GetParent() == &games());
    if (*clickedAt && listFocused && games().firstSelectedItem() >= 0) return true;
    if (!serverWindowOf(browser()).viewable) return false;
    if (!*clickedAt || std::chrono::steady_clock::now() - **clickedAt > std::chrono::seconds(2)) {
      *clickedAt = std::chrono::steady_clock::now();
      clickAt(screenPointOf(&games(), wxPoint(60, 40)));
    }
    return false;
  });
  script.add("and the arrow keys", [] { typeKeys({"Down", "Down", "Down"}); }, [=] {
    if (!test::xdotoolIdle() || selected().second < 2) return false;
    *chosen = selected();
    return true;
  });
  script.add("Delete after the other program purged", [=, &dialogs] {
    EXPECT_EQ(otherProgram({"list", "delete", "1", "purge"}), (std::vector<std::string>{"listed 8", "delete done", "purge done"}));
    *bytes = cc::test::fileBytes(file);
    dialogs.clear();
    clickAt(screenPointOf(button(kBrowserDelete)));
  }, [&dialogs] { return dialogs.shown().size() == 1 && !dialogs.showing(); });
  script.add("nothing deleted, said; the same game selected in the new list", [=, &dialogState] {
    EXPECT_EQ(dialogState, reread);
    EXPECT_EQ(cc::test::fileBytes(file), *bytes);
    EXPECT_EQ(games().itemCount(), 7);
    EXPECT_EQ(selected(), std::make_pair(chosen->first, chosen->second - 1));
  }, {});
  script.add("Purge after the other program purged again", [=, &dialogs] {
    EXPECT_EQ(otherProgram({"list", "delete", "0", "purge"}), (std::vector<std::string>{"listed 7", "delete done", "purge done"}));
    *bytes = cc::test::fileBytes(file);
    dialogs.clear();
    clickAt(screenPointOf(button(kBrowserPurge)));
  }, [&dialogs] { return dialogs.shown().size() == 1 && !dialogs.showing(); });
  script.add("nothing purged, said; the same game selected again", [=, &dialogState] {
    EXPECT_EQ(dialogState, reread);
    EXPECT_EQ(cc::test::fileBytes(file), *bytes);
    EXPECT_EQ(games().itemCount(), 6);
    EXPECT_EQ(selected(), std::make_pair(chosen->first, chosen->second - 2));
  }, {});
  // Open and the preview notice the other program's purge as Delete does:
  // no game that is gone, nor the one now at the chosen number, is opened
  // or shown.
  const auto listFocused = [=] {
    wxWindow* focus = wxWindow::FindFocus();
    return test::xdotoolIdle() && focus != nullptr && (focus == &games() || games().IsDescendant(focus));
  };
  const auto lastSelected = [=] { return listFocused() && selected().second == games().itemCount() - 1; };
  // Each its own step: two xdotool runs at once may act in either order.
  const auto chooseLast = [=, &script](const std::string& name) {
    script.add(name + ": a click in the list", [=] { clickAt(screenPointOf(&games(), wxPoint(60, 40))); }, listFocused);
    script.add(name + ": End", [] { typeKeys({"End"}); }, lastSelected);
  };
  auto event = std::make_shared<std::string>();
  chooseLast("the last game chosen");
  script.add("Open after the other program purged again", [=, &dialogs] {
    *chosen = selected();
    EXPECT_EQ(otherProgram({"list", "delete", "0", "purge"}), (std::vector<std::string>{"listed 6", "delete done", "purge done"}));
    *event = cc::gameView().header.event;
    dialogs.clear();
    clickAt(screenPointOf(button(kBrowserOpen)));
  }, [&dialogs] { return dialogs.shown().size() == 1 && !dialogs.showing(); });
  script.add("no game opened, said; the same game selected", [=, &dialogState] {
    EXPECT_EQ(dialogState,
              "The database was changed by another program; its list has been read again. No game was opened.");
    EXPECT_EQ(cc::gameView().header.event, *event);
    EXPECT_EQ(games().itemCount(), 5);
    EXPECT_EQ(selected(), std::make_pair(chosen->first, chosen->second - 1));
  }, {});
  script.add("Open once more: the chosen game", [=] { clickAt(screenPointOf(button(kBrowserOpen))); },
             [=] { return test::xdotoolIdle() && cc::gameView().header.event == chosen->first; });
  chooseLast("the last game chosen again");
  script.add("the game above chosen with a key after the other program purged again", [=, &dialogs] {
    const int row = games().firstSelectedItem();
    ASSERT_GT(row, 0);
    *chosen = {rowRecord(games(), row - 1)->event, rowRecord(games(), row - 1)->gameNumber};
    EXPECT_EQ(otherProgram({"list", "delete", "0", "purge"}), (std::vector<std::string>{"listed 5", "delete done", "purge done"}));
    dialogs.clear();
    typeKeys({"Up"});
  }, [&dialogs] { return dialogs.shown().size() == 1 && !dialogs.showing(); });
  script.add("the list read again, said; that game selected and shown", [=, &dialogState] {
    EXPECT_EQ(dialogState, "The database was changed by another program; its list has been read again.");
    EXPECT_EQ(games().itemCount(), 4);
    EXPECT_EQ(selected(), std::make_pair(chosen->first, chosen->second - 1));
    cc::DatabasePreview source;
    GamePreview shown;
    ASSERT_TRUE(cc::previewGameFromDatabase(chosen->second - 1, source) && takePreview(source, shown));
    EXPECT_EQ(browser()->previewBoard()->preview().plies.size(), shown.plies.size());
    EXPECT_TRUE(std::equal(std::begin(shown.board), std::end(shown.board),
                           std::begin(browser()->previewBoard()->preview().board)));
    browser()->Close();
  }, [=] { return browser() == nullptr; });
}

TEST(RealInput, SessionOnTheManagersDisplay) {
  if (!test::isWindowManagerChild()) GTEST_SKIP() << "runs in the child of EveryCommandWorks...";
  ASSERT_TRUE(test::ensureGuiApp());
  ASSERT_TRUE(waitFor(windowManagerRunning)) << "openbox did not start";
  test::TemporaryConfigHome home;
  {
    SCOPED_TRACE("a first start's language question: centred on the screen, answered with a click");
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

  storeFirstStartSettings();
  // As the program starts: its host, and the game flow that plays the
  // engine's moves.
  startEngineServices();
  CMainWindow* frame = test::startProgramRefusingNewGame();
  ASSERT_NE(frame, nullptr);
  BoardCanvas& canvas = *frame->boardCanvas();
  ASSERT_TRUE(waitFor([&] {
    return allShown({frame, frame->toolWindows().find<CDigitalClock>(), frame->toolWindows().find<CMiniClockDialog>(), frame->toolWindows().find<CBarGraph>(), frame->toolWindows().find<CListeWindow>(), frame->toolWindows().find<CCommentWindow>()});
  })) << "the windows did not all open";

  Script script = sessionScript();
  PopupAnswer popups;
  std::string dialogState;  // a message box's text, else the engine's state
  DialogAnswer dialogs([&dialogState](wxDialog& dialog) {
    if (auto* box = dynamic_cast<wxMessageDialogBase*>(&dialog)) dialogState = box->GetMessage().utf8_string();
    else dialogState = std::to_string(cc::searchControl.programState);
  });
  wxRect smallBoard;
  test::SeenPopup seen;  // the last popup
  const auto rightClick = [&](wxWindow* window, std::vector<std::string> keys, wxPoint client = wxDefaultPosition) {
    popups.clear();
    dialogs.clear();
    dialogState.clear();
    popups.answerWith(std::move(keys));
    clickAt(screenPointOf(window, client), 3);
  };
  const auto popupSeen = [&] {
    if (popups.seen().empty() || !test::xdotoolIdle()) return false;
    seen = popups.seen().front();
    return true;
  };
  const auto item = [&](int id) {
    const test::SeenItem* i = seen.item(id);
    EXPECT_NE(i, nullptr) << id;
    return i != nullptr ? *i : test::SeenItem();
  };
  const auto setTimeShown = [&] { return hasShown(dialogs, kSetTimeDialog) && !dialogs.showing(); };
  // A point on the river, where no piece stands, below the file's point.
  const auto riverPoint = [&](const char* square) {
    return boardPoint(canvas, square) + wxPoint(0, canvas.geometry().cell / 2);
  };
  const auto clickRiverAt = [&](const char* square) { clickAt(riverPoint(square)); };
  const auto clickRiver = [&] { clickRiverAt("e5"); };
  const auto boardFocused = [&] { return test::xdotoolIdle() && frame->IsActive(); };
  SessionParts parts{script, *frame, popups, dialogs, rightClick, popupSeen, seen};

  wxRect miniBefore, miniPut;
  addWindowOverFrameSteps(parts, miniBefore, miniPut);
  std::vector<const wxTopLevelWindow*> overFrame;  // put there by the user
  script.add("a larger board", [&] {
    smallBoard = frame->GetRect();
    for (int i = 0; i < kToolWindowCount; ++i) {
      const wxTopLevelWindow* w = frame->toolWindows().open(static_cast<ToolWindow>(i));
      if (w != nullptr && w->GetRect().Intersects(smallBoard)) overFrame.push_back(w);
    }
    runMenuCommand(*frame, kCommandBoardSize2);  // the second board size
  }, [&] {
    // The tool windows it would newly cover have gone beside it.
    if (frame->GetRect().GetWidth() <= smallBoard.GetWidth()) return false;
    for (int i = 0; i < kToolWindowCount; ++i) {
      const wxTopLevelWindow* w = frame->toolWindows().open(static_cast<ToolWindow>(i));
      if (w == nullptr || std::find(overFrame.begin(), overFrame.end(), w) != overFrame.end()) continue;
      if (awaitingWindowManager(w) || w->GetRect().Intersects(frame->GetRect())) return false;
    }
    return true;
  });
  addWindowOverFrameStaysSteps(parts, miniPut);

  // Both clocks while the engine is idle: both items offered, each does
  // what it says.
  for (wxWindow* clock : {static_cast<wxWindow*>(frame->toolWindows().find<CDigitalClock>()), static_cast<wxWindow*>(frame->toolWindows().find<CMiniClockDialog>())}) {
    script.add("Set time from a clock's popup", [=] { rightClick(clock, {"Down", "Down", "Return"}); },
               [&] { return popupSeen() && setTimeShown(); });
    script.add("the idle clock's popup", [&] {
      EXPECT_EQ(item(kClockPauseCommand).label, "Pause");
      EXPECT_TRUE(item(kClockPauseCommand).enabled);
      EXPECT_EQ(item(kClockSetTimeCommand).label, "Set time");
      EXPECT_TRUE(item(kClockSetTimeCommand).enabled);
      EXPECT_EQ(dialogState, "0");
    }, {});
    script.add("Pause from a clock's popup", [=] { rightClick(clock, {"Down", "Return"}); },
               [&] { return popupSeen() && cc::gameClock.paused != 0; });
    script.add("Pause again resumes", [=] { rightClick(clock, {"Down", "Return"}); }, [&] {
      return popupSeen() && item(kClockPauseCommand).checked && cc::gameClock.paused == 0;
    });
  }

  addClockPopupsCentredSteps(parts);

  wxTextCtrl* moveText = dynamic_cast<wxTextCtrl*>(frame->toolWindows().find<CListeWindow>()->FindWindow(kMoveListEditId));
  ASSERT_NE(moveText, nullptr);
  script.add("a click in the move list's text", [&] { clickAt(screenPointOf(moveText)); }, [&] {
    return test::xdotoolIdle() && moveText->IsEnabled() && wxWindow::FindFocus() == moveText;
  });
  script.add("Setup position from the board's popup", [&] { rightClick(&canvas, {"Down", "Return"}); }, [&] {
    return popupSeen() && frame->setupMode();
  });
  // A chariot dragged up its file, then the colours exchanged and the board
  // mirrored from the setup popup: the board the windows paint follows each.
  const auto chariotOn = [](const char* square, bool black) {
    const int p = cc::gameBoard[cc::test::sq(square)];
    return black ? p == cc::piece::BlackChariot1 || p == cc::piece::BlackChariot2
                 : p == cc::piece::RedChariot1 || p == cc::piece::RedChariot2;
  };
  script.add("a chariot dragged in setup", [&] { dragPiece(canvas, "a0", "a4"); }, [&] {
    return test::xdotoolIdle() && chariotOn("a4", false) && cc::gameBoard[cc::test::sq("a0")] == 0;
  });
  script.add("Revert colors from the setup popup", [&] { rightClick(&canvas, {"Down", "Down", "Down", "Return"}); },
             [&] { return popupSeen() && chariotOn("a5", true) && cc::gameBoard[cc::test::sq("a4")] == 0; });
  script.add("Left-right symmetry from the setup popup",
             // Beside the last click: a press where the last one was waits long.
             [&] { rightClick(&canvas, {"Down", "Down", "Down", "Down", "Return"}, boardPointOf(canvas, "e4")); },
             [&] { return popupSeen() && chariotOn("i5", true) && cc::gameBoard[cc::test::sq("a5")] == 0; });
  script.add("Empty chessboard from the setup popup", [&] { rightClick(&canvas, {"Down", "Down", "Return"}); },
             [&] {
               const auto& board = canvas.scene().board;
               // The kings stay.
               return popupSeen() && std::count_if(board.begin(), board.end(), [](auto piece) { return piece > 0; }) == 2;
             });
  addSetupAddPieceSteps(parts);
  addSetupPaletteSteps(parts);
  script.add("the setup popup on an empty board", [&] { rightClick(&canvas, {"Escape"}); }, [&] {
    if (!popupSeen()) return false;
    // Every piece can be added now.
    EXPECT_GT(seen.items.size(), 10u);
    for (const test::SeenItem& i : seen.items) EXPECT_TRUE(i.enabled) << i.label;
    cancelSetup(*frame);
    return !frame->setupMode();
  });

  // A black pawn's step forward that is free.
  const auto stepBlackPawn = [&] {
    for (const auto& [from, to] : {std::pair{"c6", "c5"}, {"g6", "g5"}, {"i6", "i5"}, {"e6", "e5"}}) {
      const int pawn = cc::gameBoard[cc::test::sq(from)];
      if (pawn >= 28 && pawn <= 32 && cc::gameBoard[cc::test::sq(to)] == 0) {
        dragPiece(canvas, from, to);
        return;
      }
    }
    ADD_FAILURE() << "no black pawn can step forward";
  };
  // The reply the engine expects, when it has one for this position: the
  // user's scripted pawn steps alone may walk into a quick mate.
  const auto playExpectedReply = [&] {
    const std::string text = cc::test::moveText(cc::ponderMove);
    if (cc::ponderMove != 0 && text.size() == 4) {
      const std::string from = text.substr(0, 2), to = text.substr(2, 2);
      const int piece = cc::gameBoard[cc::test::sq(from.c_str())], target = cc::gameBoard[cc::test::sq(to.c_str())];
      if (piece >= 17 && piece <= 32 && !(target >= 17 && target <= 32)) {
        dragPiece(canvas, from.c_str(), to.c_str());
        return;
      }
    }
    stepBlackPawn();
  };
  // A horse brought out to guard e6 and e8, not the reply the engine ponders
  // on (that would go on with the ponder search and its time): pawn steps
  // alone may leave a mate in one against the king, which would end the
  // engine's think at once.
  const auto developBlackHorse = [&] {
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
    stepBlackPawn();
  };

  // F5 hands the computer red; the user answers with black, and the
  // computer answers that.
  script.add("a click on the board", clickRiver, boardFocused);
  script.add("F5", [] { typeKeys({"F5"}); }, [] { return cc::gameLength == 1 && cc::searchControl.programState == cc::StateIdle; }, 60);
  script.add("the user's reply", [&] { dragPiece(canvas, "a6", "a5"); },
             [] { return cc::gameLength == 3 && cc::searchControl.programState == cc::StateIdle; }, 60);

  // Pondering: the graph reads the game the user sees; Set time runs its
  // dialog inside the ponder search, which goes on afterwards.
  cc::Move predicted = 0;
  script.add("pondering on", [&] { runMenuCommand(*frame, kCommandPonder); },
             [] { return cc::gameFlowOptions.ponderEnabled != 0; });
  script.add("pondering after the engine's answer", playExpectedReply,
             [] { return cc::gameLength == 5 && cc::searchControl.programState == cc::StatePonder; }, 60);
  script.add("the graph's texts while pondering", [&] {
    predicted = cc::ponderMove;
    const GraphGame game = currentGraphGame();
    const GraphScale scale = graphScale(game.plies);
    const GraphPanelTexts shown = graphPanelTexts(game.plies, game.shownPly, game.startSide, scale);
    const GraphPanelTexts atGameEnd = graphPanelTexts(game.plies, cc::gameLength, cc::gameView().startSide, scale);
    EXPECT_EQ(shown.move, "Move = 3/3");
    EXPECT_EQ(shown.red, atGameEnd.red);
    EXPECT_EQ(shown.blue, atGameEnd.blue);
    EXPECT_NE(shown.red, "Red  = 0.00");
  }, {});
  script.add("Set time while pondering", [&] { rightClick(frame->toolWindows().find<CDigitalClock>(), {"Down", "Down", "Return"}); },
             [&] { return popupSeen() && setTimeShown(); });
  script.add("pondering on after the dialog", [&] {
    EXPECT_TRUE(item(kClockSetTimeCommand).enabled);
    EXPECT_EQ(dialogState, "2") << "the dialog did not run inside the ponder search";
  }, [&] { return cc::searchControl.programState == cc::StatePonder && cc::ponderMove == predicted; });

  // The engine thinks on its own move (the user played while it pondered):
  // Set time runs inside that search too, which waits for it.
  // Long enough that a loaded machine still finds the engine thinking when
  // the popup opens; "Stop thinking !" ends it once the dialog has closed.
  script.add("a longer think", [] { cc::changeEngineOptions([](cc::EngineOptions& o) { o.msPerMove = 120000; }); },
             {});
  script.add("the user's move while pondering", developBlackHorse,
             [] { return cc::searchControl.programState == cc::StateComputerMove; });
  script.add("Set time while the engine thinks", [&] { rightClick(frame->toolWindows().find<CMiniClockDialog>(), {"Down", "Down", "Return"}); },
             [&] { return popupSeen() && setTimeShown(); });
  script.add("thinking on after the dialog", [&] {
    EXPECT_TRUE(item(kClockSetTimeCommand).enabled);
    EXPECT_TRUE(item(kClockPauseCommand).enabled);
    EXPECT_EQ(dialogState, "1") << "the dialog did not run inside the engine's search";
    EXPECT_EQ(cc::searchControl.programState, cc::StateComputerMove);
    cc::changeEngineOptions([](cc::EngineOptions& o) { o.msPerMove = 700; });
    runMenuCommand(*frame, kCommandStopThinking);
  }, {});
  script.add("the engine's move", {}, [] { return cc::gameLength >= 7 && cc::searchControl.programState != cc::StateComputerMove; }, 60);

  // Permanent analysis: Set time runs inside it, and it goes on.
  script.add("permanent analysis", [&] { runMenuCommand(*frame, kCommandPermanentAnalysis); },
             [] { return cc::searchControl.programState == cc::StatePermanentAnalysis; });
  script.add("Set time while analysing", [&] { rightClick(frame->toolWindows().find<CMiniClockDialog>(), {"Down", "Down", "Return"}); },
             [&] { return popupSeen() && setTimeShown(); });
  script.add("analysing on after the dialog", [&] {
    EXPECT_EQ(dialogState, "5") << "the dialog did not run inside the analysis";
  }, [] {
    return cc::searchControl.programState == cc::StatePermanentAnalysis && cc::gameFlowOptions.permanentAnalysis == 1;
  });
  addHintWhileAnalysingSteps(parts, dialogState);
  script.add("the engine at rest", [&] {
    runMenuCommand(*frame, kCommandPermanentAnalysis);
    setPondering(false);
  }, [] { return cc::searchControl.programState == cc::StateIdle; });
  addLogWindowSteps(parts);

  // The graph: a click takes the game to a move, and the board's keys work
  // in it.
  int length = 0;
  script.add("a click in the graph", [&] {
    length = cc::gameLength;
    const wxSize size = frame->toolWindows().find<CBarGraph>()->GetClientSize();
    const int x = kGraphPanelWidth + (size.x - kGraphPanelWidth) * 2 / std::max(length, 1) + 1;
    clickAt(screenPointOf(frame->toolWindows().find<CBarGraph>(), wxPoint(x, size.y / 2)));
  }, [] { return cc::gamePly == 2 && test::xdotoolIdle(); });
  const std::pair<const char*, int> keySteps[] = {{"Left", 1}, {"Right", 2}, {"Next", 0}, {"Prior", -1}, {"Left", -2}};
  for (const auto& [key, ply] : keySteps) {
    const int p = ply;
    script.add(std::string("the key ") + key + " in the graph", [k = std::string(key)] { typeKeys({k}); },
               [&length, &canvas, p] {
                 const int want = p >= 0 ? p : length + 1 + p;
                 return cc::gamePly == want && canvas.scene().gamePly == want;
               });
  }
  addReplayDelaySteps(parts);
  addWalkAnimationSteps(parts);
  addGoToMoveSteps(parts);

  script.add("\"??\" from the comment window's popup",
             [&] { rightClick(frame->toolWindows().find<CCommentWindow>(), {"Down", "Down", "Return"}, wxPoint(20, 8)); }, [&] {
               if (!popupSeen()) return false;
               return cc::gamePly > 0 && cc::moveComments[cc::gamePly].mark == 1;
             });
  script.add("the marks offered", [&] {
    EXPECT_GE(seen.items.size(), 7u);
    for (const test::SeenItem& i : seen.items) EXPECT_TRUE(i.enabled) << i.label;
  }, {});

  // Shift and a double click on the board: the evaluation of the position.
  script.add("Shift and a double click on the board", [&] {
    dialogs.clear();
    dialogState.clear();
    const wxPoint river = riverPoint("e5");
    test::xdotool({"mousemove", "--sync", std::to_string(river.x), std::to_string(river.y), "keydown", "shift",
                   "click", "--repeat", "2", "--delay", "80", "1", "keyup", "shift"});
  }, [&] { return dialogs.shown().size() == 1 && !dialogs.showing(); });
  script.add("the evaluation shown", [&] {
    EXPECT_NE(dialogState.find("Material = "), std::string::npos) << dialogState;
    EXPECT_NE(dialogState.find("Eval = "), std::string::npos) << dialogState;
  }, {});

  // Loading through the File menu: a failure in French says so in French,
  // a game whose header names its players shows them.
  const std::filesystem::path damaged = home.path() / "damaged.zgf";
  std::ofstream(damaged, std::ios::binary) << "not a game";
  const std::filesystem::path named = home.path() / "named.zgf";
  std::filesystem::path answer = damaged;
  setFileQuestion([&answer](CMainWindow&, bool) { return std::optional<ChosenFile>(ChosenFile{answer, 0}); });
  script.add("French", [&] {
    cc::GameHeader header = cc::defaultGameHeader;
    std::strcpy(header.redPlayer, "Red Player");
    std::strcpy(header.blackPlayer, "Black Player");
    EXPECT_EQ(cc::writeBinaryGame(named, header, 7), 0);
    runMenuCommand(*frame, kLanguages[kFrench].languageCommand);
  }, [&] { return frame->GetMenuBar()->GetMenuLabelText(0) == "Fichier"; });
  script.add("a click before the menu", clickRiver, boardFocused);
  script.add("Fichier, Ouvrir une partie: a damaged file", [&] {
    dialogs.clear();
    test::xdotool({"key", "alt+f", "sleep", "0.8", "key", "o"});
  }, [&] { return dialogs.shown().size() == 1 && !dialogs.showing(); });
  script.add("the failure in French", [&] {
    EXPECT_NE(dialogState.find("n'a pas pu \u00eatre charg\u00e9"), std::string::npos) << dialogState;
    EXPECT_NE(dialogState.find("La partie en cours a \u00e9t\u00e9 conserv\u00e9e."), std::string::npos) << dialogState;
    runMenuCommand(*frame, kLanguages[kEnglish].languageCommand);
    if (frame->toolWindows().find<CGameStatusWindow>() != nullptr) closeGameStatusWindow(frame->toolWindows());
    answer = named;
  }, [&] { return frame->GetMenuBar()->GetMenuLabelText(0) == "File" && frame->toolWindows().find<CGameStatusWindow>() == nullptr; });
  script.add("a click before the menu again", clickRiver, boardFocused);
  script.add("File, Load Game: a game with its players", [] {
    test::xdotool({"key", "alt+f", "sleep", "0.8", "key", "l"});
  }, [&] { return frame->toolWindows().find<CGameStatusWindow>() != nullptr && std::strcmp(cc::gameHeader.redPlayer, "Red Player") == 0; });

  // Saving through the File menu, as coordinate text (no header to edit),
  // and loading that file again gives the same moves.
  const std::filesystem::path saved = home.path() / "saved.txt";
  std::vector<cc::Move> moves;
  script.add("a click before the menu, to save", [&] { clickRiverAt("c5"); }, boardFocused);
  script.add("File, Save game: coordinate text", [&] {
    moves.clear();
    for (int ply = 0; ply < cc::gameLength; ++ply) moves.push_back(cc::gameRecord[ply].move);
    answer = saved;
    test::xdotool({"key", "alt+f", "sleep", "0.8", "key", "s"});
  }, [&] { return test::xdotoolIdle() && std::filesystem::exists(saved); });
  script.add("a new game before loading it", [&] {
    ASSERT_FALSE(moves.empty());
    cc::startNewGame();
  }, [] { return cc::gameLength == 0; });
  script.add("a click before the menu, to load it", clickRiver, boardFocused);
  script.add("File, Load Game: the saved text", [] { test::xdotool({"key", "alt+f", "sleep", "0.8", "key", "l"}); },
             [&] {
               if (!test::xdotoolIdle() || cc::gameLength != static_cast<int>(moves.size())) return false;
               for (int ply = 0; ply < cc::gameLength; ++ply) EXPECT_EQ(cc::gameRecord[ply].move, moves[ply]) << ply;
               return true;
             });

  addPonderingSteps(script, *frame, popups, home.path());
  addDatabaseBrowserSteps(script, *frame, dialogs, dialogState, home.path() / "shared.zvd", clickRiver, boardFocused);

  script.describeWith([&] {
    wxWindow* focus = wxWindow::FindFocus();
    return "state " + std::to_string(cc::searchControl.programState) + ", ply " + std::to_string(cc::gamePly) + " of " +
           std::to_string(cc::gameLength) + ", focus in " +
           (focus != nullptr ? wxGetTopLevelParent(focus)->GetLabel().utf8_string() : std::string("none")) +
           (frame->IsActive() ? ", main window active" : "");
  });
  {
    ScriptingHost host(cc::host(), script);
    const auto deadline = std::chrono::steady_clock::now() + script.bound();
    while (!script.finished() && std::chrono::steady_clock::now() < deadline) {
      test::flushGuiEvents();
      script.poll();
      wxMilliSleep(10);
    }
    EXPECT_TRUE(script.finished()) << "the session ran out of time";
  }
  setFileQuestion({});
  EXPECT_TRUE(waitFor(test::xdotoolIdle));
  EXPECT_TRUE(waitFor([] { return cc::searchControl.programState == cc::StateIdle; }));
  frame->Close(true);
  EXPECT_TRUE(waitFor([] { return mainFrame() == nullptr; }));
  afterARestartAtMedium(home, dialogs);
  cc::disableGameFlow();
  cc::installHost(nullptr);
}

}  // namespace
}  // namespace zm
