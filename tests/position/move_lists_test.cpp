// The move-list record, the ordering scores and the piece values they rest on.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <type_traits>

#include "cc_engine/position/move_generation.h"
#include "cc_engine/position/move_picker.h"
#include "tests/support/positions.h"

namespace cc {
namespace {

using test::mv;
using test::sq;

// Fixed examples pin down the piece values, the capture and history scores, and the layout and
// reuse of the move-list records. The history tables are global, so the fixture clears them on
// both sides of each of its tests; the score examples count on starting from good 0 and tried 1.
// The later tests run the generators from the start position and compare whole records byte by
// byte.
class MoveLists : public ::testing::Test {
 protected:
  void SetUp() override { clearHistoryTables(); }
  void TearDown() override { clearHistoryTables(); }
};

TEST_F(MoveLists, PieceOrderValuesAsTranscribed) {
  const std::int32_t red[17] = {0,    10000, 185, 185, 195, 195, 550, 550, 1280,
                                1280, 600,   600, 100, 100, 100, 100, 100};
  for (int p = 0; p <= 16; ++p) EXPECT_EQ(pieceOrderValue[p], red[p]) << p;
  // Black's pieces 17 to 32 repeat red's values: piece 24 is worth 1280, like piece 8.
  for (int p = 1; p <= 16; ++p) EXPECT_EQ(pieceOrderValue[p + 16], red[p]) << p;
}

TEST_F(MoveLists, RecordIsPlainDataWithRoomForEveryList) {
  // The tests below fill, copy and compare whole records with memset, memcpy and memcmp, which
  // needs a trivially copyable type.
  static_assert(std::is_trivially_copyable_v<MovePicker>);
  static_assert(sizeof(MoveEntry) == 8);
  // One side's pseudo-legal moves never exceed 119, its quiet checks 145.
  static_assert(kMoveListCapacity >= 120 && kCheckListCapacity >= 145);
  static_assert(kTriedListCapacity >= kMoveListCapacity);
  static_assert(kDeferredListCapacity >= kMoveListCapacity);
  EXPECT_EQ(std::extent_v<decltype(movePicker)>, 128u);
}

TEST_F(MoveLists, CaptureScoreIsVictimMinusMover) {
  EXPECT_EQ(captureScore(piece::BlackChariot1, piece::RedPawn1), 1180);
  EXPECT_EQ(captureScore(piece::BlackPawn1, piece::RedChariot1), -1180);
  EXPECT_EQ(captureScore(piece::RedCannon2, piece::BlackHorse1), 50);
}

TEST_F(MoveLists, QuietScoreIsTheHistoryRatio) {
  const Square from = sq("a0"), to = sq("a1");
  const int i = pairIndex(from, to);
  const PieceKind k = kind::RedChariot;
  historyTried[k][i] = 7;
  EXPECT_EQ(quietScore(k, from, to), 0);  // no cutoff yet, whatever was tried
  historyGood[k][i] = 3;
  historyTried[k][i] = 2;
  // 3 * 200 / 2 = 300.
  EXPECT_EQ(quietScore(k, from, to), 300);
  // 21474837 * 200 = 2^32 + 104: the product wraps before the division.
  historyGood[k][i] = 21474837;
  historyTried[k][i] = 1;
  EXPECT_EQ(quietScore(k, from, to), 104);
  // The quotient's 32 bits are taken as they are, so a large one reads negative.
  historyGood[k][i] = 20000000;  // 4e9, no wrap
  // Read as signed, 4000000000 becomes 4000000000 - 2^32 = -294967296.
  EXPECT_EQ(quietScore(k, from, to), static_cast<std::int32_t>(4000000000u));
  // Another kind on the same squares has its own counters.
  EXPECT_EQ(quietScore(kind::BlackChariot, from, to), 0);
}

TEST_F(MoveLists, ClearingSetsGoodToZeroAndTriedToOne) {
  historyGood[kind::BlackHorse][pairIndex(sq("b9"), sq("c7"))] = 9;
  historyTried[kind::RedKing][pairIndex(sq("e0"), sq("e1"))] = 9;
  clearHistoryTables();
  // Starts at kind 0, so the whole table is covered. A tried count of 1 keeps the division in the
  // quiet score defined even for a move with no history.
  for (int k = 0; k < kind::Count; ++k)
    for (int i = 0; i < kPairTableSize; ++i) {
      ASSERT_EQ(historyGood[k][i], 0u);
      ASSERT_EQ(historyTried[k][i], 1u);
    }
}

// The generators overwrite only the list and count of the current ply's record.
struct Generator {
  const char* name;
  void (*run)();
  friend std::ostream& operator<<(std::ostream& out, const Generator& g) { return out << g.name; }
};

class GeneratorsTouchOneList : public ::testing::TestWithParam<Generator> {};

TEST_P(GeneratorsTouchOneList, OnlyMovesAndCountOfTheCurrentPly) {
  test::setStartPosition();
  // Painted after the position is set up, so from here on a changed byte comes from the generator.
  // A nonzero pattern also shows up stray writes of zero.
  std::memset(movePicker, 0xA5, sizeof movePicker);
  static MovePicker before[kSearchPlies];
  std::memcpy(before, movePicker, sizeof before);
  searchPly = 5;
  GetParam().run();
  searchPly = 0;
  // The two assertions on n also guard the memcpy below, which uses it as a length; the start
  // position gives 44, 2 or 42 moves.
  const int n = movePicker[5].moveCount;
  ASSERT_GT(n, 0);
  ASSERT_LT(n, 50);
  for (int ply = 0; ply < kSearchPlies; ++ply) {
    if (ply == 5) continue;
    EXPECT_EQ(std::memcmp(&movePicker[ply], &before[ply], sizeof(MovePicker)), 0) << ply;
  }
  // The expected record is the painted one plus the n new entries and the count, so a write past
  // the list or into another field makes the comparison fail.
  MovePicker expected = before[5];
  std::memcpy(expected.moves, movePicker[5].moves, n * sizeof(MoveEntry));
  expected.moveCount = n;
  EXPECT_EQ(std::memcmp(&movePicker[5], &expected, sizeof(MovePicker)), 0);
}

INSTANTIATE_TEST_SUITE_P(EachGenerator, GeneratorsTouchOneList,
                         ::testing::Values(Generator{"all", &generateAllMoves},
                                           Generator{"captures", &generateCaptures},
                                           Generator{"quiet", &generateQuietMoves}),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST(GeneratorsReuseLists, ShorterListLeavesTheOldTailInPlace) {
  test::setStartPosition();
  generateAllMoves();
  ASSERT_EQ(movePicker[0].moveCount, 44);
  // Saved first because generateCaptures writes to the same record. Its two moves replace entries
  // 0 and 1, while 2 to 43 must still hold the earlier moves, so readers have to stop at
  // moveCount.
  MoveEntry old[44];
  std::memcpy(old, movePicker[0].moves, sizeof old);
  generateCaptures();
  ASSERT_EQ(movePicker[0].moveCount, 2);
  for (int i = 2; i < 44; ++i) EXPECT_EQ(movePicker[0].moves[i].move, old[i].move) << i;
  EXPECT_EQ(movePicker[0].moves[0].move, mv("b2b9"));
}

}  // namespace
}  // namespace cc
