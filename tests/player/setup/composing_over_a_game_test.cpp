// A position composed in setup mode over a game in progress: the game keeps
// its moves, its ply and its length while the user composes (the move list
// and the move number still show it), whatever setup command is applied; the
// end of the setup starts a game from the composed position, the cancel gives
// the game back whole. The commands that read the whole game read the game
// in progress, never the composed position as one of its positions.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include <wx/generic/msgdlgg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include "cc_engine/game/search_view.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/fixed_tables.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/records/game_walk/game_walk.h"
#include "player/board/board_canvas.h"
#include "player/board/setup_buttons.h"
#include "player/clipboard/clipboard_text.h"
#include "player/commands/command_table.h"
#include "player/commands/setup_actions.h"
#include "player/dialogs/end_setup_dialog.h"
#include "player/main_window.h"
#include "player/services/window_refresh.h"
#include "player/text/command_ids.h"
#include "player/windows/move_list_window.h"
#include "tests/player/commands/frame_fixture.h"
#include "tests/player/gui_app.h"
#include "tests/player/input/recording_road.h"
#include "tests/support/positions.h"
#include "tests/support/recording_host.h"

namespace zm {
namespace {

using cc::test::sq;
using Board = std::array<std::int8_t, cc::kSquareTableSize>;

class AnswerEndSetup : public wxExpectModalBase<CEndSetupDlg, AnswerEndSetup> {
 public:
  explicit AnswerEndSetup(int redToMove) : redToMove_(redToMove) {}

 protected:
  int OnInvoked(CEndSetupDlg* dialog) const override {
    dialog->redToMove = redToMove_;
    return wxID_OK;
  }

 private:
  int redToMove_;
};

Board shownBoard() {
  Board b{};
  std::copy(std::begin(cc::gameBoard), std::end(cc::gameBoard), b.begin());
  return b;
}

// The same piece of the other side.
std::int8_t otherSide(std::int8_t p) {
  return static_cast<std::int8_t>(p == 0 ? 0 : p <= 16 ? p + 16 : p - 16);
}

// What each command makes of the board it is applied to, found square by
// square from the rules of the commands, not by the program's transforms.
Board coloursExchanged(const Board& b) {
  Board out{};
  for (int file = 0; file < 9; ++file)
    for (int rank = 0; rank < 10; ++rank)
      out[cc::squareAt(file, 9 - rank)] = otherSide(b[cc::squareAt(file, rank)]);
  return out;
}
Board mirrored(const Board& b) {
  Board out{};
  for (int file = 0; file < 9; ++file)
    for (int rank = 0; rank < 10; ++rank) out[cc::squareAt(8 - file, rank)] = b[cc::squareAt(file, rank)];
  return out;
}
Board kingsOnly(const Board& b) {
  Board out{};
  for (std::size_t s = 0; s < b.size(); ++s)
    if (b[s] == cc::piece::RedKing || b[s] == cc::piece::BlackKing) out[s] = b[s];
  return out;
}

struct CommandCase {
  int command;
  const char* name;
  // Applied first: a position no move of the game leads to, with room for
  // the add commands.
  std::vector<int> before;
  // The composed position the command makes of `before`.
  std::function<Board(const Board& before)> expected;
};

// A piece of the kind put on its first home square of an emptied board.
CommandCase addCase(int command, const char* name, const char* square, std::int8_t piece) {
  return {command, name, {kCommandSetupEmptyBoard}, [square, piece](const Board& before) {
            Board out = before;
            out[sq(square)] = piece;
            return out;
          }};
}

const std::vector<CommandCase>& commandCases() {
  namespace piece = cc::piece;
  const std::vector<int> kComposed = {kCommandSetupEmptyBoard, kCommandSetupAddRedChariot,
                                      kCommandSetupAddBlackHorse, kCommandSetupAddBlackPawn};
  static const std::vector<CommandCase> cases = {
      {kCommandSetupEmptyBoard, "Empty board", {}, kingsOnly},
      {kCommandSetupRevertColors, "Revert colors", kComposed, coloursExchanged},
      {kCommandSetupLeftRightSymmetry, "Left-right symmetry", kComposed, mirrored},
      addCase(kCommandSetupAddRedPawn, "Add red pawn", "i3", piece::RedPawn1),
      addCase(kCommandSetupAddRedAdviser, "Add red adviser", "f0", piece::RedAdvisor1),
      addCase(kCommandSetupAddRedElephant, "Add red elephant", "g0", piece::RedElephant1),
      addCase(kCommandSetupAddRedHorse, "Add red horse", "h0", piece::RedHorse1),
      addCase(kCommandSetupAddRedCannon, "Add red cannon", "h2", piece::RedCannon1),
      addCase(kCommandSetupAddRedChariot, "Add red chariot", "i0", piece::RedChariot1),
      addCase(kCommandSetupAddBlackPawn, "Add black pawn", "i6", piece::BlackPawn1),
      addCase(kCommandSetupAddBlackAdviser, "Add black adviser", "f9", piece::BlackAdvisor1),
      addCase(kCommandSetupAddBlackElephant, "Add black elephant", "g9", piece::BlackElephant1),
      addCase(kCommandSetupAddBlackHorse, "Add black horse", "h9", piece::BlackHorse1),
      addCase(kCommandSetupAddBlackCannon, "Add black cannon", "h7", piece::BlackCannon1),
      addCase(kCommandSetupAddBlackChariot, "Add black chariot", "i9", piece::BlackChariot1),
  };
  return cases;
}

class ComposingOverAGame : public test::FrameCommandTest {
 protected:
  cc::test::RecordingHost host;
  static constexpr int kLength = 6;
  static constexpr int kPly = 5;  // one move taken back: the ply and the length differ

