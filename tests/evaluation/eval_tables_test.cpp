/*
 * Guards the evaluation number tables against accidental edits and checks the self-test that
 * reports asymmetric ones. Transcribed tables are held to two checksums, to zeros off the board
 * and, where it applies, to left-right symmetry, with sample squares as a second net. Tables that
 * follow a formula are recomputed square by square. The self-test must stay silent on the real
 * tables and report deliberately damaged copies in a fixed order.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "cc_engine/position/tables/base_tables.h"
#include "cc_engine/position/tables/pattern_tables.h"
#include "cc_engine/position/tables/symmetry_self_test.h"
#include "cc_engine/position/fixed_tables.h"
#include "tests/support/positions.h"
#include "tests/support/recording_host.h"

namespace cc {
namespace {

using test::sq;

// Two sums over the 90 squares: the plain one and one weighted by the square's
// place, so that a changed, moved or swapped number changes at least one.
template <typename T>
std::pair<long, long> checksums(const std::array<T, kSquareTableSize>& t) {
  long plain = 0, weighted = 0;
  for (int f = 0; f < 9; ++f)
    for (int r = 0; r < 10; ++r) {
      const long v = t[squareAt(f, r)];
      plain += v;
      // Weights run from 1 on a0 to 90 on i9 and no two squares share one. Swapping a 5 on a0 with
      // a 0 on b0 leaves the plain sum alone but raises this one by 5.
      weighted += v * (1 + f + 9 * r);
    }
  return {plain, weighted};
}

// The checksums read only the 90 board squares, so a stray number in the border would escape them;
// this walks the whole array.
template <typename T>
bool offBoardIsZero(const std::array<T, kSquareTableSize>& t) {
  for (int s = 0; s < kSquareTableSize; ++s)
    if (!onBoard[s] && t[s] != 0) return false;
  return true;
}

// Compares each entry with the one on the mirrored file, such as d0 with f0, and stops at the
// first mismatch. Border entries are compared too, so mirrorSquare has to hold a valid index for
// them as well.
template <typename T>
bool mirrorSymmetric(const std::array<T, kSquareTableSize>& t) {
  for (int s = 0; s < kSquareTableSize; ++s)
    if (t[s] != t[mirrorSquare[s]]) return false;
  return true;
}

TEST(BaseTables, TranscriptionChecksums) {
  struct Row { const char* name; const std::array<std::int32_t, kSquareTableSize>* t; long plain, weighted; };
  const Row rows[] = {
      {"pstChariot", &pstChariot, 413, 71635},     {"pstChariotEG", &pstChariotEG, 1835, 127885},
      {"pstKnight", &pstKnight, -676, 18679},      {"pstKnightEG", &pstKnightEG, -166, 41569},
      {"pstCanon", &pstCanon, -726, -31539},       {"pstCanonEG", &pstCanonEG, 213, -15432},
      {"pstElephant", &pstElephant, -8, -1642},    {"pstKing", &pstKing, -1020, -18555},
      {"pstKingEG", &pstKingEG, -775, -14315},     {"pstPawn", &pstPawn, 6139, 380363},
      {"pstPawnAlt", &pstPawnAlt, 6265, 388265},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(checksums(*row.t), std::make_pair(row.plain, row.weighted)) << row.name;
    EXPECT_TRUE(offBoardIsZero(*row.t)) << row.name;
    EXPECT_TRUE(mirrorSymmetric(*row.t)) << row.name;
  }
}

// Both checksums can survive edits that cancel out: adding 1, -2 and 1 on three neighbouring
// squares of a rank changes neither sum. Fixed values on chosen squares narrow that gap.
TEST(BaseTables, SpotValues) {
  struct Row { const std::array<std::int32_t, kSquareTableSize>* t; const char* square; int value; };
  const Row rows[] = {
      {&pstChariot, "e1", -110}, {&pstChariot, "a9", 5},     {&pstChariot, "d8", 65},
      {&pstChariotEG, "e2", 55}, {&pstKnight, "e1", -150},   {&pstKnight, "c8", 60},
      {&pstKnightEG, "a1", -90}, {&pstCanon, "e9", -130},    {&pstCanon, "e6", 75},
      {&pstCanonEG, "d0", 60},   {&pstElephant, "e2", 40},   {&pstElephant, "c4", -20},
      {&pstKing, "e0", 25},      {&pstKing, "d2", -180},     {&pstKingEG, "e1", -80},
      {&pstPawn, "e8", 240},     {&pstPawn, "a9", -55},      {&pstPawnAlt, "a4", 30},
      {&pstPawnAlt, "e3", 50},
  };
  for (const Row& row : rows) EXPECT_EQ((*row.t)[sq(row.square)], row.value) << row.square;
}

TEST(PatternTables, TranscriptionChecksums) {
  struct Row { const char* name; const std::array<std::uint8_t, kSquareTableSize>* t; long plain, weighted; bool symmetric; };
  const Row rows[] = {
      {"posPinableForBlack", &posPinableForBlack, 41, 2392, true},
      {"posPinableForRed", &posPinableForRed, 41, 1339, true},
      {"dangerous_Black_Pawns", &dangerous_Black_Pawns, 48, 1158, true},
      {"dangerous_Red_Pawns1", &dangerous_Red_Pawns1, 48, 3210, true},
      {"redPawnZone", &redPawnZone, 50, 3488, false},
      {"blackPawnZone", &blackPawnZone, 125, 2837, false},
      {"redKnightPost", &redKnightPost, 45, 3132, true},
      {"blackKnightPost", &blackKnightPost, 47, 1045, true},
      {"cannonZone", &cannonZone, 224, 7945, false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(checksums(*row.t), std::make_pair(row.plain, row.weighted)) << row.name;
    EXPECT_TRUE(offBoardIsZero(*row.t)) << row.name;
    // A false flag only skips the symmetry check; it does not demand that the table be asymmetric.
    EXPECT_TRUE(!row.symmetric || mirrorSymmetric(*row.t)) << row.name;
  }
  EXPECT_EQ(dangerous_Black_Pawns[sq("e1")], 4);
  EXPECT_EQ(dangerous_Red_Pawns1[sq("e8")], 4);
  EXPECT_EQ(redPawnZone[sq("a8")], 1);
  EXPECT_EQ(redPawnZone[sq("a6")], 0);
  EXPECT_EQ(blackPawnZone[sq("e2")], 5);
  EXPECT_EQ(redKnightPost[sq("b6")], 2);
  EXPECT_EQ(blackKnightPost[sq("c4")], 2);
  EXPECT_EQ(cannonZone[sq("e4")], 5);
  EXPECT_EQ(cannonZone[sq("d9")], 0);
  EXPECT_EQ(cannonZone[sq("d8")], 1);
}

TEST(PatternTables, RuleTables) {
  for (int f = 0; f < 9; ++f)
    for (int r = 0; r < 10; ++r) {
      const Square s = squareAt(f, r);
      const int group = f < 4 ? 0 : f == 4 ? 1 : 2;
      // The two pawn tables are rank mirrors: red's value on rank r equals black's on rank 9 - r.
      // Red gets 6 on rank 4 and 1 on rank 9, black 6 on rank 5 and 1 on rank 0.
      EXPECT_EQ(redPawnRank[s], r >= 4 ? 10 - r : 0);
      EXPECT_EQ(blackPawnRank[s], r <= 5 ? r + 1 : 0);
      // Zones are numbered 1 to 3 from left to right on ranks 5 to 9, and 4 to 6 below: e7 gives 1
      // + 1 = 2, g2 gives 4 + 2 = 6.
      EXPECT_EQ(boardZone[s], (r >= 5 ? 1 : 4) + group);
      EXPECT_EQ(fileSide[s], group == 0 ? 1 : group == 1 ? 3 : 2);
      EXPECT_EQ(edgeFile[s], f == 0 || f == 8);
    }
  // Spot squares for the corner and wing tables.
  struct Row { const char* square; int corner, flank, wing; };
  // In these rows a nonzero corner value equals the square's boardZone number, and the wing value
  // repeats the flank value except on ranks 0 and 9, where it is 0: a9 has flank 2 but wing 0.
  const Row rows[] = {
      {"a9", 1, 2, 0}, {"b7", 1, 2, 2}, {"c8", 0, 2, 2}, {"e8", 0, 0, 0}, {"h9", 3, 1, 0},
      {"i7", 3, 1, 1}, {"a0", 4, 8, 0}, {"b2", 4, 8, 8}, {"d1", 0, 8, 8}, {"g1", 0, 4, 4},
      {"i0", 6, 4, 0}, {"h2", 6, 4, 4}, {"a3", 0, 0, 0}, {"i6", 0, 0, 0}, {"e0", 0, 0, 0},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(cornerZone[sq(row.square)], row.corner) << row.square;
    EXPECT_EQ(flankZone[sq(row.square)], row.flank) << row.square;
    EXPECT_EQ(palaceWing[sq(row.square)], row.wing) << row.square;
  }
  for (const auto* t : {&redPawnRank, &blackPawnRank, &boardZone, &cornerZone, &flankZone,
                        &palaceWing, &fileSide, &edgeFile})
    EXPECT_TRUE(offBoardIsZero(*t));
  // Only these three are tested for symmetry. Tables such as fileSide and boardZone give the left
  // and right files different numbers on purpose, so they would fail.
  EXPECT_TRUE(mirrorSymmetric(redPawnRank));
  EXPECT_TRUE(mirrorSymmetric(blackPawnRank));
  EXPECT_TRUE(mirrorSymmetric(edgeFile));
}

TEST(SymmetrySelfTests, TheShippedTablesLogNothing) {
  test::RecordingHost host;
  selfTestBaseTables();
  selfTestPatternTables();
  EXPECT_TRUE(host.log.empty());
}

TEST(SymmetrySelfTests, AnAsymmetricPairIsReportedTwiceInSquareOrder) {
  test::RecordingHost host;
  // The damage goes into copies, so the shared tables stay intact for other tests. The checks
  // array keeps pointers to these locals, which must outlive the logging call.
  auto broken = pstKing;
  broken[sq("d0")] += 1;  // d0 (0x7B) no longer matches f0 (0x5B)
  auto other = pstChariot;
  other[sq("b5")] = 0;  // b5 (0x96) against h5 (0x36)
  const std::array<SymmetryCheck<std::int32_t>, 2> checks = {{
      {&broken, "king\r\n"},
      {&other, "chariot\r\n"},
  }};
  logAsymmetricSquares(checks);
  // Messages follow ascending square index across both tables, not table by table: h5 (0x36)
  // chariot, f0 (0x5B) king, d0 (0x7B) king, b5 (0x96) chariot. Each bad pair appears twice
  // because both of its squares are visited.
  EXPECT_EQ(host.log, (std::vector<std::string>{"chariot\r\n", "king\r\n", "king\r\n", "chariot\r\n"}));
}

}  // namespace
}  // namespace cc
