// The user's turn while the engine ponders, as the program's default makes
// it: the tool windows opened from the Windows menu, a move taken back from
// the toolbar, the comment window, Hint, a copy another program reads at
// once, F5 and Space, a game loaded, the board's keys: each works, and the
// engine ponders on where it should.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "cc_engine/game/engine_commands.h"
#include "cc_engine/game/engine_options.h"
#include "cc_engine/game/game_files.h"
#include "cc_engine/game/game_record_commands.h"
#include "cc_engine/game/game_view.h"
#include "cc_engine/game/move_commands.h"
#include "cc_engine/game/think.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/records/binary_games/binary_game.h"
#include "cc_engine/records/game_info/game_header.h"
#include "cc_engine/records/game_info/move_comments.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/principal_variation.h"
#include "player/board/board_canvas.h"
#include "player/clipboard/fen_exchange.h"
#include "player/commands/command_table.h"
#include "player/commands/game_file_dialogs.h"
#include "player/commands/option_commands.h"
#include "player/frame/tool_windows.h"
#include "player/main_window.h"
#include "player/services/window_refresh.h"
#include "player/text/command_ids.h"
#include "player/text/language_menus.h"
#include "player/windows/comment_text.h"
#include "player/windows/comment_window.h"
#include "player/windows/think_window.h"
#include "player/windows/tool_window.h"
#include "tests/player/frame/clipboard_reader.h"
#include "tests/player/frame/server_window.h"
#include "tests/player/frame/session/session.h"
#include "tests/support/positions.h"

namespace zm::session {
namespace {

using test::clickAt;
using test::PopupAnswer;
using test::screenPointOf;
using test::serverWindowOf;
using test::typeKeys;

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

}  // namespace

// The user's turn while the engine ponders, as the program's default makes
// it: the engine's answer has slid to its end before its sound and before
// pondering; the arrows show what the engine computes; the comment window
// shows the engine's move and keeps what is typed and marked there; H shows
// the move pondered on; a copy is read by another program at once; F5 makes
// the engine play now, and Space while it thinks; a game loaded empties both
// logs of the thinking window.
void addPonderingSteps(Session& s) {
  Script& script = s.script;
  CMainWindow& frame = s.frame;
  PopupAnswer& popups = s.popups;
  const std::filesystem::path& folder = s.folder;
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
    test::chooseFromMenuBar("alt+f", {"Down", "Down", "Down", "Down", "Right", "Down", "Down", "Return"});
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
    test::chooseFromMenuBar("alt+f", {"l"});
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

}  // namespace zm::session
