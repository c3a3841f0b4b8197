#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/make_move.h"
#include "cc_engine/position/move_picker.h"
#include "cc_engine/position/quiet_checks.h"
#include "cc_engine/position/keys/history_tables.h"
#include "cc_engine/position/keys/search_state.h"
#include "tests/support/check_oracle.h"
#include "tests/support/colour_mirror.h"
#include "tests/support/positions.h"
#include "tests/support/random_play.h"
#include "tests/support/random_positions.h"
#include "tests/support/reference_rules.h"

namespace cc {
namespace {

using test::mv;
using test::Placement;
using test::placement;
using test::sq;
namespace ref = test::ref;

std::vector<Move> listedChecks() {
  const MovePicker& mp = movePicker[searchPly];
  std::vector<Move> out;
  for (int i = 0; i < mp.checkCount; ++i) out.push_back(mp.checks[i].move);
  return out;
}

// Sets the position (red's case, or its colour twin for black) and generates;
// the checks are reported in red's terms.
std::vector<std::string> checksOf(const Placement& red, Side side, bool screens = true) {
  test::setPositionFor(side, red);
  iterationDepth = screens ? 10 : -1;
  generateQuietChecks();
  std::vector<std::string> out;
  for (Move m : listedChecks()) out.push_back(test::moveTextInRedTerms(m, side));
  return out;
}

using Texts = std::vector<std::string>;

class QuietChecks : public ::testing::TestWithParam<Side> {
 protected:
  void SetUp() override { clearHistoryTables(); }
  Side side() const { return GetParam(); }
};

TEST_P(QuietChecks, NothingWithoutHorsesPawnsChariotsOrCannons) {
  // Old entries stay, the count drops to 0.
  test::setPositionFor(side(), placement({{1, "d0"}, {17, "e9"}, {2, "e1"}, {4, "c0"}}));
  movePicker[0].checkCount = 7;
  movePicker[0].checks[0].move = 12345;
  generateQuietChecks();
  EXPECT_EQ(movePicker[0].checkCount, 0);
  EXPECT_EQ(movePicker[0].checks[0].move, 12345u);
}

TEST_P(QuietChecks, HorseLegScreens) {
  // The red horse d7 jumps onto e9 over d8.
  const auto base = {std::pair<PieceIndex, const char*>{1, "d0"}, {17, "e9"}, {6, "d7"}};
  auto with = [&](PieceIndex p, const char* s) {
    Placement pl = placement(base);
    pl.emplace_back(p, sq(s));
    return pl;
  };
  // Own elephant, advisor or king on the leg: nothing; nor an enemy piece.
  for (PieceIndex blocker : {4, 2, 22})
    EXPECT_EQ(checksOf(with(blocker, "d8"), side()), Texts{}) << blocker;
  // An own chariot there: its slides +1, -1, -16, +16 (d7 blocks -1), then
  // again its direct checks d9 and e8 in the chariot family.
  EXPECT_EQ(checksOf(with(8, "d8"), side()),
            (Texts{"d8d9", "d8e8", "d8f8", "d8g8", "d8h8", "d8i8", "d8c8", "d8b8", "d8a8", "d8d9", "d8e8"}));
  // A pawn: sideways, then forward; then the same two as pawn checks.
  EXPECT_EQ(checksOf(with(12, "d8"), side()), (Texts{"d8c8", "d8e8", "d8d9", "d8e8", "d8d9"}));
}

TEST_P(QuietChecks, PawnCheckZone) {
  // A black pawn on b2 beside... seen from red: a red pawn on b7 with the
  // black king on d7 could step to c7, but b7 lies outside the zone.
  EXPECT_EQ(checksOf(placement({{1, "d0"}, {17, "d7"}, {12, "b7"}}), side()), Texts{});
  // One file toward a and one rank toward its own side: in front, then beside.
  EXPECT_EQ(checksOf(placement({{1, "e0"}, {17, "d7"}, {12, "c6"}}), side()), (Texts{"c6d6", "c6c7"}));
  // The same on the file-i side, two ranks in front, two files aside.
  EXPECT_EQ(checksOf(placement({{1, "e0"}, {17, "d7"}, {12, "e6"}}), side()), (Texts{"e6d6", "e6e7"}));
  EXPECT_EQ(checksOf(placement({{1, "e0"}, {17, "e9"}, {12, "e7"}}), side()), (Texts{"e7e8"}));
  EXPECT_EQ(checksOf(placement({{1, "d0"}, {17, "e8"}, {12, "g8"}}), side()), (Texts{"g8f8"}));
  EXPECT_EQ(checksOf(placement({{1, "d0"}, {17, "e8"}, {12, "c8"}}), side()), (Texts{"c8d8"}));
  // Targets must be empty.
  EXPECT_EQ(checksOf(placement({{1, "e0"}, {17, "d7"}, {12, "c6"}, {28, "d6"}}), side()), (Texts{"c6c7"}));
}

TEST_P(QuietChecks, ChariotScreens) {
  // The only piece between the chariot e1 and the king e9.
  EXPECT_EQ(checksOf(placement({{1, "d0"}, {17, "e9"}, {8, "e1"}, {14, "e3"}}), side()), Texts{});
  EXPECT_EQ(checksOf(placement({{1, "d0"}, {17, "e9"}, {8, "e1"}, {10, "e3"}}), side()),
            (Texts{"e3d3", "e3c3", "e3b3", "e3a3", "e3f3", "e3g3", "e3h3", "e3i3"}));
  // On a shared rank the cannon screen gives nothing.
  EXPECT_EQ(checksOf(placement({{1, "d0"}, {17, "e8"}, {8, "a8"}, {10, "c8"}}), side()), Texts{});
  // A crossed pawn on the file steps aside; a horse jumps on either line.
  EXPECT_EQ(checksOf(placement({{1, "d0"}, {17, "e9"}, {8, "e1"}, {14, "e5"}}), side()), (Texts{"e5d5", "e5f5"}));
  // The horse first checks directly over d6, then jumps in its side's order
  // (black's, seen from red, takes each pair the other way round).
  EXPECT_EQ(checksOf(placement({{1, "d0"}, {17, "e8"}, {8, "a8"}, {6, "c8"}}), side()),
            (side() == Red ? Texts{"c8d6", "c8e7", "c8e9", "c8a9", "c8a7", "c8b6", "c8d6"}
                           : Texts{"c8d6", "c8e9", "c8e7", "c8a7", "c8a9", "c8d6", "c8b6"}));
}

TEST_P(QuietChecks, CannonScreensNeedExactlyTwoPieces) {
  const auto withBetween = [](std::initializer_list<std::pair<PieceIndex, const char*>> between) {
    Placement pl = placement({{1, "d0"}, {17, "e9"}, {10, "e2"}});
    for (const auto& [p, s] : between) pl.emplace_back(p, sq(s));
    return pl;
  };
  EXPECT_EQ(checksOf(withBetween({{8, "e5"}}), side()), Texts{});
  EXPECT_EQ(checksOf(withBetween({{14, "e4"}, {13, "e5"}, {12, "e6"}}), side()), Texts{});
  // Two own pieces: the one on the lower square number first (for red the
  // one nearer the black king, for black the one farther from the red king).
  const Texts e6 = {"e6d6", "e6f6"}, e5 = {"e5d5", "e5f5"};
  auto cat = [](Texts a, const Texts& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  EXPECT_EQ(checksOf(withBetween({{13, "e5"}, {12, "e6"}}), side()), side() == Red ? cat(e6, e5) : cat(e5, e6));
  // A chariot slides -16 then +16 off the file, a cannon +16 then -16.
  const Texts chariot = {"e6f6", "e6g6", "e6h6", "e6i6", "e6d6", "e6c6", "e6b6", "e6a6"};
  const Texts cannon = {"e4d4", "e4c4", "e4b4", "e4a4", "e4f4", "e4g4", "e4h4", "e4i4"};
  EXPECT_EQ(checksOf(withBetween({{8, "e6"}, {11, "e4"}}), side()),
            side() == Red ? cat(chariot, cannon) : cat(cannon, chariot));
  // An enemy piece between is passed over, the own one listed.
  EXPECT_EQ(checksOf(withBetween({{30, "e6"}, {13, "e5"}}), side()), (Texts{"e5d5", "e5f5"}));
  // Along a rank: a pawn steps forward, a cannon slides +1 then -1 (+1 is
  // toward red's back rank for both sides).
  const Texts down = {"c8c7", "c8c6", "c8c5", "c8c4", "c8c3", "c8c2", "c8c1", "c8c0"};
  EXPECT_EQ(checksOf(placement({{1, "d0"}, {17, "e8"}, {10, "a8"}, {12, "b8"}, {11, "c8"}}), side()),
            (side() == Red ? cat(cat(down, {"c8c9"}), {"b8b9"}) : cat(cat({"c8c9"}, down), {"b8b9"})));
}

TEST_P(QuietChecks, ScreensOnlyWithinTheIterationDepth) {
  // A horse check (c5 over d7), a leg screen (the pawn f8 under the horse
  // g8), a pawn check (f8), a chariot screen (the cannon e5 between e2 and
  // e9) and a cannon screen (chariot h9 and elephant g9 between i9 and e9).
  const Placement pl = placement({{1, "d0"}, {17, "e9"}, {6, "c5"}, {7, "g8"}, {12, "f8"}, {8, "e2"},
                                  {10, "e5"}, {11, "i9"}, {9, "h9"}, {4, "g9"}});
  const Texts shallow = {"c5d7", "f8e8", "f8f9", "f8e8", "f8f9"};
  const Texts screens = {"e5d5", "e5f5", "e5g5", "e5h5", "e5i5", "h9h8", "h9h7", "h9h6",
                         "h9h5", "h9h4", "h9h3", "h9h2", "h9h1", "h9h0"};
  Texts all = shallow;
  all.insert(all.end(), screens.begin(), screens.end());
  EXPECT_EQ(checksOf(pl, side(), false), shallow);
  EXPECT_EQ(checksOf(pl, side(), true), all);
  // The cut-off compares with searchPly: at the iteration depth itself the
  // screens are still listed.
  test::setPositionFor(side(), pl);
  searchPly = iterationDepth = 6;
  generateQuietChecks();
  EXPECT_EQ(movePicker[6].checkCount, static_cast<int>(all.size()));
  searchPly = 7;
  generateQuietChecks();
  EXPECT_EQ(movePicker[7].checkCount, static_cast<int>(shallow.size()));
  searchPly = 0;
}

TEST_P(QuietChecks, ScoresAreTheHistoryRatioOfTheMover) {
  const Placement pl = placement({{1, "e0"}, {17, "d7"}, {12, "c6"}});
  test::setPositionFor(side(), pl);
  const Placement moved = test::placementFor(side(), pl);
  const PieceKind pawn = side() == Red ? kind::RedPawn : kind::BlackPawn;
  const Square from = moved[2].second, to = side() == Red ? sq("d6") : sq("d3");
  historyGood[pawn][pairIndex(from, to)] = 3;
  historyTried[pawn][pairIndex(from, to)] = 2;
  generateQuietChecks();
  ASSERT_EQ(movePicker[0].checkCount, 2);
  EXPECT_EQ(movePicker[0].checks[0].move, makeMoveValue(from, to));
  EXPECT_EQ(movePicker[0].checks[0].score, 300);
  EXPECT_EQ(movePicker[0].checks[1].score, 0);
}

TEST_P(QuietChecks, APinnedScreenIsListedAndRefusedWhenPlayed) {
  // The cannon d8 stands on the leg of the horse c8's jump onto e9 and is the
  // only piece between the black chariot d9 and the red king d0: its slides
  // along the d-file keep the king covered, those along rank 8 do not.
  const Placement pl = placement({{1, "d0"}, {17, "e9"}, {6, "c8"}, {10, "d8"}, {24, "d9"}});
  const Texts listed = checksOf(pl, side());
  EXPECT_EQ(listed.size(), 12u);
  test::setPositionFor(side(), pl);
  generateQuietChecks();
  std::vector<Move> refused;
  for (Move m : listedChecks())
    if (makeMove(m, 0)) unmakeMove();
    else refused.push_back(m);
  const Square d8 = side() == Red ? sq("d8") : sq("d1");
  const int rank = rankOf(d8);
  ASSERT_EQ(refused.size(), 5u);
  for (Move m : refused) EXPECT_TRUE(moveFrom(m) == d8 && rankOf(moveTo(m)) == rank) << test::moveText(m);
}

INSTANTIATE_TEST_SUITE_P(BothSides, QuietChecks, ::testing::Values(Red, Black),
                         [](const auto& instance) { return std::string(instance.param == Red ? "Red" : "Black"); });

// ---- properties -------------------------------------------------------------

std::map<Move, int> listedMultiset() {
  std::map<Move, int> out;
  for (Move m : listedChecks()) ++out[m];
  return out;
}

// Checks the generator against the oracle on the working position, with and
// without the screen searches; returns the number of checks listed.
int checkAgainstOracle(const std::string& where) {
  const ref::Board b = ref::snapshot();
  const Side side = sideToMove == Red ? Red : Black;
  int listed = 0;
  for (bool screens : {true, false}) {
    iterationDepth = screens ? searchPly : searchPly - 1;
    generateQuietChecks();
    const std::map<Move, int> expected = test::expectedQuietChecks(b, side, screens);
    const std::map<Move, int> got = listedMultiset();
    EXPECT_EQ(got, expected) << where << (screens ? " with screens" : " without screens");
    for (Move m : listedChecks()) {
      // Each one a quiet move that checks, whatever it does to the own king.
      EXPECT_EQ(b[moveTo(m)], 0) << where;
      const ref::Board after = ref::after(b, m);
      EXPECT_FALSE(ref::attackersOf(after, side, after.squareOf(side == Red ? 17 : 1)).empty()) << where;
    }
    listed += movePicker[searchPly].checkCount;
  }
  return listed;
}

TEST(QuietCheckProperties, RandomPositionsCrowdedAroundTheEnemyKing) {
  clearHistoryTables();
  std::mt19937 rng(1114);
  int listed = 0, duplicates = 0;
  for (int i = 0; i < 1500; ++i) {
    test::setRandomPosition(rng, {.toMove = Side(i & 1), .keepProbability = 0.75});
    searchPly = i % 5;
    listed += checkAgainstOracle("position " + std::to_string(i));
    for (const auto& [m, n] : listedMultiset()) duplicates += n - 1;
    searchPly = 0;
  }
  EXPECT_GT(listed, 3000);  // the positions are rich in checks
  EXPECT_GT(duplicates, 0);  // and show moves that two families produce
}

TEST(QuietCheckProperties, PositionsOfRandomGames) {
  clearHistoryTables();
  int listed = 0;
  for (std::uint32_t seed = 1; seed <= 60; ++seed) {
    test::setStartPosition();
    const int plies = test::randomPlayout(seed, 100);
    // Make the position reached the root of a fresh game.
    test::Placement pl;
    for (PieceIndex p = 1; p < kPieceSlots; ++p)
      if (posPiece[p]) pl.emplace_back(p, posPiece[p]);
    test::setPositionKeepingTables(pl, sideToMove == Red ? Red : Black);
    listed += checkAgainstOracle("game " + std::to_string(seed) + " after " + std::to_string(plies));
  }
  EXPECT_GT(listed, 50);
}

}  // namespace
}  // namespace cc
