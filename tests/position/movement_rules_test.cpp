/*
 * Puts a few pieces on the shared board and asks the movement rules about single pairs of piece
 * and target, against fixed answers. setPosition has to run before the questions because the rules
 * read the global position, where red holds indices 1 to 16 and black 17 to 32. The pawn and
 * advisor rules answer with the piece's own index or 0, while the other yes-or-no rules answer 1
 * or 0. Pieces off the board and the squares in kOutside are asked about as well and must give 0.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "cc_engine/position/board.h"
#include "cc_engine/position/movement_rules.h"
#include "tests/support/positions.h"

namespace cc {
namespace {

using test::setPosition;
using test::sq;

// Squares that are no playing square, and so no answer may be true for them.
constexpr Square kOutside[] = {0, 1, 0x21, 0x2C, 0x30, 0xAC, 0xBB, 191, 207, 208, 5000, -1, -172};

// Squares stay as names here, which is also what a failure prints; sq turns them into square
// numbers where they are used.
struct ReachCase {
  const char* from;
  const char* to;
  bool reaches;
};

TEST(PawnReach, RedForwardThenSidewaysAcrossTheRiver) {
  // The river lies between ranks 4 and 5, so e4-d4 fails while e5-d5 and e5-f5 hold. Backward
  // (e5-e4), diagonal (e5-d6) and double (e5-e7) steps fail even across it.
  for (const ReachCase& c : {ReachCase{"e3", "e4", true}, {"e3", "d3", false}, {"e3", "f3", false},
                             {"e3", "e2", false}, {"e4", "e5", true}, {"e4", "d4", false},
                             {"e5", "e6", true}, {"e5", "d5", true}, {"e5", "f5", true},
                             {"e5", "e4", false}, {"e5", "d6", false}, {"a5", "b5", true},
                             {"i9", "h9", true}, {"e5", "e7", false}}) {
    setPosition({{1, "d0"}, {17, "f9"}, {14, c.from}}, Red);
    // The rule returns the pawn's index, so a hit is 14 and not 1.
    EXPECT_EQ(redPawnCanReach(14, sq(c.to)), c.reaches ? 14 : 0) << c.from << "-" << c.to;
  }
}

TEST(PawnReach, BlackForwardThenSidewaysAcrossTheRiver) {
  // Black advances towards rank 0 and has crossed once it stands on rank 4: e6-d6 fails, e4-d4
  // holds. On i0 no forward step is left, but the sideways one to h0 still counts.
  for (const ReachCase& c : {ReachCase{"e6", "e5", true}, {"e6", "d6", false}, {"e6", "f6", false},
                             {"e6", "e7", false}, {"e4", "e3", true}, {"e4", "d4", true},
                             {"e4", "f4", true}, {"e4", "e5", false}, {"i0", "h0", true}}) {
    setPosition({{1, "d0"}, {17, "f9"}, {30, c.from}}, Red);
    EXPECT_EQ(blackPawnCanReach(30, sq(c.to)), c.reaches ? 30 : 0) << c.from << "-" << c.to;
  }
}

TEST(PawnReach, PieceOffTheBoardOrTargetOutsideReachesNothing) {
  setPosition({{1, "d0"}, {17, "f9"}, {14, "e9"}}, Red);
  EXPECT_EQ(redPawnCanReach(13, sq("g4")), 0);  // pawn 13 is not on the board
  for (Square t : kOutside) EXPECT_EQ(redPawnCanReach(14, t), 0) << t;
  // 40 and -3 lie outside the piece indices 1 to 32 and must give 0, just like a piece that is off
  // the board.
  EXPECT_EQ(redPawnCanReach(40, sq("e4")), 0);
  EXPECT_EQ(redPawnCanReach(-3, sq("e4")), 0);
}

TEST(AdvisorReach, CentreToCornersAndCornersToCentre) {
  struct Case {
    Side side;
    const char* from;
    std::initializer_list<const char*> reached;
  };
  // The five advisor points of each palace, then four squares that are none. Asking about all of
  // them for each case also proves that a corner does not reach another corner, nor a square
  // itself.
  const char* all[] = {"d0", "f0", "e1", "d2", "f2", "d7", "f7", "e8", "d9", "f9", "e0", "e2", "d1", "c1"};
  for (const Case& c : {Case{Red, "d0", {"e1"}}, Case{Red, "e1", {"d0", "f0", "d2", "f2"}},
                        Case{Red, "f2", {"e1"}}, Case{Black, "d9", {"e8"}},
                        Case{Black, "e8", {"d9", "f9", "d7", "f7"}}, Case{Black, "f7", {"e8"}}}) {
    // Black's piece index is red's plus 16, so 2 and 18 are the same advisor on the two sides.
    const PieceIndex a = c.side == Red ? 2 : 18;
    setPosition({{1, "e0"}, {17, "e9"}, {a, c.from}}, Red);
    for (const char* t : all) {
      bool expected = false;
      // A square missing from the case's reached list is expected to give 0, so the list has to be
      // complete.
      for (const char* r : c.reached) expected |= std::string(r) == t;
      const int got = c.side == Red ? redAdvisorCanReach(a, sq(t)) : blackAdvisorCanReach(a, sq(t));
      EXPECT_EQ(got, expected ? a : 0) << c.from << "-" << t;
    }
    for (Square t : kOutside)
      EXPECT_EQ(c.side == Red ? redAdvisorCanReach(a, t) : blackAdvisorCanReach(a, t), 0) << t;
  }
}

TEST(ElephantReach, EyeDecidesAndTheRiverIsNotTested) {
  // The eye is the midpoint of the two-square diagonal: d5 for c4-e6, b5 for c4-a6, d3 for c4-e2.
  // c4-c6 is a straight line and so fails with nothing in the way.
  setPosition({{1, "e0"}, {17, "e9"}, {4, "c4"}, {5, "c0"}}, Red);
  EXPECT_EQ(elephantCanReach(4, sq("e6")), 1);  // across the river: still 1 here
  EXPECT_EQ(elephantCanReach(4, sq("a6")), 1);
  EXPECT_EQ(elephantCanReach(4, sq("e2")), 1);
  EXPECT_EQ(elephantCanReach(4, sq("c6")), 0);
  EXPECT_EQ(elephantCanReach(5, sq("e2")), 1);
  EXPECT_EQ(elephantCanReachCopy(5, sq("e2")), 1);
  setPosition({{1, "e0"}, {17, "e9"}, {4, "c4"}, {5, "c0"}, {30, "d5"}, {14, "d1"}}, Red);
  EXPECT_EQ(elephantCanReach(4, sq("e6")), 0);  // eye d5 taken
  EXPECT_EQ(elephantCanReach(5, sq("e2")), 0);  // eye d1 taken
  // Its eye is d3, which is still empty, so the blockers on d5 and d1 do not matter here.
  EXPECT_EQ(elephantCanReach(4, sq("e2")), 1);
  EXPECT_EQ(elephantCanReach(21, sq("e7")), 0);  // not on the board
  for (Square t : kOutside) EXPECT_EQ(elephantCanReach(4, t), 0) << t;
}

TEST(HorseReach, LegDecides) {
  setPosition({{1, "e0"}, {17, "e9"}, {6, "b0"}}, Red);
  for (const ReachCase& c : {ReachCase{"b0", "c2", true}, {"b0", "a2", true}, {"b0", "d1", true},
                             {"b0", "d2", false}, {"b0", "b2", false}})
    EXPECT_EQ(horseCanReach(6, sq(c.to)), c.reaches) << c.to;
  // A piece on b1 is the leg for both c2 and a2 and closes them together. The move to d1 goes by
  // way of c0 and stays open.
  setPosition({{1, "e0"}, {17, "e9"}, {6, "b0"}, {22, "b1"}}, Red);
  EXPECT_EQ(horseCanReach(6, sq("c2")), 0);
  EXPECT_EQ(horseCanReach(6, sq("a2")), 0);
  EXPECT_EQ(horseCanReach(6, sq("d1")), 1);
  EXPECT_EQ(horseCanReach(7, sq("g2")), 0);
  for (Square t : kOutside) EXPECT_EQ(horseCanReach(6, t), 0) << t;
}

// A chariot on a0, a screen on a4 and on d0, a second screen on a7.
class LineTests : public ::testing::Test {
 protected:
  // The kings stand off file a and rank 0, so they never act as screens in the lines drawn from
  // a0.
  void SetUp() override {
    setPosition({{1, "e1"}, {17, "f9"}, {8, "a0"}, {14, "a4"}, {15, "d0"}, {30, "a7"}}, Red);
  }
};

TEST_F(LineTests, FileClear) {
  EXPECT_EQ(isFileClear(sq("a0"), sq("a0")), 0);
  EXPECT_EQ(isFileClear(sq("a0"), sq("a1")), 1);
  // The end squares are not looked at: the pawn on a4 leaves a0-a4 clear, but it blocks a0-a5,
  // where it stands in between.
  EXPECT_EQ(isFileClear(sq("a0"), sq("a4")), 1);
  EXPECT_EQ(isFileClear(sq("a4"), sq("a0")), 1);
  EXPECT_EQ(isFileClear(sq("a0"), sq("a5")), 0);
  EXPECT_EQ(isFileClear(sq("a0"), sq("b0")), 0);  // a rank, not a file
  EXPECT_EQ(isFileClear(sq("a0"), sq("b1")), 0);
  for (Square t : kOutside) {
    EXPECT_EQ(isFileClear(sq("a0"), t), 0) << t;
    EXPECT_EQ(isFileClear(t, sq("a0")), 0) << t;
  }
}

TEST_F(LineTests, RankAndLineClear) {
  EXPECT_EQ(isRankClear(sq("a0"), sq("d0")), 1);
  EXPECT_EQ(isRankClear(sq("a0"), sq("e0")), 0);
  EXPECT_EQ(isRankClear(sq("a0"), sq("a1")), 0);
  // A square has no line to itself, so equal ends give 0 and not an empty, clear path.
  EXPECT_EQ(isRankClear(sq("c3"), sq("c3")), 0);
  EXPECT_EQ(isLineClear(sq("a0"), sq("a3")), 1);
  EXPECT_EQ(isLineClear(sq("a0"), sq("c0")), 1);
  EXPECT_EQ(isLineClear(sq("a0"), sq("f0")), 0);
  EXPECT_EQ(isLineClear(sq("a0"), sq("b1")), 0);
  EXPECT_EQ(isLineClear(sq("a0"), sq("a0")), 0);
  for (Square t : kOutside) {
    EXPECT_EQ(isRankClear(sq("a0"), t), 0) << t;
    EXPECT_EQ(isLineClear(t, sq("a0")), 0) << t;
  }
}

TEST_F(LineTests, SlideIsTheChariotsMove) {
  // a0-a4 and a0-d0 hold although red's own pawns stand on the targets. The slide ignores who
  // occupies the target, so a caller that needs a legal move must test that itself.
  for (const ReachCase& c : {ReachCase{"a0", "a1", true}, {"a0", "a4", true}, {"a0", "a5", false},
                             {"a0", "d0", true}, {"a0", "e0", false}, {"a0", "a0", false},
                             {"a0", "b1", false}})
    EXPECT_EQ(canSlideTo(8, sq(c.to)), c.reaches) << c.to;
  EXPECT_EQ(canSlideTo(9, sq("i5")), 0);  // off the board
  for (Square t : kOutside) EXPECT_EQ(canSlideTo(8, t), 0) << t;
}

TEST_F(LineTests, CannonNeedsExactlyOneScreenWhateverStandsOnTheTarget) {
  // From a0: no screen up to a4, one screen (a4) for a5..a7, two beyond a7.
  for (const ReachCase& c : {ReachCase{"a3", "a0", false}, {"a4", "a0", false}, {"a5", "a0", true},
                             {"a6", "a0", true}, {"a7", "a0", true}, {"a8", "a0", false},
                             {"a9", "a0", false}, {"e0", "a0", true}, {"f0", "a0", true},
                             {"c0", "a0", false}, {"b1", "a0", false}}) {
    // The roles are reversed here: c.from is the target and a0 the square of the capturing piece.
    // Index 8 is a chariot, yet it serves, because the answer depends on the piece's square and
    // not its type.
    EXPECT_EQ(cannonCanCapture(sq(c.from), 8), c.reaches) << c.from;
    EXPECT_EQ(hasOneScreenBetween(sq(c.from), sq("a0")), c.reaches) << c.from;
    // Both argument orders must agree, as the number of pieces between two squares has no
    // direction.
    EXPECT_EQ(hasOneScreenBetween(sq("a0"), sq(c.from)), c.reaches) << c.from;
  }
  // Along the file only.
  EXPECT_EQ(cannonCanCaptureOnFile(sq("a6"), 8), 1);
  EXPECT_EQ(cannonCanCaptureOnFile(sq("a9"), 8), 0);
  EXPECT_EQ(cannonCanCaptureOnFile(sq("a2"), 8), 0);
  EXPECT_EQ(cannonCanCaptureOnFile(sq("e0"), 8), 0);  // one screen, but along the rank
  EXPECT_EQ(cannonCanCapture(sq("e0"), 9), 0);         // piece off the board
  EXPECT_EQ(cannonCanCaptureOnFile(sq("a6"), 9), 0);
  EXPECT_EQ(hasOneScreenBetween(sq("e0"), 0), 0);
  for (Square t : kOutside) {
    EXPECT_EQ(cannonCanCapture(t, 8), 0) << t;
    EXPECT_EQ(cannonCanCaptureOnFile(t, 8), 0) << t;
    EXPECT_EQ(hasOneScreenBetween(t, sq("a0")), 0) << t;
  }
}

TEST(HorseCheckSquares, OpenRoutesGiveTheirMiddleSquares) {
  // Horse on b0, target (a king) on b4: routes through a2 (legs b1, a3) and c2 (legs b1, c3).
  struct Case {
    // Pieces added after the base position. A nullptr in first or second means that this route is
    // closed and its slot must hold 0.
    std::initializer_list<std::pair<PieceIndex, const char*>> blockers;
    const char* first;
    const char* second;
  };
  // The slots are fixed to their routes: with a3 taken, c2 stays in the second slot and does not
  // move up. b1 is the first leg of both routes, so a piece there empties both.
  for (const Case& c : {Case{{}, "a2", "c2"}, Case{{{13, "a3"}}, nullptr, "c2"},
                        Case{{{13, "c3"}}, "a2", nullptr}, Case{{{13, "b1"}}, nullptr, nullptr},
                        // The middle squares themselves are not looked at.
                        Case{{{13, "a2"}, {14, "c2"}}, "a2", "c2"}}) {
    setPosition({{1, "e0"}, {17, "e9"}, {6, "b0"}}, Red);
    for (auto [p, s] : c.blockers) {
      // board maps a square to its piece and posPiece a piece to its square, so a blocker has to
      // be entered in both to keep them in step.
      board[sq(s)] = static_cast<std::int8_t>(p);
      posPiece[p] = sq(s);
    }
    // Starting from -1 shows that the function writes both slots itself, even when it finds no
    // route.
    std::int32_t out[2] = {-1, -1};
    horseCheckSquares(6, out, sq("b4"));
    EXPECT_EQ(out[0], c.first ? sq(c.first) : 0);
    EXPECT_EQ(out[1], c.second ? sq(c.second) : 0);
  }
  setPosition({{1, "e0"}, {17, "e9"}, {6, "b0"}}, Red);
  std::int32_t out[2] = {-1, -1};
  horseCheckSquares(7, out, sq("b4"));  // off the board
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[1], 0);
  std::int32_t single[2] = {-1, -1};
  horseCheckSquares(6, single, sq("b0"));
  EXPECT_EQ(single[0], 0);
  EXPECT_EQ(single[1], 0);
  for (Square t : kOutside) {
    std::int32_t o[2] = {-1, -1};
    horseCheckSquares(6, o, t);
    // The bitwise or is 0 only if both slots are 0.
    EXPECT_EQ(o[0] | o[1], 0) << t;
  }
}

TEST(NextToKing, OrthogonalNeighboursInsideThePalace) {
  setPosition({{1, "e1"}, {17, "d9"}}, Red);
  // e1-d0 is diagonal and e1-e3 two steps away, so both fail, and the king's own square is not its
  // neighbour.
  for (const ReachCase& c : {ReachCase{"e1", "e0", true}, {"e1", "e2", true}, {"e1", "d1", true},
                             {"e1", "f1", true}, {"e1", "e1", false}, {"e1", "d0", false},
                             {"e1", "e3", false}}) {
    EXPECT_EQ(isNextToRedKing(sq(c.to)), c.reaches) << c.to;
    EXPECT_EQ(isNextToBlackKing(sq(c.to)), 0) << c.to;
  }
  // c9 touches d9 but lies outside the palace, so it does not count as next to the king.
  for (const ReachCase& c : {ReachCase{"d9", "e9", true}, {"d9", "d8", true}, {"d9", "c9", false},
                             {"d9", "e8", false}})
    EXPECT_EQ(isNextToBlackKing(sq(c.to)), c.reaches) << c.to;
  for (Square t : kOutside) EXPECT_EQ(isNextToRedKing(t) | isNextToBlackKing(t), 0) << t;
}

}  // namespace
}  // namespace cc
