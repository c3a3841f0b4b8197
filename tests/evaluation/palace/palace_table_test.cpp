// The evaluator table: one slot per palace square, and a lookup that never
// calls an empty slot, the other king's evaluator, or reads outside the table.
#include <gtest/gtest.h>

#include "cc_engine/evaluation/palace/palace_table.h"
#include "cc_engine/evaluation/palace_attack_hook.h"
#include "cc_engine/position/board.h"
#include "tests/support/evaluation_tables_guard.h"
#include "tests/support/positions.h"

namespace cc {
namespace {

using test::placeNamed;
using test::setPosition;
using test::sq;

int calls = 0;
Square calledFor = 0;
void recordingEvaluator(ScoreRecord& r) {
  ++calls;
  calledFor = posPiece[piece::BlackKing];
  r.redSum += 1;
}

// Each test starts from the real table; whatever it installs, the table and
// the evaluations' hook come back as they were before it.
class PalaceTable : public ::testing::Test {
 protected:
  void SetUp() override {
    fillKingSquareEvaluators();
    calls = 0;
  }
  const test::EvaluationTablesGuard tables_;
};

TEST_F(PalaceTable, TheEvaluationsHookCallsTheGuardedLookup) {
  for (Square s = 0; s < kKingSquareSlots; ++s) kingSquareEvaluators[s] = recordingEvaluator;
  placeNamed({{piece::RedKing, "d0"}, {piece::BlackKing, "e9"}});
  ScoreRecord r{};
  evalPalaceAttack(Black, r);
  EXPECT_EQ(calls, 1);
  placeNamed({{piece::RedKing, "d0"}, {piece::BlackKing, "e1"}});
  evalPalaceAttack(Black, r);
  EXPECT_EQ(calls, 1);
}

TEST_F(PalaceTable, OnlyPalaceSquaresHaveSlots) {
  for (Square s = 0; s < kKingSquareSlots; ++s)
    if (!isPlayingSquare(s) || !palaceSquares[s]) {
      EXPECT_EQ(kingSquareEvaluators[s], nullptr) << s;
    }
}

TEST_F(PalaceTable, EveryPalaceSquareHasItsEvaluator) {
  for (Square s = 0; s < kKingSquareSlots; ++s) {
    if (isPlayingSquare(s) && palaceSquares[s]) {
      EXPECT_NE(kingSquareEvaluators[s], nullptr) << s;
    }
  }
}

TEST_F(PalaceTable, LookupAnswersOnlyForTheKingsOwnPalace) {
  for (Square s = 0; s < kKingSquareSlots; ++s) kingSquareEvaluators[s] = recordingEvaluator;
  // Far outside the table, negative, off-board and in the other palace.
  for (Square s = -300; s < 600; ++s) {
    const bool black = isPlayingSquare(s) && blackPalace[s];
    const bool red = isPlayingSquare(s) && redPalace[s];
    EXPECT_EQ(kingSquareEvaluatorFor<Black>(s) != nullptr, black) << s;
    EXPECT_EQ(kingSquareEvaluatorFor<Red>(s) != nullptr, red) << s;
  }
}

TEST_F(PalaceTable, AKingOutsideItsPalaceCallsNothing) {
  for (Square s = 0; s < kKingSquareSlots; ++s) kingSquareEvaluators[s] = recordingEvaluator;
  struct Case {
    const char* blackKing;
    bool called;
  };
  // e1 is red's palace, a9 and i0 lie beyond every slot or outside both
  // palaces, e6 just in front of black's palace.
  const Case cases[] = {{"e9", true}, {"f7", true}, {"e1", false}, {"e6", false}, {"a9", false}, {"i0", false}};
  for (const Case& c : cases) {
    calls = 0;
    placeNamed({{piece::RedKing, "d0"}, {piece::BlackKing, c.blackKing}});
    ScoreRecord r{};
    EXPECT_EQ(evalAttackOnBlackKing(r), c.called) << c.blackKing;
    EXPECT_EQ(calls, c.called ? 1 : 0) << c.blackKing;
    EXPECT_EQ(r.redSum, c.called ? 1 : 0) << c.blackKing;
    if (c.called) {
      EXPECT_EQ(calledFor, sq(c.blackKing));
    }
  }
  // A red king on a black palace square, and a king off the board.
  placeNamed({{piece::RedKing, "e8"}, {piece::BlackKing, "d9"}});
  ScoreRecord r{};
  EXPECT_FALSE(evalAttackOnRedKing(r));
  placeNamed({{piece::RedKing, "e0"}});
  EXPECT_FALSE(evalAttackOnBlackKing(r));
  EXPECT_EQ(r.redSum, 0);
}

TEST_F(PalaceTable, AnEmptySlotIsNeverCalled) {
  for (KingSquareEvaluator& slot : kingSquareEvaluators) slot = nullptr;
  placeNamed({{piece::RedKing, "e0"}, {piece::BlackKing, "e9"}});
  ScoreRecord r{};
  EXPECT_FALSE(evalAttackOnBlackKing(r));
  EXPECT_FALSE(evalAttackOnRedKing(r));
}

}  // namespace
}  // namespace cc