  void SetUp() override {
    FrameCommandTest::SetUp();
    if (HasFatalFailure()) return;
    frame->settings().moveSelection = 0;
    ASSERT_NE(openMoveListWindow(frame->toolWindows(), frame), nullptr);
    emptyList = moveList();
    playGame();
    gameBoard = shownBoard();
    list = moveList();
    highlight = highlighted();
    ASSERT_NE(list, emptyList);
  }

  // The red king steps off file e, so that the kings of every composed
  // position below stand apart and the setup can end.
  void playGame() {
    playMoves({"h2e2", "h9g7", "d0e1", "i9h9", "e0d0", "a9a8"});
    ASSERT_EQ(cc::takeBackMove(), 1);
    cc::refreshGameBoard();
    refreshMoveWindows();
    frame->boardCanvas()->showGame();
    test::flushGuiEvents();
  }

  void pressSetupButton(SetupButton button) {
    const PixelRect box = setupButtonBox(frame->boardCanvas()->geometry(), button);
    setupPress(*frame, {box.x + box.width / 2, box.y + box.height / 2});
    test::flushGuiEvents();
  }

  std::string moveList() const {
    const CListeWindow* window = frame->toolWindows().find<CListeWindow>();
    return window == nullptr ? "<closed>" : window->edit()->GetValue().utf8_string();
  }
  std::pair<long, long> highlighted() const {
    const CListeWindow* window = frame->toolWindows().find<CListeWindow>();
    return window == nullptr ? std::pair<long, long>{-1, -1}
                             : std::pair{window->highlightStart(), window->highlightEnd()};
  }

  // What the user sees of the game while composing: its moves, the one
  // highlighted, and the move number over the board.
  void expectGameShown(const std::string& when) {
    EXPECT_EQ(cc::searchView().state, cc::StateIdle) << when;
    EXPECT_EQ(cc::gamePly, kPly) << when;
    EXPECT_EQ(cc::gameLength, kLength) << when;
    EXPECT_EQ(moveList(), list) << when;
    EXPECT_EQ(highlighted(), highlight) << when;
    EXPECT_EQ(frame->boardCanvas()->scene().gamePly, kPly) << when << ": the move number";
  }

