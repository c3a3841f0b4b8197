// A short game against the engine, played with the mouse on the board of a
// real main frame: the engine answers each move, and the board, the move
// list and the thinking window follow.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include "cc_engine/game/game_files.h"
#include "cc_engine/game/game_flow.h"
#include "cc_engine/game/game_flow_hook.h"
#include "cc_engine/game/game_flow_options.h"
#include "cc_engine/game/think.h"
#include "cc_engine/game/think_steps.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/position/legality.h"
#include "cc_engine/records/game_walk/game_walk.h"
#include "cc_engine/records/notation/line_text.h"
#include "cc_engine/records/notation/move_notation.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/game_clock.h"
#include "cc_engine/search/root_search.h"
#include "player/board/board_canvas.h"
#include "player/program/program_host.h"
#include "player/windows/move_list_text.h"
#include "player/windows/move_list_window.h"
#include "player/windows/think_window.h"
#include "player/windows/thinking_text.h"
#include "tests/player/commands/frame_fixture.h"
#include "tests/player/gui_app.h"
#include "tests/support/positions.h"

namespace zm {
namespace {

using cc::test::mv;

class PlayGameTest : public test::FrameCommandTest {
 protected:
  void SetUp() override {
    FrameCommandTest::SetUp();
    cc::installHost(&host);
    cc::enableGameFlow();
    cc::searchSettings.timeControlMode = cc::FixedDepth;
    cc::searchSettings.searchLevel = 2;
    cc::gameFlowOptions.ponderEnabled = 0;
    frame->settings().moveSelection = 1;
    openThinkWindow(frame->toolWindows(), frame);
    openMoveListWindow(frame->toolWindows(), frame);
    test::flushGuiEvents();
  }
  void TearDown() override {
    cc::disableGameFlow();
    cc::installHost(nullptr);
    FrameCommandTest::TearDown();
  }

  // The mouse event at the centre of a square of the board.
  void mouse(wxEventType type, const char* square) {
    BoardCanvas* canvas = frame->boardCanvas();
    const cc::Square s = cc::test::sq(square);
    const PixelPoint corner = squareToPixel(canvas->geometry(), cc::fileOf(s), cc::rankOf(s));
    wxMouseEvent event(type);
    event.SetEventObject(canvas);
    event.m_x = corner.x + canvas->geometry().cell / 2;
    event.m_y = corner.y + canvas->geometry().cell / 2;
    event.m_leftDown = type != wxEVT_LEFT_UP;
    canvas->GetEventHandler()->ProcessEvent(event);
  }

  void drag(const char* from, const char* to) {
    mouse(wxEVT_LEFT_DOWN, from);
    mouse(wxEVT_MOTION, to);
    mouse(wxEVT_LEFT_UP, to);
    test::flushGuiEvents();
  }

