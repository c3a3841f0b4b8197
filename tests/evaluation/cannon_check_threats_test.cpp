#include <gtest/gtest.h>

#include "cc_engine/evaluation/cannon_check_threats.h"
#include "cc_engine/position/board.h"
#include "tests/support/position_snapshot.h"
#include "tests/support/positions.h"

namespace cc {
namespace {

using test::mv;
using test::setPosition;
using test::sq;

constexpr PieceIndex RK = 1, RH1 = 6, RR1 = 8, RR2 = 9, RC1 = 10, RC2 = 11;
constexpr PieceIndex BK = 17, BA1 = 18, BA2 = 19, BH1 = 22, BR1 = 24, BC1 = 26;

using Pieces = std::initializer_list<std::pair<PieceIndex, const char*>>;

template <typename Term>
std::int32_t probe(Term term, ScoreRecord& r) {
  const test::PositionSnapshot before = test::snapshotPositionAndRecords();
  const std::int32_t score = term(r);
  const test::PositionSnapshot after = test::snapshotPositionAndRecords();
  EXPECT_TRUE(before == after) << test::describeDifference(before, after);
  return score;
}

std::int32_t rankThreat(ScoreRecord& r, const char* f1, const char* f2 = nullptr) {
  const Square a = sq(f1), b = f2 ? sq(f2) : 0;
  return probe([&](ScoreRecord& rec) { return evalRedCannonRankThreat(a, b, rec); }, r);
}

std::int32_t fileThreat(ScoreRecord& r, const char* f1, const char* f2 = nullptr) {
  const Square a = sq(f1), b = f2 ? sq(f2) : 0;
  return probe([&](ScoreRecord& rec) { return evalRedCannonFileThreat(a, b, rec); }, r);
}

TEST(CannonRankThreat, TheSecondCannonAsScreenReplacesTheScoreWithRedToMove) {
  // Cannon a9 faces the king on e9; the cannon on c5 can come to c9.
  setPosition({{RK, "d0"}, {BK, "e9"}, {BA1, "e8"}, {RC1, "a9"}, {RC2, "c5"}}, Red);
  ScoreRecord r{};
  EXPECT_EQ(rankThreat(r, "e8"), 3500);
  EXPECT_EQ(r.redThreat, 1);
  EXPECT_EQ(r.redThreatMove, mv("c5c9"));
  // Later terms add to it: a horse that could be the screen, blocked by the
  // advisor stepping to d9.
  setPosition({{RK, "d0"}, {BK, "e9"}, {BA1, "e8"}, {RC1, "a9"}, {RC2, "c5"}, {RH1, "b7"}}, Red);
  r = {};
  EXPECT_EQ(rankThreat(r, "e8"), 3500 + 25);
  setPosition({{RK, "d0"}, {BK, "e9"}, {BA1, "e8"}, {RC1, "a9"}, {RC2, "c5"}}, Black);
  r = {};
  EXPECT_EQ(rankThreat(r, "e8"), 25 + 350);
  // An uncovered flight square ends the step before anything is added.
  setPosition({{RK, "d0"}, {BK, "e9"}, {RC1, "a9"}, {RC2, "c5"}}, Red);
  r = {};
  EXPECT_EQ(rankThreat(r, "e8"), 0);
}

TEST(CannonRankThreat, AHorseScreenBlockedOnlyByAChariot) {
  setPosition({{RK, "f0"}, {BK, "e9"}, {RC1, "a9"}, {RH1, "b7"}, {BR1, "d5"}}, Red);
  ScoreRecord r{};
  EXPECT_EQ(rankThreat(r, "e8"), 300);
  EXPECT_EQ(r.redThreat, 0);
  setPosition({{RK, "f0"}, {BK, "e9"}, {RC1, "a9"}, {RH1, "b7"}}, Red);
  r = {};
  EXPECT_EQ(rankThreat(r, "e8"), 3500);
  EXPECT_EQ(r.redThreatMove, mv("b7c9"));
}

TEST(CannonRankThreat, CannonsThatTakeNoPart) {
  const Pieces cases[] = {
      {{RK, "d0"}, {BK, "e9"}, {BA1, "e8"}, {RC1, "d9"}, {RC2, "c5"}},               // one file away
      {{RK, "d0"}, {BK, "e9"}, {BA1, "e8"}, {RC1, "a9"}, {BH1, "b9"}, {RC2, "c5"}},  // a piece between
  };
  for (const Pieces& pieces : cases) {
    setPosition(pieces, Red);
    ScoreRecord r{};
    EXPECT_EQ(rankThreat(r, "e8"), 0);
    EXPECT_EQ(r.redThreat, 0);
  }
  setPosition({{RK, "d0"}, {BK, "e9"}, {BA1, "e8"}, {RC1, "a9"}, {RC2, "c5"}}, Red);
  ScoreRecord r{};
  r.redThreat = 1;
  EXPECT_EQ(rankThreat(r, "e8"), 0);
}

TEST(CannonRankThreat, APinnedKingOnASideFile) {
  // King on f8 between its advisors on f9 and f7, cannon on the a side: 150,
  // and 150 more with a chariot that can slide to e8 (three red majors).
  setPosition({{RK, "d0"}, {BK, "f8"}, {BA1, "f9"}, {BA2, "f7"}, {RC1, "b8"}, {RR1, "e2"}, {RR2, "i0"}}, Red);
  ScoreRecord r{};
  EXPECT_EQ(rankThreat(r, "f9", "f7"), 300);
  setPosition({{RK, "d0"}, {BK, "f8"}, {BA1, "f9"}, {BA2, "f7"}, {RC1, "b8"}, {RR1, "a2"}, {RR2, "i0"}}, Red);
  r = {};
  EXPECT_EQ(rankThreat(r, "f9", "f7"), 150);
  setPosition({{RK, "d0"}, {BK, "f8"}, {BA1, "f9"}, {BA2, "f7"}, {RC1, "b8"}, {RR1, "e2"}}, Red);
  r = {};
  EXPECT_EQ(rankThreat(r, "f9", "f7"), 0);  // two majors only
  // The nearest cannon that takes part stands two files from the king.
  setPosition({{RK, "d0"}, {BK, "f8"}, {BA1, "f9"}, {BA2, "f7"}, {RC1, "d8"}, {RR1, "a2"}, {RR2, "i0"}}, Red);
  r = {};
  EXPECT_EQ(rankThreat(r, "f9", "f7"), 150);
}

TEST(CannonFileThreat, TheSecondCannonAsScreen) {
  setPosition({{RK, "d0"}, {BK, "e9"}, {BA1, "d9"}, {BA2, "f9"}, {RC1, "e2"}, {RC2, "a5"}}, Red);
  ScoreRecord r{};
  EXPECT_EQ(fileThreat(r, "d9", "f9"), 3500);
  EXPECT_EQ(r.redThreatMove, mv("a5e5"));
  // A cannon right below the king, or above it, takes no part.
  setPosition({{RK, "d0"}, {BK, "e9"}, {BA1, "d9"}, {BA2, "f9"}, {RC1, "e8"}, {RC2, "a5"}}, Red);
  r = {};
  EXPECT_EQ(fileThreat(r, "d9", "f9"), 0);
  setPosition({{RK, "d0"}, {BK, "e8"}, {BA1, "d7"}, {BA2, "f7"}, {RC1, "e9"}, {RC2, "a5"}}, Red);
  r = {};
  EXPECT_EQ(fileThreat(r, "d8", "f8"), 0);
}

TEST(CannonFileThreat, ChariotsInFrontAndTheAdvisorBonus) {
  // King on d8 with the advisor on e8 (f2 = 0): each chariot that can cross
  // in front of the cannon on d2 earns the advisor bonus; e8 is not covered.
  setPosition({{RK, "f0"}, {BK, "d8"}, {BA1, "e8"}, {RC1, "d2"}, {RR1, "a6"}}, Red);
  ScoreRecord r{};
  EXPECT_EQ(fileThreat(r, "e8"), 25 + 100);
  setPosition({{RK, "f0"}, {BK, "d8"}, {BA1, "e8"}, {RC1, "d2"}, {RR1, "a6"}, {RR2, "b4"}}, Red);
  r = {};
  EXPECT_EQ(fileThreat(r, "e8"), 25 * 2 + 100 + 100);
  EXPECT_EQ(r.redThreat, 0);
  // With the red king on e0 the king covers e8; the advisor can still block on d7.
  setPosition({{RK, "e0"}, {BK, "d8"}, {BA1, "e8"}, {RC1, "d2"}, {RR1, "a6"}}, Red);
  r = {};
  EXPECT_EQ(fileThreat(r, "e8"), 25 + 200 + 100);
  // A black cannon on e8 holds nothing: no block, the flag is set whoever
  // is to move, for 350.
  setPosition({{RK, "f0"}, {BK, "d8"}, {BC1, "e8"}, {RC1, "d2"}, {RR1, "a6"}}, Red);
  r = {};
  EXPECT_EQ(fileThreat(r, "e8"), 25 + 350);
  EXPECT_EQ(r.redThreat, 1);
  EXPECT_EQ(r.redThreatMove, mv("a6d6"));
}

TEST(CannonFileThreat, AHorseScreenBelowTheKing) {
  setPosition({{RK, "d0"}, {BK, "e9"}, {RC1, "e3"}, {RH1, "c6"}}, Red);
  ScoreRecord r{};
  EXPECT_EQ(fileThreat(r, "d9", "f9"), 3500);
  EXPECT_EQ(r.redThreatMove, mv("c6e7"));
  setPosition({{RK, "d0"}, {BK, "e9"}, {RC1, "e3"}, {RH1, "c6"}}, Black);
  r = {};
  EXPECT_EQ(fileThreat(r, "d9", "f9"), 350);
  setPosition({{RK, "d0"}, {BK, "e9"}, {BA1, "d9"}, {RC1, "e3"}, {RH1, "c6"}}, Red);
  r = {};
  EXPECT_EQ(fileThreat(r, "d9", "f9"), 25);  // the advisor steps to e8
  EXPECT_EQ(r.redThreat, 0);
}

TEST(CannonMateThreat, TheKingOnTheBonusSquareCountsForBlackOnly) {
  // Red: horse e7 in front of the king on e9, the cannon slides to e5.
  setPosition({{RK, "d0"}, {BK, "e9"}, {RH1, "e7"}, {RC1, "a5"}}, Red);
  ScoreRecord r{};
  EXPECT_EQ(probe([](ScoreRecord& rec) { return evalRedCannonMateThreat(sq("e8"), sq("e5"), sq("e9"), rec); }, r),
            3500);
  EXPECT_EQ(r.redThreatMove, mv("a5e5"));
  setPosition({{RK, "d0"}, {BK, "e9"}, {BA1, "d9"}, {RH1, "e7"}, {RC1, "a5"}}, Black);
  r = {};
  // Black to move; the advisor on d9 can step to e8.
  EXPECT_EQ(probe([](ScoreRecord& rec) { return evalRedCannonMateThreat(sq("e8"), sq("e5"), sq("d9"), rec); }, r),
            50);
  setPosition({{RK, "d0"}, {BK, "e9"}, {BA1, "d9"}, {RH1, "e7"}, {RC1, "a5"}}, Red);
  r = {};
  EXPECT_EQ(probe([](ScoreRecord& rec) { return evalRedCannonMateThreat(sq("e8"), sq("e5"), sq("d9"), rec); }, r),
            50);
  // Black: horse e2 in front of the red king on e0, the cannon slides to e4.
  setPosition({{RK, "e0"}, {BK, "d9"}, {BH1, "e2"}, {BC1, "a4"}}, Black);
  r = {};
  EXPECT_EQ(probe([](ScoreRecord& rec) { return evalBlackCannonMateThreat(sq("e1"), sq("e4"), sq("e0"), rec); }, r),
            3500 + 100);
  EXPECT_EQ(r.blackThreat, 1);
  EXPECT_EQ(r.blackThreatMove, mv("a4e4"));
  setPosition({{RK, "e0"}, {BK, "d9"}, {BH1, "e2"}, {BC1, "a4"}}, Red);
  r = {};
  EXPECT_EQ(probe([](ScoreRecord& rec) { return evalBlackCannonMateThreat(sq("e1"), sq("e4"), sq("e0"), rec); }, r),
            50 + 350 + 100);
}

// Only the first award of an evaluation is mate-sized: an attacker to move
// whose threat is already set gets nothing from the jump, while the defender
// to move still sees 350 added.
TEST(CannonMateThreat, AfterAnEarlierAwardTheAttackerToMoveGetsNothing) {
  ScoreRecord r{};
  setPosition({{RK, "d0"}, {BK, "e9"}, {RH1, "e7"}, {RC1, "a5"}}, Red);
  r = {};
  r.redThreat = 1;
  EXPECT_EQ(probe([](ScoreRecord& rec) { return evalRedCannonMateThreat(sq("e8"), sq("e5"), sq("e9"), rec); }, r), 0);
  EXPECT_EQ(r.redThreatMove, 0u);
  setPosition({{RK, "d0"}, {BK, "e9"}, {RH1, "e7"}, {RC1, "a5"}}, Black);
  r = {};
  r.redThreat = 1;
  EXPECT_EQ(probe([](ScoreRecord& rec) { return evalRedCannonMateThreat(sq("e8"), sq("e5"), sq("e9"), rec); }, r),
            50 + 350);
  EXPECT_EQ(r.redThreatMove, mv("a5e5"));

  setPosition({{RK, "e0"}, {BK, "d9"}, {BH1, "e2"}, {BC1, "a4"}}, Black);
  r = {};
  r.blackThreat = 1;
  EXPECT_EQ(probe([](ScoreRecord& rec) { return evalBlackCannonMateThreat(sq("e1"), sq("e4"), sq("e0"), rec); }, r), 0);
  setPosition({{RK, "e0"}, {BK, "d9"}, {BH1, "e2"}, {BC1, "a4"}}, Red);
  r = {};
  r.blackThreat = 1;
  EXPECT_EQ(probe([](ScoreRecord& rec) { return evalBlackCannonMateThreat(sq("e1"), sq("e4"), sq("e0"), rec); }, r),
            50 + 350 + 100);
}

TEST(CannonMateThreat, OccupiedOrCoveredSquares) {
  setPosition({{RK, "d0"}, {BK, "e9"}, {RH1, "e7"}, {RC1, "a5"}, {BR1, "h5"}}, Red);
  ScoreRecord r{};
  auto run = [&](const char* gap, const char* target) {
    const Square s = sq(gap), t = sq(target);
    return probe([&](ScoreRecord& rec) { return evalRedCannonMateThreat(s, t, sq("e9"), rec); }, r);
  };
  EXPECT_EQ(run("e8", "e5"), 0);  // the chariot on h5 takes on e5
  EXPECT_EQ(run("e8", "e7"), 0);  // the target is taken
  EXPECT_EQ(run("e7", "e5"), 0);  // the gap is taken
  EXPECT_EQ(r.redThreat, 0);
}

}  // namespace
}  // namespace cc
