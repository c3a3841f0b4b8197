#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <vector>

#include "book_builder/book_table.h"
#include "book_builder/game_moves.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/records/game_walk/game_walk.h"
#include "tests/book_builder/book_games.h"
#include "tests/support/positions.h"
#include "tests/support/random_play.h"
#include "tests/support/recording_host.h"

namespace bb {
namespace {

using cc::test::mv;
using test::currentSquares;
using test::loadGame;
using test::slotMoves;

constexpr std::int32_t kTournament = 10000, kPerfect = 100, kVeryGood = 20, kGood = 10;

class BookTable : public ::testing::Test {
 protected:
  void SetUp() override {
    cc::test::ensureZobristTables();
    stopRequested = 0;
    clearBookTables();
  }
  void TearDown() override {
    stopRequested = 0;
    clearBookTables();
  }
  cc::test::RecordingHost host_;
};

// The position after the given moves from the start, with its squares.
test::Squares squaresAfter(const std::vector<const char*>& moves) {
  loadGame(moves);
  return currentSquares();
}

TEST_F(BookTable, SameMoveOfTwoTournamentGamesIsOneEntryOfBothGames) {
  for (int i = 0; i < 2; ++i) {
    loadGame({"h2e2", "h9g7"});
    addGameMoves(kTournament, cc::Red, 100);
  }
  const auto moves = slotMoves(squaresAfter({}), cc::Red);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].move, mv("h2e2"));
  EXPECT_EQ(moves[0].games, 2);
  EXPECT_EQ(moves[0].weight, 20000);
  EXPECT_EQ(moves[0].reserved, 0u);
  // Black's reply was not counted: only the category's side is.
  EXPECT_EQ(nbTomesmithEntries, 1);
  EXPECT_EQ(nbRedPositions, 1);
  EXPECT_EQ(nbBlackPositions, 0);
}

TEST_F(BookTable, MirroredPositionAddsItsMoveMirroredToTheStoredEntry) {
  loadGame({"h2e2", "h9g7", "h0g2"});
  addGameMoves(kPerfect, cc::Red, 100);
  const std::int32_t entries = nbTomesmithEntries;
  // The same game played on the other wing.
  loadGame({"b2e2", "b9c7", "b0c2"});
  addGameMoves(kVeryGood, cc::Red, 100);

  // The start position is its own mirror: its two first moves stay apart.
  const auto first = slotMoves(squaresAfter({}), cc::Red);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].move, mv("h2e2"));
  EXPECT_EQ(first[1].move, mv("b2e2"));
  // After two moves the second game met the mirror image: no new slot.
  EXPECT_EQ(nbTomesmithEntries, entries);
  const auto second = slotMoves(squaresAfter({"h2e2", "h9g7"}), cc::Red);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].move, mv("h0g2"));
  EXPECT_EQ(second[0].games, 2);
  EXPECT_EQ(second[0].weight, kPerfect + kVeryGood);
  EXPECT_TRUE(slotMoves(squaresAfter({"b2e2", "b9c7"}), cc::Red).empty());
}

// Red's chariot loses a tempo (i0-i1-i2-i0) while black's horse goes out and
// back: the start position comes again with black to move. Its squares are
// those of the start, yet it is another book position.
TEST_F(BookTable, APositionWithEachSideToMoveKeepsTwoEntries) {
  loadGame({"h2e2"});
  addGameMoves(kPerfect, cc::Red, 100);
  loadGame({"i0i1", "b9c7", "i1i2", "c7b9", "i2i0", "h9g7"});
  addGameMoves(kGood, cc::Black, 100);

  const test::Squares start = squaresAfter({});
  const auto red = slotMoves(start, cc::Red);
  ASSERT_EQ(red.size(), 1u);
  EXPECT_EQ(red[0].move, mv("h2e2"));
  EXPECT_EQ(red[0].weight, kPerfect);
  const auto black = slotMoves(start, cc::Black);
  ASSERT_EQ(black.size(), 1u);
  EXPECT_EQ(black[0].move, mv("h9g7"));
  EXPECT_EQ(black[0].weight, kGood);
  EXPECT_EQ(nbRedPositions, 1);
  EXPECT_EQ(nbBlackPositions, 3);  // b9c7, c7b9 and h9g7
}

TEST_F(BookTable, TwentyMovesAPositionAndFurtherGamesOfThemStillCount) {
  test::loadMoves(std::vector<cc::Move>{});
  const std::vector<cc::Move> legal = cc::test::movesMakeMoveAccepts();
  ASSERT_GE(legal.size(), 22u);
  for (int i = 0; i < 22; ++i) {
    test::loadMoves(std::vector<cc::Move>{legal[i]});
    addGameMoves(kGood, cc::Red, 100);
  }
  test::loadMoves(std::vector<cc::Move>{legal[3]});
  addGameMoves(kGood, cc::Red, 100);

  const auto moves = slotMoves(squaresAfter({}), cc::Red);
  ASSERT_EQ(moves.size(), 20u);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(moves[i].move, legal[i]);
  EXPECT_EQ(moves[3].games, 2);
  EXPECT_EQ(moves[3].weight, 2 * kGood);
}

