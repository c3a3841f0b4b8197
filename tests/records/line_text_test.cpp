/*
 * Checks the text pvToText makes of a line of moves in each notation, comparing whole strings with
 * their spaces. The notation, program state, ponder move and game record are globals, so a test
 * sets what it needs and the fixture or the test itself puts it back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cc_engine/position/game_record.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/position/make_move.h"
#include "cc_engine/records/notation/current_notation.h"
#include "cc_engine/records/notation/line_text.h"
#include "cc_engine/records/notation/move_notation.h"
#include "cc_engine/search/engine_state.h"
#include "tests/support/position_snapshot.h"
#include "tests/support/positions.h"

namespace cc {
namespace {

using test::mv;

// `before` goes into the buffer first because pvToText appends to it when `clear` is 0 and drops
// it when `clear` is 1.
std::string line(std::vector<Move> moves, const char* before = "", int clear = 1) {
  char out[200];
  std::snprintf(out, sizeof out, "%s", before);
  pvToText(static_cast<int>(moves.size()), moves.data(), out, clear);
  return out;
}

class LineText : public ::testing::Test {
 protected:
  void SetUp() override { test::setStartPosition(); }
  // gamePly and the record texts are not reset here, so a test that changes them must restore
  // them.
  void TearDown() override {
    notationType = NotationCoord0;
    searchControl.programState = StateIdle;
    ponderMove = 0;
  }
};

TEST_F(LineText, EachNotationNamesTheMovesOfTheGamePosition) {
  const std::vector<Move> moves = {mv("h2e2"), mv("h9g7"), mv("e2e6")};
  // The Chinese literals are split because a hex escape would swallow the digit after it.
  const struct {
    NotationType type;
    const char* text;
  } cases[] = {
      {NotationCoord0, "  h2-e2  h9-g7  e2xe6"},
      {NotationCoord1, "  h3-e3  h10-g8  e3xe7"},
      {NotationWxf, " C2.5  h8+7  C5+4 "},
      {NotationAxf, " C2=5  h8+7  C5+4 "},
      {NotationChinese, " \xC5\xDA" "2.5  \xC2\xED" "8+7  \xC5\xDA" "5+4 "},
  };
  for (const auto& c : cases) {
    notationType = c.type;
    EXPECT_EQ(line(moves), c.text) << c.type;
  }
}

TEST_F(LineText, ZeroMovesAppendingAndTheWorkingPositionUntouched) {
  notationType = NotationWxf;
  EXPECT_EQ(line({0, mv("h2e2")}), " ???? C2.5 ");
  EXPECT_EQ(line({mv("h2e2")}, "[ 0.10 ]", 0), "[ 0.10 ] C2.5 ");
  EXPECT_EQ(line({mv("h2e2")}, "[ 0.10 ]", 1), " C2.5 ");

  // A search deep in its tree: the working position is not the game's, and
  // the texts still come from the game position; the search's stays as it was.
  ASSERT_EQ(makeMove(mv("b2e2"), 0), 1);
  const test::PositionSnapshot before = test::snapshotPosition();
  EXPECT_EQ(line({mv("h2e2"), mv("h9g7")}), " C2.5  h8+7 ");
  EXPECT_EQ(test::snapshotPosition(), before);
}

TEST_F(LineText, WhilePonderingTheLineStartsAfterThePonderMove) {
  notationType = NotationChinese;
  const std::vector<Move> moves = {mv("h9g7"), mv("e2e6"), mv("i9h9")};
  searchControl.programState = StatePonder;
  ponderMove = mv("h2e2");
  EXPECT_EQ(line(moves), " \xC2\xED" "8+7  \xC5\xDA" "5+4  \xB3\xB5" "9.8 ");

  // Not pondering, e2 is empty: that move shows the game's last move text.
  searchControl.programState = StateIdle;
  std::strcpy(gameRecord[0].text, "C2.5");
  gamePly = 1;
  notationType = NotationWxf;
  // The stored text has no leading space, hence the single space before "C2.5"; ponderMove is
  // still set but ignored when idle.
  EXPECT_EQ(line(moves), " h8+7 C2.5  r9.8 ");
  gamePly = 0;
  std::memset(gameRecord[0].text, 0, sizeof gameRecord[0].text);
}

}  // namespace
}  // namespace cc