  ProgramHost host;
};

TEST_F(PlayGameTest, TheEngineAnswersEachMoveDraggedOnTheBoard) {
  const char* redMoves[][2] = {{"h2", "e2"}, {"h0", "g2"}};
  for (const auto& [from, to] : redMoves) {
    const int ply = cc::gamePly;
    drag(from, to);
    EXPECT_EQ(cc::searchControl.programState, cc::StateIdle);
    ASSERT_EQ(cc::gamePly, ply + 2) << from << to;
    EXPECT_EQ(cc::gameRecord[ply].move, mv((std::string(from) + to).c_str()));
    EXPECT_EQ(cc::gameRecord[ply].byEngine, 0);
    EXPECT_EQ(cc::gameRecord[ply + 1].byEngine, 1);
    EXPECT_EQ(cc::gameSideToMove, 0u);
  }
  // The board shows the game: the snapshot and the canvas agree with the engine.
  EXPECT_EQ(std::memcmp(cc::gameBoard, cc::board, sizeof cc::gameBoard), 0);
  const BoardScene& scene = frame->boardCanvas()->scene();
  EXPECT_EQ(scene.pieceAt(4, 2), cc::gameBoard[cc::test::sq("e2")]);
  EXPECT_EQ(scene.pieceAt(7, 2), 0);
  EXPECT_FALSE(scene.held.has_value());

  ASSERT_NE(frame->toolWindows().find<CListeWindow>(), nullptr);
  const std::string list = frame->toolWindows().find<CListeWindow>()->edit()->GetValue().utf8_string();
  for (int i = 0; i < cc::gamePly; ++i) {
    EXPECT_NE(list.find(plyMoveText(cc::gameRecord[i])), std::string::npos) << i << ": " << list;
  }
  ASSERT_NE(frame->toolWindows().find<CThinkWindow>(), nullptr);
  frame->toolWindows().find<CThinkWindow>()->refresh();
  EXPECT_FALSE(frame->toolWindows().find<CThinkWindow>()->log(cc::ThinkingLog::Upper)->GetValue().empty());
}

// Each move played on the board hands the clock to the side now to move.
TEST_F(PlayGameTest, EachMoveDraggedOnTheBoardSwitchesTheClock) {
  const cc::THorloge savedClock = cc::gameClock;
  const std::uint32_t red = cc::gameFlowOptions.computerPlaysRed, black = cc::gameFlowOptions.computerPlaysBlack;
  cc::gameFlowOptions.computerPlaysRed = cc::gameFlowOptions.computerPlaysBlack = 0;
  cc::gameClock = cc::THorloge();
  cc::gameClock.reset();
  const struct {
    const char *from, *to;
    int running;
  } moves[] = {{"h2", "e2", 1}, {"h9", "g7", 0}, {"h0", "g2", 1}};
  for (const auto& m : moves) {
    drag(m.from, m.to);
    EXPECT_EQ(cc::gameClock.runningSide, m.running) << m.from << m.to;
  }
  EXPECT_EQ(cc::gamePly, 3);
  cc::gameFlowOptions.computerPlaysRed = red;
  cc::gameFlowOptions.computerPlaysBlack = black;
  cc::gameClock = savedClock;
}

TEST_F(PlayGameTest, AnIllegalDropLeavesTheGameAndNoSearchStarts) {
  drag("h2", "h8");  // the cannon cannot pass its own screen to an empty square
  drag("b9", "c7");  // black's horse, on red's turn
  EXPECT_EQ(cc::gamePly, 0);
  EXPECT_EQ(cc::searchControl.programState, cc::StateIdle);
  EXPECT_FALSE(frame->boardCanvas()->scene().held.has_value());
}

// The program's host, which also runs `onPump` whenever the search pumps the
// messages: what the user does while the engine thinks or ponders.
class PumpingProgramHost : public ProgramHost {
 public:
  void pumpMessages() override {
    ProgramHost::pumpMessages();
    if (onPump) onPump();
  }
  std::function<void()> onPump;
};

// While the engine ponders, its lines in the thinking log carry the move it
// predicted as a mark. The user plays that move: the search goes on as the
// engine's own, and its lines lose the mark, in the log and in the thinking
// window, each line otherwise as it was shown, its moves named as before.
TEST_F(PlayGameTest, AfterAPonderHitTheLinesOfTheMovePlayedLoseThePonderMark) {
  PumpingProgramHost pumping;
  // However the test ends, the fixture's host and no pondering come back.
  struct Restored {
    ProgramHost& host;
    ~Restored() {
      cc::installHost(&host);
      cc::gameFlowOptions.ponderEnabled = 0;
    }
  } restored{host};
  cc::installHost(&pumping);
  cc::gameFlowOptions.ponderEnabled = 1;
  const auto hasLine = [] {
    for (int i = 0; i < cc::iterationCount; ++i)
      if (cc::iterationLog[i].kind < cc::kLogFailLow && cc::iterationLog[i].pvLength > 0) return true;
    return false;
  };
  cc::Move predicted = 0;
  std::string mark, pondered, afterHit;
  int ponders = 0;
  pumping.onPump = [&] {
    if (cc::searchControl.abortFlag || cc::searchControl.programState != cc::StatePonder || cc::ponderMove == 0)
      return;
    if (++ponders > 1 && predicted != 0) {
      // Pondering on the next move: enough.
      cc::gameFlowOptions.ponderEnabled = 0;
      cc::searchControl.stopReason = cc::StopNone;
      cc::searchControl.abortFlag = 1;
      return;
    }
    if (predicted != 0 || !hasLine()) return;
    predicted = cc::ponderMove;
    char text[2 * cc::kMoveTextSize];
    cc::gameMoveText(predicted, 0, text);
    mark = std::string(" (") + text + ") ";
    pondered = searchLogText();
    const std::string move = cc::test::moveText(predicted);
    drag(move.substr(0, 2).c_str(), move.substr(2).c_str());
    EXPECT_EQ(cc::searchControl.programState, cc::StateComputerMove);
    afterHit = searchLogText();
  };
  drag("h2", "e2");

  ASSERT_NE(predicted, 0u);
  ASSERT_NE(pondered.find(mark), std::string::npos) << mark << " not in\n" << pondered;
  std::string unmarked = pondered;
  for (std::size_t at; (at = unmarked.find(mark)) != std::string::npos;) unmarked.replace(at, mark.size(), "");
  EXPECT_EQ(afterHit, unmarked);
  ASSERT_EQ(cc::gamePly, 4);
  EXPECT_EQ(cc::gameRecord[2].move, predicted);
  EXPECT_EQ(cc::gameRecord[3].byEngine, 1);
  // The window shows the lines of the search that played the engine's move,
  // those pondered first.
  const CThinkWindow* think = frame->toolWindows().find<CThinkWindow>();
  ASSERT_NE(think, nullptr);
  std::string shown = unmarked;
  for (std::size_t at; (at = shown.find("\r\n")) != std::string::npos;) shown.replace(at, 2, "\n");
  const std::string upper = think->log(cc::ThinkingLog::Upper)->GetValue().utf8_string();
  EXPECT_EQ(upper.rfind(shown, 0), 0u) << "shown:\n" << upper << "lines pondered, unmarked:\n" << shown;
}

// What the board marks when the user is told that the game is over.
class GameOverWatch : public PumpingProgramHost {
 public:
  explicit GameOverWatch(const BoardCanvas& canvas) : canvas_(canvas) {}
  void announceGameOver(bool blackLost) override {
    ++announced;
    markedWhenTold = canvas_.scene().lastMove;
    ProgramHost::announceGameOver(blackLost);
  }
  int announced = 0;
  cc::Move markedWhenTold = 0;

