#include <gtest/gtest.h>

#include "cc_engine/evaluation/capture_sequence_threats.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "tests/support/position_snapshot.h"
#include "tests/support/positions.h"

namespace cc {
namespace {

using test::setPosition;
using test::sq;

constexpr PieceIndex RK = 1, RR1 = 8, RR2 = 9, RP1 = 12, BK = 17, BH1 = 22, BH2 = 23, BP1 = 28;

struct Outcome {
  std::int32_t score;
  int flag;
};

Outcome run(std::int32_t (*term)(Square, Side, ScoreRecord&), const char* square, Side side) {
  ScoreRecord r{};
  const test::PositionSnapshot before = test::snapshotPositionAndRecords();
  const std::int32_t score = term(sq(square), side, r);
  EXPECT_TRUE(before == test::snapshotPositionAndRecords()) << square;
  EXPECT_EQ(r.redThreatMove | r.blackThreatMove, 0u);  // no threat move, ever
  EXPECT_EQ(r.redSum | r.blackSum, 0);
  return {score, side == Red ? r.redThreat : r.blackThreat};
}

TEST(CaptureSequenceThreats, AWonSequenceSetsTheFlagWhoeverIsToMove) {
  // Doubled chariots against a pawn held by one horse: the rear chariot's
  // capture stands.
  setPosition({{RK, "d0"}, {BK, "f9"}, {RR1, "c2"}, {RR2, "c1"}, {BP1, "c6"}, {BH1, "b8"}}, Black);
  Outcome o = run(evalCaptureSequenceThreat, "c6", Red);
  EXPECT_EQ(o.score, 350);
  EXPECT_EQ(o.flag, 1);
  o = run(evalChariotCaptureSequenceThreat, "c6", Red);
  EXPECT_EQ(o.score, 350);
  EXPECT_EQ(o.flag, 1);
  sideToMove = Red;
  o = run(evalCaptureSequenceThreat, "c6", Red);
  EXPECT_EQ(o.score, 3500);
  EXPECT_EQ(o.flag, 1);
}

TEST(CaptureSequenceThreats, ALostSequenceScoresTheCapturesTried) {
  // Two chariots from two lines against two horses: four captures tried.
  setPosition({{RK, "d0"}, {BK, "f9"}, {RR1, "c2"}, {RR2, "a6"}, {BP1, "c6"}, {BH1, "b8"}, {BH2, "d8"}},
              Red);
  Outcome o = run(evalCaptureSequenceThreat, "c6", Red);
  EXPECT_EQ(o.score, 100 * 4 / 5);
  EXPECT_EQ(o.flag, 0);
  o = run(evalChariotCaptureSequenceThreat, "c6", Red);
  EXPECT_EQ(o.score, 100 * 4 / 2);
  EXPECT_EQ(o.flag, 0);
  // A pawn in front of a chariot: the pawn's capture opens the file, two
  // captures tried; the chariot form cannot start at all.
  setPosition({{RK, "d0"}, {BK, "f9"}, {RR1, "c2"}, {RP1, "c5"}, {BP1, "c6"}, {BH1, "b8"}, {BH2, "d8"}},
              Red);
  EXPECT_EQ(run(evalCaptureSequenceThreat, "c6", Red).score, 40);
  EXPECT_EQ(run(evalChariotCaptureSequenceThreat, "c6", Red).score, 0);
}

TEST(CaptureSequenceThreats, NothingToDoWhenFlaggedOrTheSquareIsOwn) {
  setPosition({{RK, "d0"}, {BK, "f9"}, {RR1, "c2"}, {RR2, "c1"}, {BP1, "c6"}, {BH1, "b8"}}, Red);
  ScoreRecord r{};
  r.redThreat = 1;
  EXPECT_EQ(evalCaptureSequenceThreat(sq("c6"), Red, r), 0);
  EXPECT_EQ(evalChariotCaptureSequenceThreat(sq("c6"), Red, r), 0);
  EXPECT_EQ(run(evalCaptureSequenceThreat, "c2", Red).score, 0);
  // Black's flag is black's own: red's does not stop it.
  EXPECT_EQ(evalCaptureSequenceThreat(sq("c2"), Black, r), 0);
  EXPECT_EQ(r.blackThreat, 0);
}

TEST(CaptureSequenceThreats, TheRecordBaseIsPutBack) {
  setPosition({{RK, "d0"}, {BK, "f9"}, {RR1, "c2"}, {RR2, "c1"}, {BP1, "c6"}, {BH1, "b8"}}, Red);
  gamePly = 7;
  searchPly = 5;
  plyRecordBase = gameRecord + gamePly;
  EXPECT_EQ(run(evalCaptureSequenceThreat, "c6", Red).score, 3500);
  EXPECT_EQ(plyRecordBase, gameRecord + 7);
  EXPECT_EQ(searchPly, 5);
  test::setStartPosition();
}

}  // namespace
}  // namespace cc
