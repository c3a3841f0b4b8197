/*
 * Tests the commands that record a user's move and walk back and forth through the stored game.
 * The fixture plays five plies and keeps the working board after each, so that after_[k] is the
 * position after k plies and after_[0] the start. The tests then move through the game and compare
 * the global boards and counters with those copies. They also check when the pondered move is
 * dropped, which moves are refused, and that a game set aside can be restored.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "cc_engine/game/game_files.h"
#include "cc_engine/game/game_record_commands.h"
#include "cc_engine/game/move_commands.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/keys/search_state.h"
#include "tests/support/game_guard.h"
#include "tests/support/positions.h"
#include "tests/support/recording_host.h"

namespace cc {
namespace {

using test::mv;
using Squares = std::array<std::int8_t, kSquareTableSize>;

// Copied into a std::array, a position can be kept and compared whole with ==, which the raw
// global table does not allow.
Squares workingBoard() {
  Squares out;
  std::copy(std::begin(board), std::end(board), out.begin());
  return out;
}

Squares paintedBoard() {
  Squares out;
  std::copy(std::begin(gameBoard), std::end(gameBoard), out.begin());
  return out;
}

// A game of a few plies played as the user plays it, with the working
// position after each ply kept.
class MoveCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ensureZobristTables();
    startNewGame();
    after_.push_back(workingBoard());
    for (const char* m : {"h2e2", "h9g7", "h0g2", "i9h9", "i0h0"}) {
      ASSERT_TRUE(userMoveAllowed(mv(m))) << m;
      ASSERT_TRUE(recordUserMove(mv(m))) << m;
      // The game is ended at the ply just reached, so its length follows the moves recorded so far
      // and is 5 after the loop.
      endGameAtCurrentPly();
      after_.push_back(workingBoard());
    }
  }
  void TearDown() override { startNewGame(); }

  const test::GameGuard engine_;
  test::RecordingHost host_;
  std::vector<Squares> after_;
};

TEST_F(MoveCommands, ARecordedMoveIsWhatTheBoardPaints) {
  EXPECT_EQ(gamePly, 5);
  EXPECT_EQ(gameLength, 5);
  EXPECT_EQ(paintedBoard(), after_.back());
}

TEST_F(MoveCommands, TheWalkStopsAtThePlyAskedOrAtTheGamesEnd) {
  const struct {
    std::int32_t asked, reached;
  } cases[] = {{0, 0}, {1, 1}, {3, 3}, {5, 5}, {6, 5}, {kGamePlies, 5}};
  for (const auto& c : cases) {
    // The cases run on from one another: the first walks back from ply 5 to 0, the next ones
    // forward to 1, 3 and 5. Asking for 6 stops at 5, where the stored moves end.
    walkGameTo(c.asked);
    EXPECT_EQ(gamePly, c.reached) << c.asked;
    EXPECT_EQ(workingBoard(), after_[static_cast<std::size_t>(c.reached)]) << c.asked;
    EXPECT_EQ(gameLength, 5) << "the walk keeps the stored moves";
  }
}

// The move the engine pondered on answers a position the game has left: every
// walk and every move the user records drops it, a walk that finds nothing
// to walk too; a move refused leaves it.
TEST_F(MoveCommands, TheWalkAndTheUsersMoveDropTheMoveTheEnginePonderedOn) {
  const struct {
    const char* name;
    std::int32_t startPly;
    bool (*command)();
    bool dropped;
  } cases[] = {
      {"take back one", 5, [] { return takeBackOneMove(); }, true},
      {"take back one at the start", 0, [] { return takeBackOneMove(); }, true},
      {"take back all", 3, [] { takeBackToGameStart(); return true; }, true},
      {"take back all at the start", 0, [] { takeBackToGameStart(); return true; }, true},
      {"replay one", 2, [] { return replayOneMove(); }, true},
      {"replay one at the end", 5, [] { return replayOneMove(); }, true},
      {"replay all", 1, [] { replayToGameEnd(); return true; }, true},
      {"replay all at the end", 5, [] { replayToGameEnd(); return true; }, true},
      {"a move recorded", 5, [] { return recordUserMove(mv("h7h3")); }, true},
      {"a move refused", 5, [] { return recordUserMove(mv("e9e7")); }, false},
  };
  for (const auto& c : cases) {
    walkGameTo(c.startPly);
    // Set only after the walk to the starting ply, because that walk drops the pondered move
    // itself. The recorded move takes the game past ply 5, so its row stands after those that need
    // 5 to be the end.
    ponderMove = mv("b7e7");
    c.command();
    EXPECT_EQ(ponderMove, c.dropped ? 0u : mv("b7e7")) << c.name;
  }
}

TEST_F(MoveCommands, StepsBackAndForthEndAtTheGamesEnds) {
  takeBackToGameStart();
  EXPECT_EQ(gamePly, 0);
  // At ply 0 there is nothing to take back and the command returns false; replayOneMove does the
  // same at ply 5 below.
  EXPECT_FALSE(takeBackOneMove());
  EXPECT_TRUE(replayOneMove());
  EXPECT_EQ(workingBoard(), after_[1]);
  replayGameUpTo(3);
  EXPECT_EQ(gamePly, 3);
  // Already past it: nothing is taken back.
  replayGameUpTo(2);
  EXPECT_EQ(gamePly, 3);
  replayToGameEnd();
  EXPECT_EQ(gamePly, 5);
  EXPECT_FALSE(replayOneMove());
  EXPECT_TRUE(takeBackOneMove());
  EXPECT_EQ(workingBoard(), after_[4]);
}

TEST_F(MoveCommands, AMoveAgainstTheRulesIsNotAllowed) {
  // Black to move: a red move, a blocked chariot, a horse leg held.
  for (const char* m : {"a0a1", "a9a5", "g7f5"}) EXPECT_FALSE(userMoveAllowed(mv(m))) << m;
  EXPECT_TRUE(userMoveAllowed(mv("b9c7")));
  // The red cannon on e2 faces the king on e9, but the soldiers on e3 and e6 both stand between,
  // and a cannon checks over exactly one piece.
  EXPECT_FALSE(sideToMoveInCheck());
}

TEST_F(MoveCommands, AGameSetAsideComesBackWithItsBoardPainted) {
  walkGameTo(3);
  // Must be made before startNewGame, while the record still holds five moves with the game at ply
  // 3; restore brings back both numbers, not just the board.
  const SetAsideGame kept;
  startNewGame();
  ASSERT_EQ(gameLength, 0);
  kept.restore();
  EXPECT_EQ(gameLength, 5);
  EXPECT_EQ(gamePly, 3);
  EXPECT_EQ(workingBoard(), after_[3]);
  EXPECT_EQ(paintedBoard(), after_[3]);
}

}  // namespace
}  // namespace cc