  Board gameBoard{};
  std::string emptyList;
  std::string list;
  std::pair<long, long> highlight;
};

// Each command enabled in setup, applied over a game of six plies standing
// at its fifth, then the setup ended with the panel's button, and again
// cancelled with it.
TEST_F(ComposingOverAGame, EachSetupCommandKeepsTheGameShownUntilTheSetupEnds) {
  for (const CommandCase& c : commandCases()) {
    for (const bool ended : {true, false}) {
      const std::string when = std::string(c.name) + (ended ? ", ended" : ", cancelled");
      send(kCommandSetupPosition);
      ASSERT_TRUE(frame->setupMode()) << when;
      expectGameShown(when + ": setup begun");
      for (const int command : c.before) send(command);
      const Board before = shownBoard();
      ASSERT_TRUE(menuCommandEnabled(*frame, c.command)) << when;
      send(c.command);
      const Board composed = c.expected(before);
      EXPECT_TRUE(shownBoard() == composed) << when << ": not the position the command makes";
      expectGameShown(when);

      if (ended) {
        wxTEST_DIALOG(pressSetupButton(SetupButton::EndSetup), AnswerEndSetup(1));
        ASSERT_FALSE(frame->setupMode()) << when;
        EXPECT_EQ(cc::gamePly, 0) << when;
        EXPECT_EQ(cc::gameLength, 0) << when;
        EXPECT_EQ(cc::gameSideToMove, 0u) << when;
        EXPECT_TRUE(shownBoard() == composed) << when << ": the new game's start";
        EXPECT_EQ(moveList(), emptyList) << when;
        EXPECT_EQ(frame->boardCanvas()->scene().gamePly, 0) << when;
        // The game of the next case.
        test::startFreshGame();
        playGame();
        ASSERT_TRUE(shownBoard() == gameBoard) << when;
      } else {
        pressSetupButton(SetupButton::CancelSetup);
        ASSERT_FALSE(frame->setupMode()) << when;
        EXPECT_TRUE(shownBoard() == gameBoard) << when << ": the game's position";
        expectGameShown(when + ": given back");
        // The game given back walks as before: on to its end and back.
        ASSERT_EQ(cc::replayMove(), 1) << when;
        EXPECT_EQ(cc::gameBoard[sq("a9")], 0) << when;
        EXPECT_NE(cc::gameBoard[sq("a8")], 0) << when;
        ASSERT_EQ(cc::takeBackMove(), 1) << when;
        cc::refreshGameBoard();
        EXPECT_TRUE(shownBoard() == gameBoard) << when;
      }
    }
  }
}

// What reads the whole game while a position is composed reads the game in
// progress, from its own position, and leaves the composed one as it was;
// what would walk the game from the composed position does nothing.
TEST_F(ComposingOverAGame, WhatReadsTheWholeGameReadsTheGameInProgress) {
  send(kCommandSetupPosition);
  send(kCommandSetupEmptyBoard);
  send(kCommandSetupAddRedChariot);
  send(kCommandSetupRevertColors);
  const Board composed = shownBoard();
  ASSERT_FALSE(composed == gameBoard);

  send(kCommandCopyToClipboardUcciFenFromBeginning);
  EXPECT_EQ(pasteTextFromClipboard().value_or("<none>"),
            "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR w moves h2e2 h9g7 d0e1 i9h9 e0d0");
  EXPECT_TRUE(shownBoard() == composed) << "the copy of the game's moves";
  expectGameShown("the copy of the game's moves");

  // The automatic replay, switched on before the setup, waits for its end.
  frame->autoReplay().start();
  for (int second = 0; second < 2 * frame->settings().replayDelay + 2; ++second) frame->timerTick();
  EXPECT_TRUE(shownBoard() == composed) << "the automatic replay";
  expectGameShown("the automatic replay");
  frame->autoReplay().stop();

  // No analysis of the game from the composed position.
  EXPECT_FALSE(menuCommandEnabled(*frame, kCommandAnalyzeAGame));
  for (const int command :
       {kCommandTakeBack1Move, kCommandTakeBackAll, kCommandReplay1Move, kCommandReplayAll, kCommandGotoMove,
        kCommandAutomaticReplay, kCommandSaveGame, kCommandLoadGame})
    EXPECT_FALSE(menuCommandEnabled(*frame, command)) << command;
  EXPECT_TRUE(shownBoard() == composed);
  expectGameShown("the walking commands");
  pressSetupButton(SetupButton::CancelSetup);
  EXPECT_TRUE(shownBoard() == gameBoard);
}

// New game while composing: the composing goes on over the new game, whose
// moves are none, and what reads it reads the new game.
TEST_F(ComposingOverAGame, ANewGameWhileComposingIsTheGameThatIsRead) {
  send(kCommandSetupPosition);
  wxTEST_DIALOG(send(kCommandNewGame), wxExpectDismissableModal<wxGenericMessageDialog>(wxID_YES));
  ASSERT_TRUE(frame->setupMode());
  EXPECT_EQ(cc::gamePly, 0);
  EXPECT_EQ(cc::gameLength, 0);
  send(kCommandSetupEmptyBoard);
  send(kCommandSetupAddRedChariot);
  const Board composed = shownBoard();
  send(kCommandCopyToClipboardUcciFenFromBeginning);
  EXPECT_EQ(pasteTextFromClipboard().value_or("<none>"),
            "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR w");
  EXPECT_TRUE(shownBoard() == composed);
  // The cancel gives back the game the setup began over.
  pressSetupButton(SetupButton::CancelSetup);
  EXPECT_TRUE(shownBoard() == gameBoard);
  expectGameShown("cancelled after a new game");
}

}  // namespace
}  // namespace zm
