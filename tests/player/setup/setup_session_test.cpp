// Setup mode's life: the game set aside, given back on cancel, replaced by
// a new game from the composed position at the end.
#include "player/setup/setup_session.h"

#include <gtest/gtest.h>

#include <cstring>

#include "cc_engine/game/set_up.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/computed_keys.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/keys/position_key.h"
#include "cc_engine/records/game_info/current_opening.h"
#include "cc_engine/records/game_info/move_comments.h"
#include "cc_engine/records/game_walk/board_transforms.h"
#include "cc_engine/records/game_walk/game_walk.h"
#include "cc_engine/search/game_clock.h"
#include "tests/support/game_guard.h"
#include "tests/support/positions.h"
#include "tests/support/recording_host.h"

namespace zm {
namespace {

using cc::test::mv;
using cc::test::sq;

class SetupSessionTest : public ::testing::Test {
 protected:
  const cc::test::GameGuard engine;
  cc::test::RecordingHost host;
  SetupSession session;
  std::uint32_t moveSelection = 0;  // click and click

  // A game of three stored moves standing after the first.
  void SetUp() override {
    cc::test::setStartPosition();
    cc::gameStartSide = cc::Red;
    cc::initMoveComments();
    const char* moves[] = {"h2e2", "h9g7", "h0g2"};
    for (const char* m : moves) cc::gameRecord[cc::gameLength++].move = mv(m);
    while (cc::replayMove()) {
    }
    ASSERT_EQ(cc::gamePly, 3);
    ASSERT_EQ(cc::takeBackMove(), 1);
    ASSERT_EQ(cc::takeBackMove(), 1);
    cc::setMoveComment(1, "a fine start");
  }

  struct Game {
    std::int8_t board[cc::kSquareTableSize];
    std::int32_t ply, length;
    std::uint32_t side;
    cc::Move moves[3];
  };
  static Game game() {
    Game g{};
    std::memcpy(g.board, cc::gameBoard, sizeof g.board);
    g.ply = cc::gamePly;
    g.length = cc::gameLength;
    g.side = cc::gameSideToMove;
    for (int k = 0; k < 3; ++k) g.moves[k] = cc::gameRecord[k].move;
    return g;
  }
  static void expectSameGame(const Game& a, const Game& b) {
    EXPECT_EQ(std::memcmp(a.board, b.board, sizeof a.board), 0);
    EXPECT_EQ(a.ply, b.ply);
    EXPECT_EQ(a.length, b.length);
    EXPECT_EQ(a.side, b.side);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(a.moves[k], b.moves[k]) << k;
  }
};

TEST_F(SetupSessionTest, CancellingGivesBackTheGameItsMovesAndTheInputMode) {
  const Game before = game();
  cc::replayMove();
  cc::replayMove();
  const Game atTheEnd = game();
  cc::takeBackAll();
  cc::replayMove();
  session.begin(moveSelection);
  EXPECT_TRUE(session.active());
  EXPECT_EQ(moveSelection, 1u);  // drag and drop while composing
  // The composed position starts from the one shown; the game keeps its
  // moves and its ply until the setup ends.
  EXPECT_EQ(std::memcmp(cc::board, before.board, sizeof cc::board), 0);
  EXPECT_EQ(cc::gamePly, 1);
  EXPECT_EQ(cc::gameLength, 3);

  emptySetupBoard();
  cc::exchangeComposedColours();
  cc::mirrorComposedPosition();
  addSetupPiece({cc::Red, cc::ptype::Chariot});
  EXPECT_EQ(cc::gamePly, 1);
  EXPECT_EQ(cc::gameLength, 3);
  session.cancel(moveSelection);

  EXPECT_FALSE(session.active());
  EXPECT_EQ(moveSelection, 0u);
  expectSameGame(game(), before);
  ASSERT_NE(cc::moveComments[1].text, nullptr);
  EXPECT_STREQ(cc::moveComments[1].text, "a fine start");
  // The rest of the game replays as before.
  EXPECT_EQ(cc::replayMove(), 1);
  EXPECT_EQ(cc::replayMove(), 1);
  expectSameGame(game(), atTheEnd);
}

TEST_F(SetupSessionTest, ADialogClosedWithoutOkKeepsComposingWithTheOldInputMode) {
  session.begin(moveSelection);
  session.keepComposing(moveSelection);
  EXPECT_TRUE(session.active());
  EXPECT_EQ(moveSelection, 0u);
}

TEST_F(SetupSessionTest, EndingMakesTheComposedPositionANewGameWithTheChosenSideToMove) {
  session.begin(moveSelection);
  emptySetupBoard();
  dropSetupPiece(cc::piece::BlackKing, cc::posPiece[cc::piece::BlackKing], sq("d9"));
  addSetupPiece({cc::Red, cc::ptype::Chariot});  // i0
  cc::currentOpening = 3;
  cc::gameClock.timeMs[0] = 5000;

  EXPECT_EQ(session.finish(cc::Black, moveSelection), SetupVerdict::Playable);
  EXPECT_FALSE(session.active());
  EXPECT_EQ(moveSelection, 0u);
  EXPECT_EQ(cc::gameStartSide, 1u);
  EXPECT_EQ(cc::sideToMove, 1u);
  EXPECT_EQ(cc::gameSideToMove, 1u);
  EXPECT_EQ(cc::gamePly, 0);
  EXPECT_EQ(cc::gameLength, 0);
  EXPECT_EQ(cc::plyRecordBase, cc::gameRecord);
  EXPECT_EQ(cc::quietMoveCount, 0);
  EXPECT_EQ(cc::currentOpening, 0u);
  EXPECT_EQ(cc::moveComments[1].text, nullptr);
  EXPECT_EQ(cc::gameClock.timeMs[0], 0u);
  EXPECT_EQ(cc::gameBoard[sq("i0")], cc::piece::RedChariot1);
  const cc::PositionKey key = cc::positionKey;
  cc::computePositionKey();
  EXPECT_EQ(std::memcmp(&key, &cc::positionKey, sizeof key), 0);

  // The new game plays from there: black moves first.
  cc::gameRecord[0].move = mv("d9d8");
  cc::gameLength = 1;
  EXPECT_EQ(cc::replayMove(), 1);
  EXPECT_EQ(cc::gameSideToMove, 0u);
}

TEST_F(SetupSessionTest, AnUnplayablePositionStaysInSetupMode) {
  session.begin(moveSelection);
  emptySetupBoard();  // the two kings face each other on file e
  const Game composed = game();
  EXPECT_EQ(session.finish(cc::Red, moveSelection), SetupVerdict::WaitingSideInCheck);
  EXPECT_TRUE(session.active());
  expectSameGame(game(), composed);
  // Cancel still gives the game back.
  session.cancel(moveSelection);
  EXPECT_EQ(cc::gameLength, 3);
}

}  // namespace
}  // namespace zm
