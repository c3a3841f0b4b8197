#include <gtest/gtest.h>

#include <vector>

#include "cc_engine/position/move_selection.h"
#include "tests/support/positions.h"

namespace cc {
namespace {

using test::mv;

std::vector<std::int32_t> scores(const MoveEntry* list, int n) {
  std::vector<std::int32_t> out;
  for (int i = 0; i < n; ++i) out.push_back(list[i].score);
  return out;
}

TEST(SelectBest, GreatestScoreToTheStartEarliestOfEquals) {
  MoveEntry list[] = {{1, 5}, {2, -3}, {3, 9}, {4, 9}, {5, 0}};
  selectBest(list, 1, 5);
  EXPECT_EQ(list[1].move, 3u);  // the first of the two nines
  EXPECT_EQ(list[2].move, 2u);  // swapped, not shifted
  EXPECT_EQ(list[0].move, 1u);  // before start: untouched
  selectBest(list, 3, 4);       // one entry: nothing to do
  EXPECT_EQ(scores(list, 5), (std::vector<std::int32_t>{5, 9, -3, 9, 0}));
  MoveEntry signedScores[] = {{1, -1}, {2, static_cast<std::int32_t>(0x80000000u)}, {3, 7}};
  selectBest(signedScores, 0, 3);  // scores compare as signed values
  EXPECT_EQ(signedScores[0].move, 3u);
}

TEST(PickBestCapture, TiesGoToTheCheaperMoverThenToTheEarliest) {
  test::setStartPosition();
  MovePicker& mp = movePicker[0];
  // Movers by from-square: b2 cannon (600), b0 horse (550), a0 chariot
  // (1280), a3 pawn (100).
  mp.moves[0] = {mv("a0a1"), 0};
  mp.moves[1] = {mv("b2b3"), 50};
  mp.moves[2] = {mv("b0c2"), 50};
  mp.moves[3] = {mv("a3a4"), 20};
  mp.moves[4] = {mv("a0a2"), 50};
  mp.moveCount = 5;
  mp.cursor = 1;
  pickBestCapture(mp);
  EXPECT_EQ(mp.moves[1].move, mv("b0c2"));  // the horse beats the cannon and the chariot
  EXPECT_EQ(mp.moves[2].move, mv("b2b3"));
  EXPECT_EQ(mp.moves[0].move, mv("a0a1"));
  mp.cursor = 4;
  pickBestCapture(mp);  // a single entry left
  EXPECT_EQ(mp.moves[4].move, mv("a0a2"));
  EXPECT_EQ(mp.cursor, 4);
}

}  // namespace
}  // namespace cc