 private:
  const BoardCanvas& canvas_;
};

// The program's host back and pondering off as the test ends, however it
// ends.
struct PonderingUndone {
  ProgramHost& host;
  ~PonderingUndone() {
    cc::installHost(&host);
    cc::gameFlowOptions.ponderEnabled = 0;
    cc::ponderMove = 0;
  }
};

// The engine ponders on a move the user does not play: the user's move
// mates it instead. The game is over, and the board marks the move that
// ended it, when the user is told and afterwards.
TEST_F(PlayGameTest, TheMoveThatEndsTheGameStaysShownWhenPonderingWasOn) {
  GameOverWatch watch(*frame->boardCanvas());
  const PonderingUndone undone{host};
  cc::installHost(&watch);
  cc::gameFlowOptions.ponderEnabled = 1;
  // Red's chariot on a8 holds black's king off rank 8; the one on i1 mates
  // on rank 9. The engine, black, expects the chariot on a8 to step back.
  ASSERT_TRUE(cc::startGameFromFen("4k4/R8/9/9/9/9/9/9/8R/3K5 w"));
  cc::refreshGameBoard();
  frame->boardCanvas()->showGame();
  const cc::Move mate = mv("i1i9");
  cc::ponderMove = mv("a8a7");
  ASSERT_EQ(cc::recordGameMove(cc::ponderMove), 1);  // on top of the game, unseen
  bool played = false;
  watch.onPump = [&] {
    if (played || cc::searchControl.programState != cc::StatePonder) return;
    played = true;
    drag("i1", "i9");
  };
  wxTEST_DIALOG(cc::think(cc::ThinkPonder, 0), wxExpectModal<wxMessageDialog>(wxID_OK));
  ASSERT_TRUE(played);
  test::flushGuiEvents();

  EXPECT_EQ(cc::searchControl.programState, cc::StateIdle);
  ASSERT_EQ(cc::gamePly, 1);
  ASSERT_EQ(cc::gameLength, 1);
  ASSERT_EQ(cc::gameRecord[0].move, mate);
  EXPECT_EQ(watch.announced, 1);
  EXPECT_EQ(watch.markedWhenTold, mate) << "the mating move unmarked when the game over is told";
  EXPECT_EQ(frame->boardCanvas()->scene().lastMove, mate) << "the mating move unmarked on the board left";
  EXPECT_NE(frame->boardCanvas()->scene().pieceAt(8, 9), 0) << "the chariot that mated";
}

// With pondering on, the engine's own move mates: no ponder search starts
// on the ended game, and the board is left marking the mating move.
TEST_F(PlayGameTest, TheEnginesMatingMoveStaysShownWhenPonderingIsOn) {
  GameOverWatch watch(*frame->boardCanvas());
  const PonderingUndone undone{host};
  cc::installHost(&watch);
  cc::gameFlowOptions.ponderEnabled = 1;
  // Black's chariot on a1 holds red's king off rank 1; the one on i8 mates
  // on rank 0.
  ASSERT_TRUE(cc::startGameFromFen("3k5/8r/9/9/9/9/9/9/r8/4K4 b"));
  cc::refreshGameBoard();
  frame->boardCanvas()->showGame();
  bool pondered = false;
  watch.onPump = [&pondered] { pondered = pondered || cc::searchControl.programState == cc::StatePonder; };
  wxTEST_DIALOG(cc::think(cc::ThinkComputerMove, 0), wxExpectModal<wxMessageDialog>(wxID_OK));
  test::flushGuiEvents();

  EXPECT_FALSE(pondered);
  EXPECT_EQ(cc::searchControl.programState, cc::StateIdle);
  ASSERT_EQ(cc::gamePly, 1);
  EXPECT_EQ(cc::gameLength, 1);
  EXPECT_EQ(watch.announced, 1);
  // The engine's own move is drawn with its marks once the message is answered.
  const cc::Move mate = cc::gameRecord[0].move;
  EXPECT_EQ(frame->boardCanvas()->scene().lastMove, mate) << "the mating move unmarked on the board left";
}

}  // namespace
}  // namespace zm