TEST_F(BookTable, FullTableDropsNewPositionsButCountsKnownOnes) {
  nextFreeBookSlot = kBookSlotCount - 1;
  loadGame({"h2e2"});
  addGameMoves(kGood, cc::Red, 100);  // takes the last slot
  EXPECT_EQ(nextFreeBookSlot, kBookSlotCount);
  loadGame({"h2e2", "h9g7", "b0c2"});
  addGameMoves(kGood, cc::Red, 100);  // the start again, and a new position
  const auto start = slotMoves(squaresAfter({}), cc::Red);
  ASSERT_EQ(start.size(), 1u);
  EXPECT_EQ(start[0].games, 2);
  EXPECT_TRUE(slotMoves(squaresAfter({"h2e2", "h9g7"}), cc::Red).empty());
  EXPECT_EQ(nbTomesmithEntries, 1);

  // A new build starts from the first data slot with an empty table.
  clearBookTables();
  EXPECT_EQ(nextFreeBookSlot, kFirstDataSlot);
  EXPECT_EQ(findBookSlot(squaresAfter({}).data(), cc::Red), 0);
}

TEST_F(BookTable, MovesOffThePlayingSquaresAddNothing) {
  const cc::Move bad[] = {cc::makeMoveValue(0x10, 0x6A), cc::makeMoveValue(0x6B, 0xCF),
                          cc::makeMoveValue(0x6B, 0x2C), 0xFFFFFFFFu, 0};
  for (cc::Move m : bad) {
    cc::test::setStartPosition();
    cc::gameRecord[0].move = m;
    addBookMove(kTournament, cc::Red);
    EXPECT_EQ(nbTomesmithEntries, 0) << std::hex << m;
  }
  // Squares that are no playing squares find no slot, and read no table.
  test::Squares wild{};
  wild.fill(0xFF);
  EXPECT_EQ(findBookSlot(wild.data(), cc::Red), 0);
}

TEST_F(BookTable, WeightsAndGameCountsStopAtTheLargestValue) {
  loadGame({"h2e2"});
  addGameMoves(kTournament, cc::Red, 100);
  const std::int32_t s = findBookSlot(squaresAfter({}).data(), cc::Red);
  ASSERT_NE(s, 0);
  bookSlots[s].moves[0].weight = std::numeric_limits<std::int32_t>::max() - 5;
  bookSlots[s].moves[0].games = std::numeric_limits<std::int32_t>::max();
  loadGame({"h2e2"});
  addGameMoves(kTournament, cc::Red, 100);
  EXPECT_EQ(bookSlots[s].moves[0].weight, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(bookSlots[s].moves[0].games, std::numeric_limits<std::int32_t>::max());
}

TEST_F(BookTable, DepthLimitsTheOfferedPlies) {
  const std::vector<cc::Move> game = test::randomGame(7, 30);
  ASSERT_EQ(game.size(), 30u);
  struct Case {
    std::int32_t depth, redPositions;
  } cases[] = {{100, 15}, {10, 6}, {0, 1}, {29, 15}, {28, 15}, {27, 14}};
  for (const Case& c : cases) {
    clearBookTables();
    test::loadMoves(game);
    addGameMoves(kGood, cc::Red, c.depth);
    EXPECT_EQ(nbRedPositions, c.redPositions) << "depth " << c.depth;
    EXPECT_EQ(nbBlackPositions, 0);
  }
  clearBookTables();
  test::loadMoves(game);
  addGameMoves(kGood, cc::Black, 100);
  EXPECT_EQ(nbBlackPositions, 15);
  // The replay leaves the game at the last ply it reached.
  EXPECT_EQ(cc::gamePly, 30);
}

TEST_F(BookTable, ReplayEndsAtAStoredMoveThatCannotBePlayed) {
  // The fourth move is red's on black's turn.
  std::vector<cc::Move> game = {mv("h2e2"), mv("h9g7"), mv("h0g2"), mv("i0h0"), mv("g7e6")};
  test::loadMoves(game);
  EXPECT_EQ(cc::gamePly, 3);
  addGameMoves(kGood, cc::Red, 100);
  EXPECT_EQ(nbRedPositions, 2);  // plies 0 and 2; the game ends before ply 4
  EXPECT_EQ(cc::gamePly, 3);
}

TEST_F(BookTable, StopEndsTheReplayAtOnce) {
  loadGame({"h2e2", "h9g7", "h0g2", "i9h9"});
  stopRequested = 1;
  addGameMoves(kGood, cc::Red, 100);
  EXPECT_EQ(nbTomesmithEntries, 0);
}

// Stop, clicked while the messages are dispatched before a move, ends the
// game's replay at the next move: the move it waited on still counts.
class StopInThePump : public cc::test::RecordingHost {
 public:
  void pumpMessages() override {
    if (++pumps == stopAt) stopRequested = 1;
  }
  int pumps = 0;
  int stopAt = 0;
};

TEST_F(BookTable, AStopDuringThePumpCountsTheMoveItWaitedOn) {
  StopInThePump pump;
  pump.stopAt = 2;
  loadGame({"h2e2", "h9g7", "h0g2", "i9h9", "i0h0", "b9c7"});
  addGameMoves(kGood, cc::Red, 100);
  EXPECT_EQ(pump.pumps, 2);
  EXPECT_EQ(nbRedPositions, 2);  // plies 0 and 2, not 4
  const auto moves = slotMoves(squaresAfter({"h2e2", "h9g7"}), cc::Red);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].move, mv("h0g2"));
  EXPECT_EQ(moves[0].weight, kGood);
}

}  // namespace
}  // namespace bb
