#include <gtest/gtest.h>

#include <string>

#include "cc_engine/position/game_record.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/position/make_move.h"
#include "cc_engine/records/notation/current_notation.h"
#include "cc_engine/records/notation/line_text.h"
#include "cc_engine/records/notation/move_notation.h"
#include "tests/support/position_snapshot.h"
#include "tests/support/positions.h"

namespace cc {
namespace {

using test::mv;

std::string text(Move m, int afterPonderMove) {
  char out[32];
  gameMoveText(m, afterPonderMove, out);
  return out;
}

class GameMoveText : public ::testing::Test {
 protected:
  void SetUp() override {
    test::setStartPosition();
    refreshGameBoard();
  }
  void TearDown() override {
    notationType = NotationCoord0;
    ponderMove = 0;
  }
};

TEST_F(GameMoveText, OneMoveOfTheGamePositionWithoutTheLineBlanks) {
  const struct {
    NotationType type;
    const char* move;
    const char* text;
  } cases[] = {
      {NotationCoord0, "h2h9", " h2-h9"},  // a capture reads as any move
      {NotationCoord1, "h2e2", " h3-e3"},
      {NotationWxf, "h2e2", " C2.5"},
      {NotationAxf, "h2e2", " C2.5"},  // along a rank with "." in every notation
      {NotationChineseEq, "h2e2", " \xC5\xDA" "2.5"},
      {NotationChinese, "h0g2", " \xC2\xED" "2+3"},
  };
  // A search deep in its tree changes nothing of the texts, and they change
  // nothing of it.
  ASSERT_EQ(makeMove(mv("b2e2"), 0), 1);
  const test::PositionSnapshot before = test::snapshotPosition();
  for (const auto& c : cases) {
    notationType = c.type;
    EXPECT_EQ(text(mv(c.move), 0), c.text) << c.type << " " << c.move;
  }
  EXPECT_EQ(text(0, 0), " ????");
  EXPECT_EQ(test::snapshotPosition(), before);
}

TEST_F(GameMoveText, AfterThePonderMoveOnlyWhenAsked) {
  notationType = NotationWxf;
  ponderMove = mv("h2e2");
  // The cannon now on e2 moves on: named from its new file.
  EXPECT_EQ(text(mv("e2e6"), 1), " C5+4");
  // The ponder move itself is read on the game position.
  EXPECT_EQ(text(ponderMove, 0), " C2.5");
}

}  // namespace
}  // namespace cc
