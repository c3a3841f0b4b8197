// A table-driven check of a palace evaluator on small hand-built positions:
// each case gives the pieces, the side to move, the record's counts and
// threat flag, and the sums, flag and threat move the evaluator must leave.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "cc_engine/evaluation/palace/palace_table.h"
#include "cc_engine/position/score_record.h"
#include "tests/support/position_snapshot.h"
#include "tests/support/positions.h"

namespace cc::test {

struct PalaceCase {
  const char* what;
  NamedPlacement pieces;
  Side toMove = Red;
  int pawnsInZone = 0, horsesOnPost = 0, threatBefore = 0;
  std::int32_t redSum = 0, blackSum = 0;
  int threatAfter = 0;
  const char* threatMove = nullptr;  // "d8e8"; null: no move stored
  // A landed threat term the evaluator calls first, whose own result on the
  // same position (a record with the same counts and flag) comes on top of
  // redSum; its flag counts too, and its threat move is expected when
  // `threatMove` is null.
  std::int32_t (*calledFirst)(ScoreRecord&) = nullptr;
};

inline void checkPalaceCase(KingSquareEvaluator evaluate, const PalaceCase& c) {
  SCOPED_TRACE(c.what);
  setPosition(placement(c.pieces), c.toMove);
  ScoreRecord r{};
  r.redPawnsInZone = static_cast<std::uint8_t>(c.pawnsInZone);
  r.redKnightsOnPost = static_cast<std::uint8_t>(c.horsesOnPost);
  r.redThreat = static_cast<std::uint8_t>(c.threatBefore);
  std::int32_t expected = c.redSum;
  Move expectedMove = c.threatMove ? mv(c.threatMove) : 0u;
  int expectedFlag = c.threatAfter;
  if (c.calledFirst != nullptr) {
    ScoreRecord alone = r;
    expected += c.calledFirst(alone);
    if (c.threatMove == nullptr) expectedMove = alone.redThreatMove;
    expectedFlag |= alone.redThreat;
  }
  const PositionSnapshot before = snapshotPositionAndRecords();
  evaluate(r);
  const PositionSnapshot after = snapshotPositionAndRecords();
  EXPECT_TRUE(before == after) << describeDifference(before, after);
  EXPECT_EQ(r.redSum, expected);
  EXPECT_EQ(r.blackSum, c.blackSum);
  EXPECT_EQ(r.redThreat, expectedFlag);
  EXPECT_EQ(r.redThreatMove, expectedMove)
      << moveText(r.redThreatMove);
  EXPECT_EQ(r.blackThreat, 0);
}

}  // namespace cc::test
