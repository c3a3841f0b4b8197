// Every black-king palace evaluator, on random positions with the black king
// on its square, leaves the position, keys, counters, the record base and the
// game record exactly as it found them, and only ever adds to red's threat.
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "cc_engine/evaluation/palace/black_king_evaluators.h"
#include "cc_engine/evaluation/palace/palace_table.h"
#include "cc_engine/evaluation/palace_attack_hook.h"
#include "cc_engine/position/tables/route_tables.h"
#include "cc_engine/position/board.h"
#include "tests/support/evaluation_tables_guard.h"
#include "tests/support/position_snapshot.h"
#include "tests/support/positions.h"
#include "tests/support/random_positions.h"

namespace cc {
namespace {

TEST(BlackKingPalaceProperties, EvaluatorsLeaveThePositionAsTheyFoundIt) {
  const test::EvaluationTablesGuard tables;
  fillKingSquareEvaluators();
  std::mt19937 rng(2110);
  std::uniform_int_distribution<int> pawns(0, 3), horses(0, 2), flag(0, 1);
  constexpr int kPerSquare = 25;
  std::array<int, kKingSquareSlots> done{};
  int failures = 0, tries = 0;
  auto allDone = [&] {
    for (Square s = 0; s < kKingSquareSlots; ++s)
      if (isPlayingSquare(s) && blackPalace[s] && done[s] < kPerSquare) return false;
    return true;
  };
  while (!allDone() && failures < 5 && ++tries < 200000) {
    test::RandomPositionOptions o;
    o.toMove = flag(rng) ? Black : Red;
    o.keepProbability = std::uniform_real_distribution<double>(0.4, 0.95)(rng);
    o.crowding = o.toMove == Red ? test::Crowding::AroundEnemyKing : test::Crowding::AroundOwnKing;
    const test::Placement placement = test::randomPlacement(rng, o);
    Square king = 0;
    for (const auto& [p, s] : placement)
      if (p == piece::BlackKing) king = s;
    if (done[king] >= kPerSquare) continue;
    ++done[king];
    test::setPositionKeepingTables(placement, o.toMove);

    ScoreRecord r{};
    r.redPawnsInZone = static_cast<std::uint8_t>(pawns(rng));
    r.redKnightsOnPost = static_cast<std::uint8_t>(horses(rng));
    r.redThreat = static_cast<std::uint8_t>(flag(rng));
    const ScoreRecord start = r;
    const test::PositionSnapshot before = test::snapshotPositionAndRecords();
    ASSERT_TRUE(evalAttackOnBlackKing(r)) << "no evaluator for the king on " << king;
    const test::PositionSnapshot after = test::snapshotPositionAndRecords();
    if (!(before == after)) {
      ++failures;
      ADD_FAILURE() << "king on " << test::moveText(makeMoveValue(king, king)).substr(0, 2) << ": "
                    << test::describeDifference(before, after);
    }
    // Black's threat fields and the counts are read, never written.
    EXPECT_EQ(r.blackThreat, start.blackThreat);
    EXPECT_EQ(r.blackThreatMove, start.blackThreatMove);
    EXPECT_EQ(r.redPawnsInZone, start.redPawnsInZone);
    EXPECT_EQ(r.redKnightsOnPost, start.redKnightsOnPost);
    EXPECT_GE(r.redThreat, start.redThreat);
    // Only the back-rank evaluators have a term for black.
    if (rankOf(king) != 9) {
      EXPECT_EQ(r.blackSum, start.blackSum);
    }
    if (r.redThreat == 0) {
      EXPECT_EQ(r.redThreatMove, 0u);
    }
  }
  EXPECT_TRUE(allDone()) << "random positions did not reach every palace square";
}

}  // namespace
}  // namespace cc
