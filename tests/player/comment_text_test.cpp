/*
 * Checks the move line, comment and mark given for the ply on display, all read from the engine's
 * global game state. Each test plays moves with play(), may step back or forward through the
 * record, and compares the texts for the ply reached. Marks and comments sit in cc::moveComments
 * by ply, with entry 0 standing for the position before the first move. That state outlives a
 * test, so the fixture resets it both before and after.
 */
#include "player/windows/comment_text.h"

#include <gtest/gtest.h>

#include "cc_engine/position/game_record.h"
#include "cc_engine/records/game_info/move_comments.h"
#include "cc_engine/records/game_walk/game_walk.h"
#include "cc_engine/records/notation/current_notation.h"
#include "cc_engine/records/notation/move_notation.h"
#include "cc_engine/records/text_games/read_move.h"
#include "cc_engine/search/engine_state.h"
#include "player/services/window_refresh.h"
#include "tests/support/positions.h"

namespace zm {
namespace {

using cc::test::mv;

class CommentText : public ::testing::Test {
 protected:
  void SetUp() override {
    cc::initMoveComments();
    cc::notationType = cc::NotationWxf;
    cc::gameStartSide = 0;
    cc::test::setStartPosition();
    cc::refreshGameBoard();
  }
  void TearDown() override {
    cc::initMoveComments();
    cc::notationType = cc::NotationCoord0;
    cc::gameStartSide = 0;
    cc::gamePly = cc::gameLength = 0;
    cc::searchControl.programState = cc::StateIdle;
    // Tests install handlers that hold references to their own local counters. Those locals are
    // gone by now, so a handler left in place would write to dead memory on the next refresh.
    for (int t = 0; t < kRefreshTargetCount; ++t) setRefreshHandler(static_cast<RefreshTarget>(t), nullptr);
  }
  static void play(std::initializer_list<const char*> moves) {
    // A failed ASSERT leaves only this helper; the calling test goes on.
    for (const char* m : moves) ASSERT_TRUE(cc::playReadMove(mv(m))) << m;
  }
};

TEST_F(CommentText, MoveLineNumbersRedAndBlackMovesAsTheMoveListDoes) {
  EXPECT_EQ(gameCommentMoveLine(), "*");
  play({"h2e2", "h9g7", "h0g2"});
  struct Case {
    int ply;
    const char* line;
  } cases[] = {{0, "*"}, {1, "  1.  C2.5"}, {2, "  1. ..  h8+7"}, {3, "  2.  H2+3"}};
  for (const Case& c : cases) {
    // Rewinds to the start, where takeBackMove() gives 0, then replays c.ply moves; this relies on
    // moves taken back staying in the record.
    while (cc::takeBackMove() != 0) {
    }
    for (int i = 0; i < c.ply; ++i) ASSERT_EQ(cc::replayMove(), 1);
    EXPECT_EQ(gameCommentMoveLine(), c.line) << c.ply;
  }
  // The line follows the notation.
  cc::notationType = cc::NotationCoord1;
  EXPECT_EQ(gameCommentMoveLine(), "  2.  h1-g3");
}

// The plies count in pairs from the first, whoever made it: black's first
// move and red's reply are both move 1, black's next is move 2.
TEST_F(CommentText, AGameBlackBeganNumbersItsPliesInPairsFromTheFirst) {
  cc::test::setPosition({{1, "e0"}, {17, "d9"}, {8, "a0"}, {24, "i9"}}, cc::Black);
  cc::gameStartSide = 1;
  cc::refreshGameBoard();
  play({"i9i8", "a0a1", "i8h8"});
  // The dots follow the side, not the place in the pair: ply 3 opens move 2 yet has them because
  // black made it, while red's ply 2 has none.
  EXPECT_EQ(gameCommentMoveLine(), "  2. ..  r9.8");
  cc::takeBackMove();
  EXPECT_EQ(gameCommentMoveLine(), "  1.  R9+1");
  cc::takeBackMove();
  EXPECT_EQ(gameCommentMoveLine(), "  1. ..  r9+1");
}

TEST_F(CommentText, MarksFollowTheMoveLineAndOnlyAMovedGameTakesOne) {
  EXPECT_FALSE(markCommandEnabled());
  setShownPlyMark(cc::MarkGood);  // at the start: nothing to mark
  EXPECT_EQ(cc::moveComments[0].mark, cc::MarkNone);

  play({"h2e2"});
  EXPECT_TRUE(markCommandEnabled());
  int graphRefreshes = 0;
  setRefreshHandler(RefreshTarget::EvaluationGraph, [&graphRefreshes] { ++graphRefreshes; });
  const char* lines[] = {"  1.  C2.5", "  1.  C2.5 ??", "  1.  C2.5 ?", "  1.  C2.5 =", "  1.  C2.5 !",
                         "  1.  C2.5 !!"};
  // Counting down ends on 0, which takes the mark off again and still counts as one of the six
  // graph refreshes.
  for (int mark = 5; mark >= 0; --mark) {
    setShownPlyMark(mark);
    EXPECT_EQ(cc::moveComments[1].mark, mark);
    EXPECT_EQ(gameCommentMoveLine(), lines[mark]);
  }
  EXPECT_EQ(graphRefreshes, 6);
  setShownPlyMark(9);  // no such mark
  EXPECT_EQ(cc::moveComments[1].mark, cc::MarkNone);
}

TEST_F(CommentText, WhileTheEnginePondersTheLineTheMarkAndTheCommentAreThoseOfTheMoveShown) {
  play({"h2e2", "h9g7"});
  cc::gameLength = cc::gamePly;
  // The move the engine ponders on is recorded on top of the game, unseen.
  ASSERT_EQ(cc::recordGameMove(mv("h0g2")), 1);
  cc::searchControl.programState = cc::StatePonder;
  cc::setMoveComment(2, "shown");
  // Three plies are recorded, but the shown one is ply 2, so the line names black's reply and not
  // h0g2.
  EXPECT_EQ(gameCommentMoveLine(), "  1. ..  h8+7");
  EXPECT_EQ(shownPlyComment(), "shown");
  EXPECT_TRUE(markCommandEnabled());
  setShownPlyMark(cc::MarkGood);
  EXPECT_EQ(cc::moveComments[2].mark, cc::MarkGood);
  EXPECT_EQ(cc::moveComments[3].mark, cc::MarkNone);
  EXPECT_EQ(gameCommentMoveLine(), "  1. ..  h8+7 !");
}

TEST_F(CommentText, ResetClearsEveryCommentAndMarkAndRefreshesTheStatusWindow) {
  play({"h2e2", "h9g7"});
  cc::setMoveComment(0, "the whole game");
  cc::setMoveComment(1, "first");
  cc::moveComments[2].mark = cc::MarkBlunder;
  cc::moveComments[700].mark = cc::MarkGood;  // marked without a text
  // Ply 2 has a mark but no text, and a missing text reads as an empty string.
  EXPECT_EQ(shownPlyComment(), "");
  cc::takeBackMove();
  EXPECT_EQ(shownPlyComment(), "first");

  int statusRefreshes = 0;
  setRefreshHandler(RefreshTarget::GameStatus, [&statusRefreshes] { ++statusRefreshes; });
  resetAllComments();
  for (int ply : {0, 1, 2, 700}) {
    EXPECT_EQ(cc::moveComments[ply].text, nullptr) << ply;
    EXPECT_EQ(cc::moveComments[ply].mark, cc::MarkNone) << ply;
  }
  EXPECT_EQ(shownPlyComment(), "");
  EXPECT_EQ(statusRefreshes, 1);
}

}  // namespace
}  // namespace zm
