/*
 * Checks the cursor formed by plyRecordBase and searchPly, which decides where makeMove writes its
 * records. restPlyCursorOnGame puts it on gamePly with searchPly 0, and a ScopedPlyCursor moves it
 * for one block and restores it at the end.
 */
#include <gtest/gtest.h>

#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/make_move.h"
#include "cc_engine/position/ply_cursor.h"
#include "tests/support/positions.h"

namespace cc {
namespace {

class PlyCursor : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tables come first, because setting a position computes its key from them.
    test::ensureZobristTables();
    test::setStartPosition();
  }
  void TearDown() override {
    // gamePly must be reset before the cursor is rested, since the cursor takes its place from it.
    gamePly = gameLength = 0;
    restPlyCursorOnGame();
    test::setStartPosition();
  }
};

TEST_F(PlyCursor, AtRestItStandsOnTheGamesPly) {
  for (const std::int32_t ply : {0, 7, kGamePlies}) {
    gamePly = ply;
    plyRecordBase = gameRecord + 100;
    searchPly = 5;
    restPlyCursorOnGame();
    EXPECT_EQ(plyRecordBase, gameRecord + ply);
    EXPECT_EQ(searchPly, 0);
  }
}

TEST_F(PlyCursor, AScopedCursorPutsBackWhatItFound) {
  gamePly = 3;
  restPlyCursorOnGame();
  searchPly = 2;
  {
    ScopedPlyCursor outer(gameRecord + 10, 1);
    EXPECT_EQ(plyRecordBase, gameRecord + 10);
    EXPECT_EQ(searchPly, 1);
    {
      ScopedPlyCursor inner(gameRecord + 20, 4);
      EXPECT_EQ(plyRecordBase, gameRecord + 20);
      EXPECT_EQ(searchPly, 4);
      // The inner cursor ends on 5, yet the outer one must find 1 again: the saved value is
      // restored, not counted back.
      ++searchPly;  // a move made and never taken back
    }
    EXPECT_EQ(plyRecordBase, gameRecord + 10);
    EXPECT_EQ(searchPly, 1);
  }
  EXPECT_EQ(plyRecordBase, gameRecord + 3);
  EXPECT_EQ(searchPly, 2);
}

TEST_F(PlyCursor, MovesUnderAScopedCursorWriteOnlyItsRecords) {
  // h2e2 and h9g7 from the start position, recorded where the cursor points.
  const Move moves[] = {makeMoveValue(squareAt(7, 2), squareAt(4, 2)), makeMoveValue(squareAt(7, 9), squareAt(6, 7))};
  restPlyCursorOnGame();
  const PlyRecord before = gameRecord[0];
  {
    ScopedPlyCursor cursor(gameRecord + 40, 0);
    for (const Move m : moves) ASSERT_TRUE(makeMove(m, 0)) << m;
    EXPECT_EQ(gameRecord[40].move, moves[0]);
    EXPECT_EQ(gameRecord[41].move, moves[1]);
    unmakeMove();
    unmakeMove();
    EXPECT_EQ(searchPly, 0);
  }
  EXPECT_EQ(plyRecordBase, gameRecord);
  EXPECT_EQ(gameRecord[0].move, before.move);
}

}  // namespace
}  // namespace cc
