/*
 * Exercises the calls that edit a position by hand and the one that turns the result into a game.
 * The engine holds the position twice, as board (square to piece) and posPiece (piece to square),
 * and the tests check that both agree after an edit. All of this is global state, so the fixture
 * sets the start position before a test and puts it back afterwards.
 */
#include <gtest/gtest.h>

#include "cc_engine/evaluation/evaluator.h"
#include "cc_engine/game/set_up.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/search/game_clock.h"
#include "tests/support/positions.h"

namespace cc {
namespace {

using test::sq;

class SetUpCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ensureZobristTables();
    test::setStartPosition();
  }
  void TearDown() override { test::setStartPosition(); }
};

TEST_F(SetUpCommands, PiecesMoveOnAndOffTheBoardWithTheirSquares) {
  const Square from = posPiece[piece::RedChariot1];
  takePieceOff(piece::RedChariot1);
  EXPECT_EQ(board[from], 0);
  // Zero in posPiece means off the board, just as zero in board means an empty square.
  EXPECT_EQ(posPiece[piece::RedChariot1], 0);

  setPieceOn(piece::RedChariot1, sq("a4"));
  EXPECT_EQ(board[sq("a4")], piece::RedChariot1);
  EXPECT_EQ(posPiece[piece::RedChariot1], sq("a4"));
  // Moved on: the square it left is empty.
  setPieceOn(piece::RedChariot1, sq("b4"));
  EXPECT_EQ(board[sq("a4")], 0);
  EXPECT_EQ(board[sq("b4")], piece::RedChariot1);
}

// A piece put on an occupied square first, the piece it stood on taken off
// or moved after: the square keeps the newcomer, whichever call clears the
// old occupant's square.
TEST_F(SetUpCommands, ClearingAPiecesSquareLeavesItToThePieceNowThere) {
  const Square square = posPiece[piece::RedCannon1];
  setPieceOn(piece::RedChariot1, square);
  // The cannon's square already holds the chariot, so taking the cannon off must not blank it.
  takePieceOff(piece::RedCannon1);
  EXPECT_EQ(board[square], piece::RedChariot1);
  EXPECT_EQ(posPiece[piece::RedChariot1], square);
  EXPECT_EQ(posPiece[piece::RedCannon1], 0);

  setPieceOn(piece::RedHorse1, square);
  // The same rule through a move: the chariot leaves a square that the horse has taken over.
  setPieceOn(piece::RedChariot1, sq("a4"));
  EXPECT_EQ(board[square], piece::RedHorse1);
  EXPECT_EQ(board[sq("a4")], piece::RedChariot1);
}

TEST_F(SetUpCommands, TheBoardCheckLeavesTheSideToMove) {
  // Red is to move while the check is asked for Black, so a side switched and not restored would
  // show.
  sideToMove = Red;
  EXPECT_TRUE(boardSoundFor(Black));
  EXPECT_EQ(sideToMove, static_cast<std::uint32_t>(Red));
}

TEST_F(SetUpCommands, AComposedBoardStartsANewGame) {
  takePieceOff(piece::RedChariot1);
  // Leftovers of a game under way, all nonzero so that a missing reset shows.
  gamePly = gameLength = 7;
  searchPly = 2;
  ponderMove = 0x0123;
  gameClock.runningSide = 1;
  startGameFromBoard(Black);
  EXPECT_EQ(gamePly, 0);
  EXPECT_EQ(gameLength, 0);
  EXPECT_EQ(searchPly, 0);
  EXPECT_EQ(plyRecordBase, gameRecord);
  EXPECT_EQ(ponderMove, 0u);
  EXPECT_EQ(sideToMove, static_cast<std::uint32_t>(Black));
  EXPECT_EQ(gameStartSide, static_cast<std::uint32_t>(Black));
  EXPECT_EQ(gameSideToMove, static_cast<std::uint32_t>(Black));
  EXPECT_EQ(pieceSquareScore, computePieceSquareScore());
  EXPECT_EQ(gameBoard[posPiece[piece::RedKing]], piece::RedKing);
  EXPECT_EQ(gameClock.runningSide, -1);
}

}  // namespace
}  // namespace cc
