// Presses and releases on the board, in both ways of moving a piece.
#include "cc_engine/game/game_flow_options.h"
#include "player/input/board_input.h"

#include <gtest/gtest.h>

#include "cc_engine/position/game_record.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/game/game_flow_hook.h"
#include "cc_engine/position/keys/search_state.h"
#include "tests/player/input/recording_road.h"
#include "tests/support/game_guard.h"

namespace zm {
namespace {

using Calls = std::vector<std::string>;

// Board squares are file first, then rank, both counted from 0, so file 7 is the h file and {7, 2}
// is h2.
constexpr BoardSquare kRedCannon{7, 2};   // h2
constexpr BoardSquare kCannonTarget{4, 2}; // e2
constexpr BoardSquare kBlackHorse{7, 9};  // h9
// Nothing here depends on this point: the square is passed to press on its own, so the two need
// not agree.
constexpr PixelPoint kAnywhere{10, 10};

class BoardInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::startFreshGame();
    // Set after startFreshGame: with only the fresh game, as in MoveRoadTest, the computer answers
    // red's move with a search, and these tests want the ply to stay where the mouse left it.
    cc::gameFlowOptions.computerPlaysBlack = 0;
  }
  void TearDown() override { test::startFreshGame(); }

  const cc::test::GameGuard engine;
  // Declared before input, which is built on it: members are constructed in this order and
  // destroyed in reverse.
  test::RecordingRoad road;
  BoardInput input{road};
};

TEST_F(BoardInputTest, DragAndDropPlaysTheMoveAndTheSpriteFollowsTheMouse) {
  EXPECT_TRUE(input.press(kRedCannon, kAnywhere, true));
  ASSERT_TRUE(road.held.has_value());
  EXPECT_EQ(road.held->from, kRedCannon);
  EXPECT_FALSE(road.held->marked);
  // The poll step is 1000 while a piece is held and must be the default again after the drop, or
  // every later search would run with the changed step.
  EXPECT_EQ(cc::searchControl.nodePollStep, 1000u);
  EXPECT_TRUE(input.motion({40, 50}));
  EXPECT_EQ(road.held->spriteAt, (PixelPoint{40, 50}));
  input.release(kCannonTarget);
  EXPECT_FALSE(road.held.has_value());
  EXPECT_EQ(cc::gamePly, 1);
  EXPECT_EQ(cc::searchControl.nodePollStep, cc::kDefaultNodePollStep);
}

TEST_F(BoardInputTest, PressesThatTakeNothing) {
  // The opponent's piece, an empty square, off the board: nothing and no sound.
  for (const std::optional<BoardSquare> where : {std::optional(kBlackHorse), std::optional(BoardSquare{4, 4}),
                                                 std::optional<BoardSquare>()}) {
    EXPECT_FALSE(input.press(where, kAnywhere, true));
    // A release after a press that took nothing must do nothing either, although it lands on a
    // square the cannon could reach.
    input.release(kCannonTarget);
  }
  EXPECT_TRUE(road.calls.empty());
  EXPECT_EQ(cc::gamePly, 0);
}

TEST_F(BoardInputTest, DroppedBackItIsSilentDroppedOffTheBoardItSoundsIllegal) {
  input.press(kRedCannon, kAnywhere, true);
  input.release(kRedCannon);
  EXPECT_EQ(road.calls, (Calls{"hold", "drop", "repaint"}));
  road.calls.clear();
  input.press(kRedCannon, kAnywhere, true);
  input.release(std::nullopt);
  EXPECT_EQ(road.calls, (Calls{"hold", "drop", "repaint", "sound illegal"}));
  EXPECT_EQ(cc::gamePly, 0);
}

TEST_F(BoardInputTest, ClickAndClickMarksThenPlaysAndASecondClickOnTheSameSquareCancels) {
  // In this mode press returns false even though it selects the piece; the selection shows in
  // road.held.
  EXPECT_FALSE(input.press(kRedCannon, kAnywhere, false));
  ASSERT_TRUE(road.held.has_value());
  EXPECT_TRUE(road.held->marked);
  input.release(kRedCannon);  // ends the selecting click
  EXPECT_TRUE(input.holding());
  // The move is played on the second press, not on its release, so the ply is already 1 here and
  // the release below must not play again.
  input.press(kCannonTarget, kAnywhere, false);
  EXPECT_EQ(cc::gamePly, 1);
  input.release(kCannonTarget);  // the second click's own release
  EXPECT_EQ(cc::gamePly, 1);

  // Red has moved, so black's horse may now be taken. The second press on its square drops it
  // without a sound, as a drag back does.
  road.calls.clear();
  input.press(kBlackHorse, kAnywhere, false);
  input.release(kBlackHorse);
  input.press(kBlackHorse, kAnywhere, false);
  input.release(kBlackHorse);
  EXPECT_FALSE(input.holding());
  EXPECT_EQ(road.calls, (Calls{"select", "drop", "repaint"}));
  EXPECT_EQ(cc::gamePly, 1);
}

TEST_F(BoardInputTest, WhileTheComputerThinksPressesAreIgnoredAndAHeldPieceGoesBack) {
  cc::searchControl.programState = cc::StateComputerMove;
  EXPECT_FALSE(input.press(kRedCannon, kAnywhere, true));
  EXPECT_TRUE(road.calls.empty());
  cc::searchControl.programState = cc::StateIdle;
  input.press(kRedCannon, kAnywhere, true);
  cc::searchControl.programState = cc::StateComputerMove;  // F5 pressed while the piece was held
  // The release still lets go of the piece, but plays nothing: the state is looked at again on
  // release, not only on press.
  input.release(kCannonTarget);
  EXPECT_FALSE(input.holding());
  EXPECT_EQ(cc::gamePly, 0);
}

}  // namespace
}  // namespace zm
