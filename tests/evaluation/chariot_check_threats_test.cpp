#include <gtest/gtest.h>

#include "cc_engine/evaluation/chariot_check_threats.h"
#include "cc_engine/position/tables/route_tables.h"
#include "cc_engine/position/board.h"
#include "tests/support/position_snapshot.h"
#include "tests/support/positions.h"

namespace cc {
namespace {

using test::mv;
using test::setPosition;
using test::sq;

constexpr PieceIndex RK = 1, RH1 = 6, RH2 = 7, RR1 = 8, RR2 = 9, RC1 = 10;
constexpr PieceIndex BK = 17, BA1 = 18, BA2 = 19, BE1 = 20, BH1 = 22, BH2 = 23, BR1 = 24, BR2 = 25;
constexpr PieceIndex BC1 = 26;

using Pieces = std::initializer_list<std::pair<PieceIndex, const char*>>;

// Runs a term on a fresh record and checks that the board is as it was.
template <typename Term>
std::int32_t probe(Term term, ScoreRecord& r) {
  const test::PositionSnapshot before = test::snapshotPositionAndRecords();
  const std::int32_t score = term(r);
  EXPECT_TRUE(before == test::snapshotPositionAndRecords()) << test::describeDifference(before, test::snapshotPositionAndRecords());
  return score;
}

TEST(ChariotUnblockableCheck, AttackSquaresBesideTheKingDoNotCount) {
  struct Case {
    const char* name;
    Pieces pieces;
    PieceIndex chariot;
    int expected;
  };
  const Case cases[] = {
      {"d9 is beside the king", {{RK, "d0"}, {BK, "e9"}, {RR1, "d5"}}, RR1, 0},
      {"f9 is two files away", {{RK, "e0"}, {BK, "d9"}, {RR1, "f5"}}, RR1, 1},
      {"a horse blocks on e9", {{RK, "e0"}, {BK, "d9"}, {RR1, "f5"}, {BH1, "g8"}}, RR1, 0},
      {"a chariot takes on f9", {{RK, "e0"}, {BK, "d9"}, {RR1, "f5"}, {BR1, "i9"}}, RR1, 0},
      {"an advisor to take on f9", {{RK, "e0"}, {BK, "d9"}, {RR2, "f5"}, {BA2, "f9"}}, RR2, 1},
      {"no way up the file", {{RK, "e0"}, {BK, "d9"}, {RR1, "f5"}, {BR1, "f8"}}, RR1, 0},
      {"pinned to its king", {{RK, "e0"}, {BK, "d9"}, {RR1, "f0"}, {BR1, "h0"}}, RR1, 0},
      {"off the board", {{RK, "e0"}, {BK, "d9"}, {RR1, "f5"}}, RR2, 0},
  };
  for (const Case& c : cases) {
    setPosition(c.pieces, Red);
    ScoreRecord r{};
    EXPECT_EQ(probe([&](ScoreRecord&) { return redChariotHasUnblockableCheck(c.chariot); }, r), c.expected)
        << c.name;
  }
}

TEST(ChariotCheckRoutes, FiftyPerRouteAndMoreWhenSafeOrTheAdvisorsAreGone) {
  struct Case {
    Pieces pieces;
    std::int32_t expected;
  };
  const Case cases[] = {
      {{{RK, "d0"}, {BK, "e9"}}, 0},
      {{{RK, "d0"}, {BK, "e9"}, {RR1, "d5"}, {BR1, "d7"}}, 0},  // no attack square: no advisor term
      {{{RK, "d0"}, {BK, "e9"}, {RR1, "d5"}}, 150 + 100},
      {{{RK, "d0"}, {BK, "e9"}, {RR1, "d5"}, {BA1, "e8"}}, 50 + 50},
      {{{RK, "d0"}, {BK, "e9"}, {RR1, "d5"}, {RR2, "i5"}, {BA1, "e8"}}, 50 + 150 + 50},
      {{{RK, "d0"}, {BK, "e9"}, {RR2, "i5"}, {BA1, "e8"}, {BA2, "f9"}}, 0},  // f9 blocks the rank
  };
  for (const Case& c : cases) {
    setPosition(c.pieces, Red);
    ScoreRecord r{};
    EXPECT_EQ(probe([](ScoreRecord&) { return evalRedChariotCheckRoutes(); }, r), c.expected);
  }
}

// ---- the horse's two routes ------------------------------------------------

class HorseCheckThreat : public ::testing::Test {
 protected:
  // From e5 the horse reaches the black king on e9 through d7 or f7, over
  // the leg e6 and the checking legs d8 and f8.
  static void place(Pieces extra, Side toMove) {
    std::vector<std::pair<PieceIndex, Square>> pieces = {
        {RK, sq("d0")}, {BK, sq("e9")}, {RH1, sq("e5")}};
    for (auto [p, name] : extra) pieces.emplace_back(p, sq(name));
    test::setPosition(pieces, toMove);
  }
  static std::int32_t run(ScoreRecord& r, Square skip1 = 0, Square skip2 = 0) {
    return probe([&](ScoreRecord& rec) { return evalRedKnightCheckThreat(RH1, rec, skip1, skip2); }, r);
  }
};

TEST_F(HorseCheckThreat, TwoUnstoppableRoutesWithBlackToMove) {
  place({}, Black);
  ScoreRecord r{};
  EXPECT_EQ(run(r), 25 + 350 + 25 + 350 + 75);
  EXPECT_EQ(r.redThreat, 1);
  const int pair = pairIndex(sq("e5"), sq("e9"));
  EXPECT_EQ(r.redThreatMove, makeMoveValue(sq("e5"), moveTo(horseRoute2[pair])));
  EXPECT_EQ(r.redSum, 0);
  EXPECT_EQ(r.blackThreat | r.blackThreatMove, 0u);
}

TEST_F(HorseCheckThreat, WithRedToMoveAnUnstoppableRouteResetsTheScore) {
  place({}, Red);
  ScoreRecord r{};
  EXPECT_EQ(run(r), 3500 + 75);
  // Only one route left.
  ScoreRecord one{};
  EXPECT_EQ(run(one, sq("d7")), 3500);
  ScoreRecord black{};
  sideToMove = Black;
  EXPECT_EQ(run(black, 0, sq("f7")), 375);
}

TEST_F(HorseCheckThreat, BlockedTakenAndFlagged) {
  place({{BR1, "a8"}}, Black);  // the chariot can block d8 and f8
  ScoreRecord r{};
  EXPECT_EQ(run(r), 125 + 125 + 75);
  EXPECT_EQ(r.redThreat, 0);
  place({{BA1, "e8"}}, Black);  // the advisor takes on d7 and f7
  EXPECT_EQ(run(r), 25 + 25 + 75);
  EXPECT_EQ(r.redThreat, 0);
  place({{12, "d7"}}, Black);  // a red pawn holds d7; f7 is open
  r = {};
  EXPECT_EQ(run(r), 25 + 350);

  place({}, Red);
  r = {};
  r.redThreat = 1;
  EXPECT_EQ(run(r), 0);  // red to move has already found its threat
  sideToMove = Black;
  EXPECT_EQ(run(r), 825);
  setPosition({{RK, "d0"}, {BK, "e9"}, {RH1, "d3"}, {BR1, "d7"}}, Black);
  r = {};
  EXPECT_EQ(run(r), 0);  // the horse is pinned
  EXPECT_EQ(r.redThreat, 0);
}

// ---- chariot checks along the king's rank ----------------------------------

class ChariotRankThreat : public ::testing::Test {
 protected:
  // Black king on e9; its only flight square for a rank check is e8, which
  // the red horse on g7 covers. The chariot on a5 checks from a9.
  static void place(Pieces extra, Side toMove, bool horse = true) {
    std::vector<std::pair<PieceIndex, Square>> pieces = {{RK, sq("d0")}, {BK, sq("e9")}};
    if (horse) pieces.emplace_back(RH2, sq("g7"));
    for (auto [p, name] : extra) pieces.emplace_back(p, sq(name));
    test::setPosition(pieces, toMove);
  }
  static std::int32_t run(ScoreRecord& r, const char* f1 = "e8", Square f2 = 0) {
    const Square first = sq(f1);
    return probe([&](ScoreRecord& rec) { return evalRedChariotRankThreat(first, f2, rec); }, r);
  }
};

TEST_F(ChariotRankThreat, AnUnstoppableCheck) {
  place({{RR1, "a5"}}, Red);
  ScoreRecord r{};
  EXPECT_EQ(run(r), 50 + 3500);
  EXPECT_EQ(r.redThreat, 1);
  EXPECT_EQ(r.redThreatMove, mv("a5a9"));
  place({{RR1, "a5"}}, Black);
  r = {};
  EXPECT_EQ(run(r), 50 + 350);
  EXPECT_EQ(r.redThreatMove, mv("a5a9"));
}

TEST_F(ChariotRankThreat, BothChariotsWithRedToMove) {
  place({{RR1, "a5"}, {RR2, "i5"}}, Red);
  ScoreRecord r{};
  EXPECT_EQ(run(r), 50 + 3500 + 50 + 100);
  EXPECT_EQ(r.redThreatMove, mv("a5a9"));  // the second keeps the first move
  place({{RR1, "a5"}, {RR2, "i5"}}, Black);
  r = {};
  EXPECT_EQ(run(r), 50 + 350 + 50 + 350);
  EXPECT_EQ(r.redThreatMove, mv("i5i9"));
}

TEST_F(ChariotRankThreat, AGuardedBlockAndACannonBehind) {
  // The elephant can go to c9, where the black chariot on c4 guards it.
  place({{RR1, "a5"}, {BE1, "e7"}, {BR1, "c4"}}, Red);
  ScoreRecord r{};
  EXPECT_EQ(run(r), 50 + 50);
  EXPECT_EQ(r.redThreat, 0);
  place({{RR1, "a5"}, {BE1, "e7"}, {BR1, "c4"}, {RC1, "a2"}}, Red);
  EXPECT_EQ(run(r), 50 + 50 + 100);
  EXPECT_EQ(r.redThreat, 0);
}

TEST_F(ChariotRankThreat, GivingUpKeepsWhatWasAdded) {
  place({{RR1, "a5"}}, Red, /*horse=*/false);  // e8 is free and uncovered
  ScoreRecord r{};
  EXPECT_EQ(run(r), 50);
  EXPECT_EQ(r.redThreat, 0);
  place({{RR1, "a5"}, {BH1, "e8"}}, Red, false);  // a black horse on e8 must be covered too
  EXPECT_EQ(run(r), 50);
  place({{RR1, "a5"}, {BH1, "e8"}}, Red);
  EXPECT_EQ(run(r), 50 + 3500);
  place({{RR1, "a5"}, {BA1, "e8"}}, Red, false);  // the advisor could make room
  r = {};
  EXPECT_EQ(run(r), 50);
  place({{RR1, "a5"}, {BA1, "e8"}}, Red);  // covered, but it can block on d9
  EXPECT_EQ(run(r), 50 + 50);
  EXPECT_EQ(r.redThreat, 0);
  place({{RR1, "a5"}, {BH1, "b7"}}, Red);  // the horse takes on a9: nothing
  r = {};
  EXPECT_EQ(run(r), 0);
}

TEST_F(ChariotRankThreat, TheCornerAdvisorAwayFromTheChariot) {
  // King on d8: flights d9 (an advisor) and d7 (covered by the horse on c5).
  setPosition({{RK, "e0"}, {BK, "d8"}, {BA1, "d9"}, {RR1, "i5"}, {RH1, "c5"}}, Red);
  ScoreRecord r{};
  EXPECT_EQ(probe([](ScoreRecord& rec) { return evalRedChariotRankThreat(sq("d9"), sq("d7"), rec); }, r), 50);
  // Once d9 is attacked (the horse on b8) the advisor holds nothing; it can
  // still step to e8 in front of the king, a guarded block.
  setPosition({{RK, "e0"}, {BK, "d8"}, {BA1, "d9"}, {RR1, "i5"}, {RH1, "c5"}, {RH2, "b8"}}, Red);
  r = {};
  EXPECT_EQ(probe([](ScoreRecord& rec) { return evalRedChariotRankThreat(sq("d9"), sq("d7"), rec); }, r),
            100);
}

TEST_F(ChariotRankThreat, NothingToDo) {
  place({{RR1, "a5"}}, Red);
  ScoreRecord r{};
  r.redThreat = 1;
  EXPECT_EQ(run(r), 0);  // red to move already has its threat
  sideToMove = Black;
  EXPECT_EQ(run(r), 50 + 350);
  place({}, Red);
  r = {};
  EXPECT_EQ(run(r), 0);  // no chariot
  place({{RR1, "a5"}, {BH1, "a7"}}, Red);  // the file is shut: no attack square
  r = {};
  EXPECT_EQ(run(r), 0);
  EXPECT_EQ(r.redThreat | r.redThreatMove, 0u);
}

// ---- chariot checks along the king's file ----------------------------------

TEST(ChariotFileThreat, GuardedBlockBatteryAndHorses) {
  auto run = [](ScoreRecord& r) {
    return probe([](ScoreRecord& rec) { return evalRedChariotFileThreat(sq("d9"), sq("f9"), rec); }, r);
  };
  // The chariot on a6 checks from e6; both advisors hold their squares and
  // one can step to e8 in front of the king. (The red king stays off the
  // d-file, which it would cover.)
  setPosition({{RK, "f0"}, {BK, "e9"}, {BA1, "d9"}, {BA2, "f9"}, {RR1, "a6"}}, Red);
  ScoreRecord r{};
  EXPECT_EQ(run(r), 25 + 50);
  // A black horse takes on e6 ...
  setPosition({{RK, "f0"}, {BK, "e9"}, {BA1, "d9"}, {BA2, "f9"}, {RR1, "a6"}, {BH1, "d8"}}, Red);
  r = {};
  EXPECT_EQ(run(r), 0);
  // ... unless a cannon on e2 stands behind the chariot.
  setPosition({{RK, "f0"}, {BK, "e9"}, {BA1, "d9"}, {BA2, "f9"}, {RR1, "a6"}, {BH1, "d8"}, {RC1, "e2"}}, Red);
  r = {};
  EXPECT_EQ(run(r), 25 + 50 + 100);
  // A black horse as the first flight square must be shut in or covered.
  setPosition({{RK, "f0"}, {BK, "e9"}, {BH2, "d9"}, {BA2, "f9"}, {RR1, "a6"}}, Red);
  r = {};
  EXPECT_EQ(run(r), 25);
  setPosition({{RK, "f0"}, {BK, "e9"}, {BH2, "d9"}, {BC1, "d8"}, {BA2, "f9"}, {RR1, "a6"}}, Red);
  r = {};
  EXPECT_EQ(run(r), 25 + 50);
  EXPECT_EQ(r.redThreat, 0);
}

TEST(ChariotFileThreat, AnUnstoppableCheckDownTheFile) {
  // Flights d9 and f9 held by the king's own pieces, nothing to block.
  setPosition({{RK, "d0"}, {BK, "e9"}, {BC1, "d9"}, {BR2, "f9"}, {RR1, "a6"}}, Black);
  ScoreRecord r{};
  const std::int32_t s =
      probe([](ScoreRecord& rec) { return evalRedChariotFileThreat(sq("d9"), sq("f9"), rec); }, r);
  EXPECT_EQ(s, 25 + 350);
  EXPECT_EQ(r.redThreat, 1);
  EXPECT_EQ(r.redThreatMove, mv("a6e6"));
}

}  // namespace
}  // namespace cc
