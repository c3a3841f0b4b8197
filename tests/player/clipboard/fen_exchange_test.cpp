/*
 * Tests turning the game into FEN text and reading such text back, without using the clipboard
 * itself. The fixture starts a new game, play adds moves to it, and the tests then compare the
 * text from shownPositionFen or gameFenWithMoves, or hand text to pasteFenText and inspect the
 * engine's globals. Two positions matter throughout: the working one in board and sideToMove, and
 * the shown one in gameBoard and gameSideToMove. Copies must follow the shown one, and a
 * successful paste must leave both equal.
 */
#include "player/clipboard/fen_exchange.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/records/game_info/game_header.h"
#include "cc_engine/records/game_info/move_comments.h"
#include "cc_engine/records/game_walk/new_game.h"
#include "cc_engine/records/text_games/read_move.h"
#include "tests/support/game_guard.h"
#include "tests/support/recording_host.h"

namespace zm {
namespace {

constexpr const char* kStartFen = "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR w";
// The same position as kStartFen in the other letter set: n and b stand where that one has h and
// e, and red to move is written r instead of w.
constexpr const char* kStartCcFen = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR r";
// After h2e2 h9g7.
constexpr const char* kTwoMovesFen =
    "rheakae1r/9/1c4hc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RHEAKAEHR w";

// Takes a file letter and a rank digit for each end: "h2e2" goes from squareAt(7, 2) to
// squareAt(4, 2). A refused move fails the test, but the ASSERT returns only from this helper, so
// the caller goes on.
void play(const char* coordinates) {
  const cc::Move m = cc::makeMoveValue(cc::squareAt(coordinates[0] - 'a', coordinates[1] - '0'),
                                       cc::squareAt(coordinates[2] - 'a', coordinates[3] - '0'));
  ASSERT_TRUE(cc::playReadMove(m)) << coordinates;
  // Brings the shown board up to date with the move just played; the copies are made from that
  // board.
  cc::refreshGameBoard();
}

// The guard and the host are members, so they exist before SetUp starts the new game. PasteTable
// also calls SetUp itself to begin again within one test.
class FenExchange : public ::testing::Test {
 protected:
  void SetUp() override {
    cc::newGame(1);
    cc::refreshGameBoard();
  }
  const cc::test::GameGuard engine_;
  cc::test::RecordingHost host_;
};

TEST_F(FenExchange, StartPositionInBothLetterSetsWithAndWithoutMirror) {
  // The start position is symmetrical from left to right, so mirroring must not change its text;
  // the next test uses an uneven one.
  for (bool mirror : {false, true}) {
    EXPECT_EQ(shownPositionFen(mirror, cc::FenLetters), kStartFen);
    EXPECT_EQ(shownPositionFen(mirror, cc::CcLetters), kStartCcFen);
  }
  EXPECT_EQ(gameFenWithMoves(), kStartFen);  // no moves part at the first position
}

TEST_F(FenExchange, MirrorOfAnUnevenPosition) {
  // Leaves red's cannons on b and e, written 1C2C4. Mirrored, b becomes h and e stays, which gives
  // 4C2C1. Black to move is b in both letter sets.
  play("h2e2");
  EXPECT_EQ(shownPositionFen(false, cc::FenLetters),
            "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RHEAKAEHR b");
  EXPECT_EQ(shownPositionFen(true, cc::CcLetters),
            "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/4C2C1/9/RNBAKABNR b");
  EXPECT_EQ(gameFenWithMoves(), std::string(kStartFen) + " moves h2e2");
}

// A search turns the working position over; the copies describe the game.
TEST_F(FenExchange, CopiesIgnoreTheWorkingPosition) {
  play("h2e2");
  play("h9g7");
  // Empties the working board and gives it the wrong side, since red is to move after two plies. A
  // copy that read either would not match the expected text.
  std::memset(cc::board, 0, sizeof cc::board);
  cc::sideToMove = cc::Black;
  EXPECT_EQ(shownPositionFen(false, cc::FenLetters), kTwoMovesFen);
  EXPECT_EQ(gameFenWithMoves(), std::string(kStartFen) + " moves h2e2 h9g7");
}

TEST_F(FenExchange, CopyStopsAtTheShownMove) {
  play("h2e2");
  play("h9g7");
  // The game shown one move back: the moves part ends there.
  cc::gamePly = 1;
  // Rebuilds by hand the position after h2e2 alone: the cannon is copied from h2 to e2 before h2
  // is cleared. gameLength still counts two moves, so the result shows that the moves part ends at
  // gamePly.
  std::memcpy(cc::gameBoard, cc::startBoard, sizeof cc::gameBoard);
  cc::gameBoard[cc::squareAt(4, 2)] = cc::gameBoard[cc::squareAt(7, 2)];
  cc::gameBoard[cc::squareAt(7, 2)] = 0;
  cc::gameSideToMove = cc::Black;
  EXPECT_EQ(gameFenWithMoves(), std::string(kStartFen) + " moves h2e2");
}

// For a paste that must fail, plies is -1 and copiedBack is null; the loop moves on to the next
// case before it would use them.
struct PasteCase {
  const char* name;
  std::string text;
  FenPasteResult result;
  int plies;               // gamePly and gameLength afterwards
  const char* copiedBack;  // gameFenWithMoves afterwards
};

// Each cycle moves a cannon and a horse out and back, four plies that end in the position they
// began from, so the cycle can be repeated to any length.
std::string manyMoves(int cycles) {
  std::string text = std::string(kStartFen) + " moves";
  for (int i = 0; i < cycles; ++i) text += " h2e2 h9g7 e2h2 g7h9";
  return text;
}

TEST_F(FenExchange, PasteTable) {
  const std::string start = kStartFen;
  // These strings must outlive the table, which keeps only pointers to their characters.
  const std::string two = start + " moves h2e2 h9g7";
  const std::string one = start + " moves h2e2";
  // A faulty move does not spoil the paste: the moves before it stay and reading ends there. In
  // "illegal move", h0g2 moves a red horse on black's turn, and the playable h9g7 after it is not
  // taken either. A faulty board refuses the whole text, for example 1c5c2, which adds up to ten
  // files instead of nine.
  const PasteCase cases[] = {
      {"blanks", start + " moves h2e2 h9g7", FenPasteResult::Pasted, 2, two.c_str()},
      {"no blanks", start + " moves h2e2h9g7", FenPasteResult::Pasted, 2, two.c_str()},
      {"repeated blanks and CRLF", start + " moves  h2e2 \t h9g7\r\n", FenPasteResult::Pasted, 2,
       two.c_str()},
      {"CRLF between moves", start + " moves h2e2\r\nh9g7\r\n", FenPasteResult::Pasted, 2,
       two.c_str()},
      {"short token", start + " moves h2e2 h9g", FenPasteResult::Pasted, 1, one.c_str()},
      {"bad letter", start + " moves h2e2 j9g7 a0a1", FenPasteResult::Pasted, 1, one.c_str()},
      {"illegal move", start + " moves h2e2 h0g2 h9g7", FenPasteResult::Pasted, 1, one.c_str()},
      {"no moves part", start + "\r\n", FenPasteResult::Pasted, 0, kStartFen},
      {"no text", "", FenPasteResult::NoText, -1, nullptr},
      {"only blanks", " \r\n\t", FenPasteResult::NoText, -1, nullptr},
      {"no kings", "rhea1aehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEA1AEHR w",
       FenPasteResult::BadPosition, -1, nullptr},
      {"nine ranks", "rheakaehr/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR w",
       FenPasteResult::BadPosition, -1, nullptr},
      {"short rank", "rheakaehr/8/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR w",
       FenPasteResult::BadPosition, -1, nullptr},
      {"long rank", "rheakaehr/9/1c5c2/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR w",
       FenPasteResult::BadPosition, -1, nullptr},
      {"foreign letter", "rheakaehr/9/1c5x1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR w",
       FenPasteResult::BadPosition, -1, nullptr},
      {"prose", "hello moves h2e2", FenPasteResult::BadPosition, -1, nullptr},
  };
  for (const PasteCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework runs SetUp once for the whole test, so it is called again here to give every
    // row a fresh game.
    SetUp();
    play("b2b9");  // cannon takes horse: a game the failed pastes must leave alone
    // Belongs to the move just played. It must survive a refused paste and be gone after a
    // successful one, while the event name set below must survive both.
    cc::setMoveComment(1, "old note");
    std::strcpy(cc::gameHeader.event, "Club final");
    const std::string before = gameFenWithMoves();

    EXPECT_EQ(pasteFenText(c.text), c.result);
    EXPECT_STREQ(cc::gameHeader.event, "Club final");
    if (c.result != FenPasteResult::Pasted) {
      EXPECT_EQ(gameFenWithMoves(), before);
      EXPECT_EQ(cc::gamePly, 1);
      ASSERT_NE(cc::moveComments[1].text, nullptr);
      EXPECT_STREQ(cc::moveComments[1].text, "old note");
      continue;
    }
    EXPECT_EQ(cc::gamePly, c.plies);
    EXPECT_EQ(cc::gameLength, c.plies);
    EXPECT_EQ(gameFenWithMoves(), c.copiedBack);
    EXPECT_EQ(cc::moveComments[1].text, nullptr);
    // The working position and the shown one agree.
    EXPECT_EQ(std::memcmp(cc::board, cc::gameBoard, sizeof cc::board), 0);
    EXPECT_EQ(cc::sideToMove, cc::gameSideToMove);
    // With no moves pasted there is no first ply whose notation could be checked.
    if (c.plies > 0) {
      EXPECT_STRNE(cc::gameRecord[0].text, "");  // notation rebuilt
    }
  }
}

TEST_F(FenExchange, PastedMovesLandOnTheBoardAndTakeBack) {
  ASSERT_EQ(pasteFenText(std::string(kStartFen) + " moves h2e2 h9g7"), FenPasteResult::Pasted);
  // The same text that playing the two moves one by one gives in CopiesIgnoreTheWorkingPosition,
  // so pasted and played moves reach the same position.
  EXPECT_EQ(shownPositionFen(false, cc::FenLetters), kTwoMovesFen);
  EXPECT_EQ(cc::gameStartSide, cc::Red);
}

TEST_F(FenExchange, BlackToMoveStartsTheGameWithBlack) {
  const char* fen = "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RHEAKAEHR b";
  ASSERT_EQ(pasteFenText(fen), FenPasteResult::Pasted);
  EXPECT_EQ(cc::gamePly, 0);
  EXPECT_EQ(cc::gameLength, 0);
  // The side in the text also becomes the starting side of the game, so h9g7, a black move, can be
  // the first ply further down.
  EXPECT_EQ(cc::gameStartSide, cc::Black);
  EXPECT_EQ(shownPositionFen(false, cc::FenLetters), fen);
  // The first position of a black-to-move game is read back with its side.
  ASSERT_EQ(pasteFenText(std::string(fen) + " moves h9g7"), FenPasteResult::Pasted);
  EXPECT_EQ(gameFenWithMoves(), std::string(fen) + " moves h9g7");
}

TEST_F(FenExchange, LongMovesPartStopsAtTheUsersLimit) {
  // 325 cycles of four plies are more than the limit allows; the surplus is dropped and the paste
  // still counts as successful.
  ASSERT_EQ(pasteFenText(manyMoves(325)), FenPasteResult::Pasted);  // 1300 moves
  EXPECT_EQ(cc::gamePly, cc::kMaxUserGamePly);
  EXPECT_EQ(cc::gameLength, cc::kMaxUserGamePly);
  // Whole cycles are compared, so this holds only while kMaxUserGamePly is a multiple of four;
  // otherwise the division would lose the last plies.
  EXPECT_EQ(gameFenWithMoves(), manyMoves(cc::kMaxUserGamePly / 4));
}

TEST(FenPasteRefusal, BusyEngineAndSetupModeRefuse) {
  // Pasted here means that nothing stands in the way; no text has been read. The first argument
  // stands for a busy engine, the second for setup mode.
  EXPECT_EQ(fenPasteRefusal(false, false), FenPasteResult::Pasted);
  EXPECT_EQ(fenPasteRefusal(true, false), FenPasteResult::EngineBusy);
  EXPECT_EQ(fenPasteRefusal(false, true), FenPasteResult::SetupMode);
}

}  // namespace
}  // namespace zm
