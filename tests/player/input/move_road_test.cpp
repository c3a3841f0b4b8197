// The road of the user's move, followed step by step through a road that
// writes its steps down.
#include "cc_engine/game/game_flow_options.h"
#include "player/input/move_road.h"

#include <gtest/gtest.h>

#include <cstring>

#include "cc_engine/game/game_flow_hook.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/records/game_info/move_comments.h"
#include "cc_engine/records/game_walk/game_walk.h"
#include "cc_engine/records/game_walk/new_game.h"
#include "cc_engine/search/engine_state.h"
#include "tests/player/input/recording_road.h"
#include "tests/support/game_guard.h"
#include "tests/support/positions.h"

namespace zm {
namespace {

using cc::test::mv;
using Calls = std::vector<std::string>;

// The engine's game is global, so each test starts and leaves a fresh one. The fresh game has the
// computer answering for black; tests that want no search set computerPlaysBlack to 0 themselves.
class MoveRoadTest : public ::testing::Test {
 protected:
  void SetUp() override { test::startFreshGame(); }
  void TearDown() override { test::startFreshGame(); }

  const cc::test::GameGuard engine;
  test::RecordingRoad road;
};

TEST_F(MoveRoadTest, AMoveTheComputerAnswersGoesDownTheWholeRoadInOrder) {
  // Comments are numbered one above the records: the move stored in gameRecord[0] has its comment
  // at 1. This stale one must be gone once the move is played.
  cc::setMoveComment(1, "left from an older game");
  EXPECT_EQ(submitUserMove(road, mv("h2e2")), MoveOutcome::Played);
  // The search comes last, when the move is recorded, shown and autosaved. "clock 1" names the
  // side now to move, the same 1 as gameSideToMove below.
  EXPECT_EQ(road.calls, (Calls{"check", "play", "repaint", "sound move", "move windows", "opening", "clock 1",
                               "clear output", "autosave", "think(1,0)"}));
  EXPECT_EQ(cc::gamePly, 1);
  EXPECT_EQ(cc::gameLength, 1);
  EXPECT_EQ(cc::gameSideToMove, 1u);
  const cc::PlyRecord& r = cc::gameRecord[0];
  EXPECT_EQ(r.move, mv("h2e2"));
  EXPECT_EQ(r.byEngine, 0);
  EXPECT_EQ(r.score, 0);
  // The four notation texts are all written.
  EXPECT_NE(r.text[0], 0);
  EXPECT_NE(r.textEq[0], 0);
  EXPECT_NE(r.chineseText[0], 0);
  EXPECT_NE(r.chineseTextEq[0], 0);
  // No text at all and an empty text both count as no comment.
  EXPECT_EQ(cc::moveComments[1].text == nullptr || cc::moveComments[1].text[0] == 0, true);
}

TEST_F(MoveRoadTest, WithoutTheComputerTheMoveIsRecordedAndTheClockSwitchesButNothingSearches) {
  cc::gameFlowOptions.computerPlaysBlack = 0;
  EXPECT_EQ(submitUserMove(road, mv("h2e2")), MoveOutcome::Played);
  // The same road as with the computer, up to the clock; clearing the output, the autosave and the
  // search belong only to a move the computer answers.
  EXPECT_EQ(road.calls, (Calls{"check", "play", "repaint", "sound move", "move windows", "opening", "clock 1"}));
}

// A position of its own, as the game's first.
void setGamePosition(std::initializer_list<std::pair<cc::PieceIndex, const char*>> pieces) {
  // The pieces come first, since gameBoard is refreshed from the position just set. Zero length
  // and ply then make the next move the game's first, stored in gameRecord[0].
  cc::test::setPosition(pieces, cc::Red);
  cc::refreshGameBoard();
  cc::gameLength = cc::gamePly = 0;
}

TEST_F(MoveRoadTest, ACheckingMoveSoundsTheCheck) {
  cc::gameFlowOptions.computerPlaysBlack = 0;
  // From a9 the chariot looks along rank 9 through b9, c9 and d9, all empty, to the king on e9.
  // The red king stands on d0, so the kings do not face each other.
  setGamePosition({{1, "d0"}, {17, "e9"}, {8, "a0"}});
  ASSERT_EQ(submitUserMove(road, mv("a0a9")), MoveOutcome::Played);
  // Index 3 follows "check", "play" and "repaint": the check sound takes the place of "sound
  // move".
  EXPECT_EQ(road.calls[3], "sound check");
}

// These moves fail the first check, so "play" is never reached. The third, e0e2, moves the king
// two squares.
TEST_F(MoveRoadTest, RefusedMovesChangeNothingAndSoundIllegal) {
  // A cannon cannot pass a piece to an empty square; black's horse cannot move on red's turn.
  for (const char* m : {"h2h8", "h9g7", "e0e2"}) {
    road.calls.clear();
    EXPECT_EQ(submitUserMove(road, mv(m)), MoveOutcome::Illegal) << m;
    EXPECT_EQ(road.calls, (Calls{"check", "repaint", "sound illegal"})) << m;
    EXPECT_EQ(cc::gamePly, 0);
  }
}

TEST_F(MoveRoadTest, AMoveThatExposesTheKingIsRefusedAfterTheCheck) {
  cc::gameFlowOptions.computerPlaysBlack = 0;
  // The only piece between the kings steps aside.
  setGamePosition({{1, "e0"}, {17, "e9"}, {8, "e5"}, {24, "a9"}});
  // The chariot may go along rank 5, so the move passes the first check and is played. Only then
  // do the kings on e0 and e9 face each other, and the move is taken back: "play" is in the list,
  // yet the ply ends at 0.
  EXPECT_EQ(submitUserMove(road, mv("e5a5")), MoveOutcome::Illegal);
  EXPECT_EQ(road.calls, (Calls{"check", "play", "repaint", "sound illegal"}));
  EXPECT_EQ(cc::gamePly, 0);
}

TEST_F(MoveRoadTest, PlayingTheStoredNextMoveKeepsTheRestOfTheGameAndAnotherCutsIt) {
  cc::gameFlowOptions.computerPlaysBlack = 0;
  for (const char* m : {"h2e2", "h9g7", "h0g2"}) ASSERT_EQ(submitUserMove(road, mv(m)), MoveOutcome::Played);
  // Taking back moves only the ply: it goes to 0 while the three moves stay stored.
  cc::takeBackAll();
  ASSERT_EQ(cc::gameLength, 3);
  ASSERT_EQ(submitUserMove(road, mv("h2e2")), MoveOutcome::Played);
  EXPECT_EQ(cc::gameLength, 3);
  // The stored second move is h9g7, so b9c7 departs from the game: it becomes move 2 and the old
  // third move, h0g2, is cut, taking the length from 3 to 2.
  ASSERT_EQ(submitUserMove(road, mv("b9c7")), MoveOutcome::Played);
  EXPECT_EQ(cc::gamePly, 2);
  EXPECT_EQ(cc::gameLength, 2);
}

TEST_F(MoveRoadTest, WhilePonderingThePredictedMoveIsAHitAndAnyOtherStopsTheSearch) {
  cc::searchControl.programState = cc::StatePonder;
  cc::ponderMove = mv("h2e2");
  EXPECT_EQ(submitUserMove(road, mv("h2e2")), MoveOutcome::HandedToSearch);
  // On a hit the road neither plays the move nor switches the clock; the search goes on, so no
  // stop is asked for.
  EXPECT_EQ(road.calls, (Calls{"check", "ponder hit", "repaint", "opening"}));
  EXPECT_EQ(cc::searchControl.stopReason, cc::StopNone);
  EXPECT_EQ(cc::gamePly, 0);  // the search plays it

  road.calls.clear();
  // Set again because a hit may leave the pondering state. The predicted move is still h2e2, so
  // b2e2 is a miss.
  cc::searchControl.programState = cc::StatePonder;
  EXPECT_EQ(submitUserMove(road, mv("b2e2")), MoveOutcome::HandedToSearch);
  EXPECT_EQ(cc::searchControl.stopReason, cc::StopUserMove);
  EXPECT_EQ(cc::searchControl.abortFlag, 1u);
  // The move waits here for the search to pick up once it has stopped, which is why submitUserMove
  // answers HandedToSearch and not Played.
  EXPECT_EQ(cc::userMove, mv("b2e2"));
  EXPECT_EQ(road.calls, (Calls{"check", "clock 1", "repaint"}));
}

TEST_F(MoveRoadTest, DuringPermanentAnalysisTheMoveStopsItWithItsOwnReason) {
  cc::searchControl.programState = cc::StatePermanentAnalysis;
  EXPECT_EQ(submitUserMove(road, mv("b2e2")), MoveOutcome::HandedToSearch);
  // The move is left in userMove as after a ponder miss, but the reason is StopPlayNow where
  // pondering gives StopUserMove.
  EXPECT_EQ(cc::searchControl.stopReason, cc::StopPlayNow);
  EXPECT_EQ(cc::userMove, mv("b2e2"));
}

TEST_F(MoveRoadTest, ASearchIsNeverHandedAMoveTheBoardRefuses) {
  // Legality is tested before any stop is asked for, so a bad drop costs the running search
  // nothing. Reason and flag are cleared on each pass so that one state cannot colour the next.
  for (const cc::ProgramState state : {cc::StatePonder, cc::StatePermanentAnalysis}) {
    cc::searchControl.programState = state;
    cc::searchControl.stopReason = cc::StopNone;
    cc::searchControl.abortFlag = 0;
    road.calls.clear();
    EXPECT_EQ(submitUserMove(road, mv("h2h8")), MoveOutcome::Illegal) << state;
    EXPECT_EQ(cc::searchControl.stopReason, cc::StopNone) << state;
    EXPECT_EQ(cc::userMove, 0u) << state;
  }
}

TEST_F(MoveRoadTest, AStopAlreadyAskedForIsNeverOverwrittenByADroppedPiece) {
  cc::searchControl.programState = cc::StatePonder;
  cc::ponderMove = mv("h2e2");
  // A new game has been asked for but the search has not yet ended. Replacing the reason with
  // StopUserMove would lose that request, so both the other move and the predicted one are ignored
  // and userMove stays 0.
  cc::searchControl.stopReason = cc::StopNewGame;
  cc::searchControl.abortFlag = 1;
  EXPECT_EQ(submitUserMove(road, mv("b2e2")), MoveOutcome::Ignored);
  EXPECT_EQ(submitUserMove(road, mv("h2e2")), MoveOutcome::Ignored);  // no hit either
  EXPECT_EQ(cc::searchControl.stopReason, cc::StopNewGame);
  EXPECT_EQ(cc::userMove, 0u);
  EXPECT_EQ(cc::searchControl.programState, cc::StatePonder);
}

TEST_F(MoveRoadTest, WhileTheComputerThinksOrTheHintRunsNoMoveIsTaken) {
  for (const cc::ProgramState state : {cc::StateComputerMove, cc::StateGameAnalysis, cc::StateHint}) {
    cc::searchControl.programState = state;
    // Ignored, not Illegal: h2e2 is a good move, but in these states it is neither played nor
    // handed over, and the search gets no stop.
    EXPECT_EQ(submitUserMove(road, mv("h2e2")), MoveOutcome::Ignored) << state;
    EXPECT_EQ(cc::searchControl.stopReason, cc::StopNone);
    EXPECT_EQ(cc::gamePly, 0);
  }
}

}  // namespace
}  // namespace zm
