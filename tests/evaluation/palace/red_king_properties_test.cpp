// Properties of the evaluators of black's attack on the red king over random
// positions, with the red king on each palace square and black's pieces
// crowded around it: every evaluator leaves the position, its keys and
// counters, the record base and the game record exactly as it found them,
// and touches only black's side of the score record (and red's sum).
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>

#include "cc_engine/evaluation/palace/palace_table.h"
#include "cc_engine/position/tables/pattern_tables.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "tests/support/evaluation_tables_guard.h"
#include "tests/support/position_snapshot.h"
#include "tests/support/positions.h"
#include "tests/support/random_positions.h"

namespace cc {
namespace {

int palaceIndex(Square king) { return 3 * (fileOf(king) - 3) + rankOf(king); }

TEST(RedKingAttackProperties, EveryEvaluatorLeavesThePositionAsItFoundIt) {
  const test::EvaluationTablesGuard tables;
  fillKingSquareEvaluators();
  std::mt19937 rng(120507);
  std::array<int, 9> evaluated{}, threats{};
  for (int i = 0; i < 630; ++i) {
    test::RandomPositionOptions options;
    options.toMove = i % 2 ? Black : Red;
    options.keepProbability = 0.5 + 0.4 * (i % 5) / 4;
    // Black's pieces gather around the red king whichever side is to move.
    options.crowding = options.toMove == Black ? test::Crowding::AroundEnemyKing : test::Crowding::AroundOwnKing;
    test::setRandomPosition(rng, options);
    gamePly = (i * 89) % kGamePlies;
    searchPly = (i * 7) % kSearchPlies;
    plyRecordBase = gameRecord + gamePly;
    std::memset(gameRecord, 0x5C, sizeof gameRecord);

    const Square king = posPiece[piece::RedKing];
    // Through the table, as the static evaluations call them.
    const KingSquareEvaluator eval = kingSquareEvaluatorFor<Red>(king);
    ASSERT_NE(eval, nullptr) << "no evaluator for the red king on " << king;

    ScoreRecord r{};
    for (PieceIndex p = piece::BlackPawn1; p <= piece::BlackPawn5; ++p)
      if (posPiece[p] != 0 && blackPawnZone[posPiece[p]] != 0) ++r.blackPawnsInZone;
    for (PieceIndex h : {piece::BlackHorse1, piece::BlackHorse2})
      if (posPiece[h] != 0 && blackKnightPost[posPiece[h]] != 0) ++r.blackKnightsOnPost;
    r.blackThreat = static_cast<std::uint8_t>(i % 7 == 3);
    r.redThreat = static_cast<std::uint8_t>(i % 3);
    r.redThreatMove = 0x12345678;
    r.total = 77;
    r.redSum = 55;
    const ScoreRecord in = r;

    const test::PositionSnapshot before = test::snapshotPositionAndRecords();
    eval(r);
    const test::PositionSnapshot after = test::snapshotPositionAndRecords();
    ASSERT_TRUE(before == after) << "position " << i << ", king " << king << ": "
                                 << test::describeDifference(before, after);

    EXPECT_GE(r.blackThreat, in.blackThreat) << i;
    EXPECT_LE(r.blackThreat, 1) << i;
    if (r.blackThreat == 0) {
      EXPECT_EQ(r.blackThreatMove, 0u) << i;
    }
    EXPECT_EQ(r.redThreat, in.redThreat) << i;
    EXPECT_EQ(r.redThreatMove, in.redThreatMove) << i;
    EXPECT_EQ(r.total, in.total) << i;
    EXPECT_EQ(r.blackPawnsInZone, in.blackPawnsInZone) << i;
    EXPECT_EQ(r.blackKnightsOnPost, in.blackKnightsOnPost) << i;
    // Only the back-rank evaluators have a term for red.
    if (rankOf(king) != 0) {
      EXPECT_EQ(r.redSum, in.redSum) << i;
    }

    ++evaluated[palaceIndex(king)];
    threats[palaceIndex(king)] += r.blackThreat > in.blackThreat;
  }
  // Every king square had its share, and the probes found threats on each.
  for (int k = 0; k < 9; ++k) {
    EXPECT_GE(evaluated[k], 40) << "palace square " << k;
    EXPECT_GE(threats[k], 1) << "palace square " << k;
  }
  test::setStartPosition();
}

}  // namespace
}  // namespace cc
