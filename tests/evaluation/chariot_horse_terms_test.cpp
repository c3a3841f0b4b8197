#include "cc_engine/evaluation/chariot_horse_terms.h"

#include <gtest/gtest.h>

#include <random>

#include "cc_engine/evaluation/pinned_pieces.h"
#include "cc_engine/position/tables/pattern_tables.h"
#include "cc_engine/position/board.h"
#include "tests/support/colour_mirror.h"
#include "tests/support/position_snapshot.h"
#include "tests/support/positions.h"
#include "tests/support/random_positions.h"

namespace cc {
namespace {

constexpr PieceIndex RK = 1, RA1 = 2, RA2 = 3, RE1 = 4, RE2 = 5, RH1 = 6, RR1 = 8, RR2 = 9,
                     RC1 = 10, RP1 = 12;
constexpr PieceIndex BK = 17, BA1 = 18, BA2 = 19, BE1 = 20, BE2 = 21, BH1 = 22, BR1 = 24, BR2 = 25,
                     BC1 = 26, BP1 = 28;

using Terms = void (*)(FullEvalState&);

struct Setting {
  Side toMove = Red;
  int phase = 0;
  int phaseValue = 0;  // of the side that gains
  int pawnsInZone = 0;
  int horsesOnPost = 0;
};

// What the terms of side S add to its sum on the working position.
template <Side S>
std::int32_t gainHere(const Setting& s, Terms terms) {
  constexpr Side O = opponent(S);
  ScoreRecord record{};
  (S == Red ? record.redPawnsInZone : record.blackPawnsInZone) = static_cast<std::uint8_t>(s.pawnsInZone);
  (S == Red ? record.redKnightsOnPost : record.blackKnightsOnPost) = static_cast<std::uint8_t>(s.horsesOnPost);
  FullEvalState e(record);
  e.phase = s.phase;
  e.phaseValue[S] = s.phaseValue;
  terms(e);
  return e.sum<S>() - e.sum<O>();
}

template <Side S>
std::int32_t gain(const test::Placement& pieces, const Setting& s, Terms terms) {
  test::setPosition(pieces, s.toMove);
  return gainHere<S>(s, terms);
}

struct Case {
  const char* name;
  test::NamedPlacement pieces;  // red's form: red gains
  Setting setting;
  std::int32_t expected;
};

// Each case is told for red and checked for black on the colour twin.
void expectBothCopies(const Case& c, Terms red = evalChariotHorsePinTerms<Red>,
                      Terms black = evalChariotHorsePinTerms<Black>) {
  const test::Placement pieces = test::placement(c.pieces);
  EXPECT_EQ(gain<Red>(pieces, c.setting, red), c.expected) << c.name << " (red)";
  Setting twin = c.setting;
  twin.toMove = opponent(c.setting.toMove);
  EXPECT_EQ(gain<Black>(test::colourMirrored(pieces), twin, black), c.expected) << c.name << " (black)";
}

TEST(ChariotHorseTerms, SquareTables) {
  const struct {
    const char* square;
    int zone;           // redChariotZone
    const char* inward; // edgeInwardSquare, "" for none
  } rows[] = {{"e0", 0, "e1"}, {"e1", 0, ""},   {"d0", 1, "d1"}, {"f1", 1, ""},   {"c1", 0, ""},
              {"d2", 1, ""},   {"c2", 0, ""},   {"f6", 1, ""},   {"g6", 0, ""},   {"a7", 1, "b7"},
              {"a9", 1, "b9"}, {"i0", 0, "h0"}, {"e9", 1, "e8"}, {"i4", 0, "h4"}, {"e5", 1, ""}};
  for (const auto& row : rows) {
    const Square at = test::sq(row.square);
    EXPECT_EQ(redChariotZone[at], row.zone) << row.square;
    EXPECT_EQ(blackChariotZone[test::rankMirror(at)], row.zone) << row.square;
    EXPECT_EQ(edgeInwardSquare[at], *row.inward ? test::sq(row.inward) : 0) << row.square;
  }
}

// Two red chariots beside a black king on the f-file (d-file): 25 each on the
// king's wing, 50 when both are there, then 300 less 150 for each black
// chariot on that wing of black's half, a third more when the chariots stand
// on different files. Black keeps both elephants and both advisors.
TEST(ChariotHorseTerms, ChariotsOnTheKingsWing) {
  const test::NamedPlacement guards = {{RK, "e0"}, {BA1, "d9"}, {BA2, "e8"}, {BE1, "c9"}, {BE2, "e7"}};
  auto with = [&](test::NamedPlacement more, const char* king = "f9") {
    more.insert(more.end(), guards.begin(), guards.end());
    more.push_back({BK, king});
    return more;
  };
  const Case cases[] = {
      {"both black chariots on the wing: 300 - 300 = 0",
       with({{RR1, "g7"}, {RR2, "h8"}, {BR1, "i5"}, {BR2, "h5"}}), {}, 100},
      {"no black chariot on the wing", with({{RR1, "g7"}, {RR2, "h8"}, {BR1, "a5"}, {BR2, "b5"}}), {}, 500},
      {"one black chariot on the wing", with({{RR1, "g7"}, {RR2, "h8"}, {BR1, "i5"}, {BR2, "b5"}}), {}, 300},
      {"chariots on one file", with({{RR1, "g7"}, {RR2, "g8"}, {BR1, "a5"}, {BR2, "b5"}}), {}, 400},
      {"a cannon beyond both on the king's rank",
       with({{RR1, "g7"}, {RR2, "h8"}, {RC1, "i9"}, {BR1, "i5"}, {BR2, "h5"}}), {}, 200},
      {"one chariot on the wing", with({{RR1, "g7"}, {RR2, "a0"}, {BR1, "a5"}, {BR2, "b5"}}), {}, 25},
      {"king on the d-file", with({{RR1, "c7"}, {RR2, "b8"}, {BR1, "i5"}, {BR2, "h5"}}, "d9"), {}, 500},
  };
  for (const Case& c : cases) expectBothCopies(c);
}

// Black horses hemmed in at the edge and by red pawns; black keeps its
// advisors, so only the horse terms speak.
TEST(ChariotHorseTerms, HemmedHorses) {
  const test::NamedPlacement base = {{RK, "e0"}, {BK, "e9"}, {BA1, "d9"}, {BA2, "f9"}};
  auto with = [&](test::NamedPlacement more) {
    more.insert(more.end(), base.begin(), base.end());
    return more;
  };
  const Case cases[] = {
      // 33 for the empty square inward; the pawn two files in and two ranks
      // down: 50 + (149 - 33 * 2).
      {"horse on i7, pawn on g5", with({{BH1, "i7"}, {RP1, "g5"}}), {}, 33 + 133},
      {"horse on h7, pawn on f5", with({{BH1, "h7"}, {RP1, "f5"}}), {}, 50},
      // Inward b8 holds a pawn (40 + 50), the pawn below (66), a piece below
      // (2 * 25), and on the back rank the pawn below is worth 225.
      {"horse on b9, pawn on b8", with({{BH1, "b9"}, {RP1, "b8"}}), {}, 90 + 66 + 50 + 225},
      {"horse on a9 caught by a horse on d6", with({{BH1, "a9"}, {RH1, "d6"}}), {}, 33 + 100},
      {"horse on a9, the horse's leg blocked", with({{BH1, "a9"}, {RH1, "d6"}, {RP1, "d7"}}), {}, 33},
      {"horse on c2 before a pawn", with({{BH1, "c2"}, {RP1, "c3"}}), {}, 50 + 20},
      {"horse on c2 in the guards' net",
       with({{BH1, "c2"}, {RE1, "c0"}, {RE2, "e2"}, {RA1, "e1"}, {RA2, "d0"}}), {}, 50},
      {"horse on g1 behind the elephant", with({{BH1, "g1"}, {RE1, "g0"}}), {}, 25},
      {"horse on g1, g2 taken", with({{BH1, "g1"}, {RE1, "g0"}, {BP1, "g2"}}), {}, 50 + 20},
  };
  for (const Case& c : cases) expectBothCopies(c);
}

// The middle-game patterns run only while both sides keep their majors.
TEST(ChariotHorseTerms, PhaseTerms) {
  const test::NamedPlacement base = {{RK, "e0"}, {BK, "e9"}, {BA1, "d9"}, {BA2, "f9"}};
  auto with = [&](test::NamedPlacement more) {
    more.insert(more.end(), base.begin(), base.end());
    return more;
  };
  const Setting phase1{Red, 1}, phase2{Red, 2};
  const Case cases[] = {
      // The chariot on a0 behind the cannon on a4 skewers the horse on a7
      // (33 for the horse's empty inward square).
      {"skewered horse", with({{RR1, "a0"}, {BC1, "a4"}, {BH1, "a7"}}), phase1, 150 + 33},
      {"skewered horse, guarded", with({{RR1, "a0"}, {BC1, "a4"}, {BH1, "a7"}, {BE1, "c9"}}), phase1, 50 + 33},
      {"skewer in the endgame", with({{RR1, "a0"}, {BC1, "a4"}, {BH1, "a7"}}), {}, 33},
      {"cannon on b3 before a horse, phase 2", with({{BC1, "b3"}, {RH1, "b4"}}), phase2, 25},
      {"cannon on b3 before a horse, phase 1", with({{BC1, "b3"}, {RH1, "b4"}}), phase1, 0},
      {"trapped chariot",
       with({{BR1, "g2"}, {RP1, "g3"}, {RA1, "e1"}, {RE1, "g0"}, {RE2, "e2"}}), phase1, 100},
      {"chariot on g2, g3 empty", with({{BR1, "g2"}, {RA1, "e1"}, {RE1, "g0"}, {RE2, "e2"}}), phase1, 0},
  };
  for (const Case& c : cases) expectBothCopies(c);
}

TEST(ChariotHorseTerms, PinnedPiecesCountForThePinner) {
  const test::Placement pieces = test::placement(
      {{RK, "d0"}, {RR1, "e3"}, {BK, "e9"}, {BA1, "d9"}, {BA2, "f9"}, {BH1, "e8"}});
  test::setPosition(pieces, Red);
  const std::int32_t pin = evalPinnedBlackPiece(BH1);
  ASSERT_GT(pin, 0);
  EXPECT_EQ(gain<Red>(pieces, {}, evalChariotHorsePinTerms<Red>), pin);
  EXPECT_EQ(gain<Black>(test::colourMirrored(pieces), {Black}, evalChariotHorsePinTerms<Black>), pin);
}

// Two chariots on the last advisor, on d9. The base: 25 * 2 (elephants) +
// 100 / 3 (advisor) + 25 (majors) + 25 * 2 (both chariots in the zone, no
// unblockable check) + 33 (a chariot reaches the advisor) + 50 (both in the
// zone) = 241; the rest comes from what defends the advisor.
TEST(AttackOnKingShortOfAdvisors, LastAdvisor) {
  const Setting s{Red, 0, 10};
  const test::NamedPlacement base = {{RK, "f0"}, {BK, "e9"}, {BA1, "d9"}};
  auto with = [&](test::NamedPlacement more) {
    more.insert(more.end(), base.begin(), base.end());
    return more;
  };
  const Case cases[] = {
      {"advisor guarded by a horse", with({{RR1, "a9"}, {RR2, "d4"}, {BH1, "c7"}}), s, 241 + 50},
      {"advisor guarded, a chariot pinned near its king",
       with({{RR1, "a9"}, {RR2, "d0"}, {BH1, "c7"}, {BR1, "a0"}}), s, 241 + 50},
      {"advisor alone, king beside it", with({{RR1, "a9"}, {RR2, "d4"}}), s, 241 + 500},
      {"advisor alone, a chariot pinned near its king", with({{RR1, "a9"}, {RR2, "d0"}, {BR1, "a0"}}), s,
       241 + 185},
      {"red's phase value 4", with({{RR1, "a9"}, {RR2, "d4"}}), {Red, 0, 4}, 0},
  };
  for (const Case& c : cases)
    expectBothCopies(c, evalAttackOnKingShortOfAdvisors<Red>, evalAttackOnKingShortOfAdvisors<Black>);
}

// The chariot on a5 may go to e5 beside the bare king only when black's
// exchange there costs red less than a pawn: the black chariot on g5 takes,
// the pawn on e4 takes back, and a chariot behind on h5 makes it -100.
TEST(AttackOnKingShortOfAdvisors, AttackSquareNeedsAnExchangeAboveMinusOneHundred) {
  const Setting s{Red, 0, 10};
  // 25 * 2 + 200 / 3 + 25; a9 counts (25) and the first counted square 25 * 2;
  // without advisors or elephants 75 + 25 + 50 - 200 / 3 and the pawn 33.
  const int base = 141 + 25 + 50 + 84 + 33;
  const test::NamedPlacement common = {{RK, "f0"}, {RR1, "a5"}, {RR2, "a0"}, {RP1, "e4"}, {BK, "e9"},
                                       {BR1, "g5"}};
  auto with = [&](test::NamedPlacement more) {
    more.insert(more.end(), common.begin(), common.end());
    return more;
  };
  const Case cases[] = {
      {"exchange at -100", with({{BR2, "h5"}}), s, base},
      {"exchange at 0", with({{BR2, "h6"}}), s, base + 25},
  };
  for (const Case& c : cases)
    expectBothCopies(c, evalAttackOnKingShortOfAdvisors<Red>, evalAttackOnKingShortOfAdvisors<Black>);
}

// Pawns around a bare king on its home square: black's copy reads the net
// from the other wing, so the colour twins differ where the net is lopsided.
TEST(AttackOnKingShortOfAdvisors, PawnNetOnTheHomeSquare) {
  const Setting s{Red, 0, 10, 2};
  const struct {
    std::vector<const char*> pawns;
    std::int32_t redMinusBlack;
  } rows[] = {{{"d8", "f8"}, 0}, {{"d8", "f7"}, 0}, {{"f8", "d7"}, 0}, {{"d8", "f8", "d7"}, 200},
              {{"d8", "f8", "f7"}, -200}};
  for (const auto& row : rows) {
    test::Placement pieces = test::placement({{RK, "d0"}, {BK, "e9"}});
    PieceIndex p = RP1;
    for (const char* at : row.pawns) pieces.emplace_back(p++, test::sq(at));
    const std::int32_t red = gain<Red>(pieces, s, evalAttackOnKingShortOfAdvisors<Red>);
    const std::int32_t black =
        gain<Black>(test::colourMirrored(pieces), {Black, 0, 10, 2}, evalAttackOnKingShortOfAdvisors<Black>);
    EXPECT_EQ(red - black, row.redMinusBlack) << row.pawns.size() << " pawns, first " << row.pawns[0];
  }
}

// Whether the lopsided home-square net can tell the two copies apart here.
bool lopsidedNet(const test::Placement& pieces, const Setting& s) {
  if (s.pawnsInZone <= 1) return false;
  bool kingHome = false, pawnNear = false;
  for (const auto& [p, at] : pieces) {
    kingHome |= p == BK && at == test::sq("e9");
    for (const char* n : {"d8", "f8", "d7", "f7"}) pawnNear |= p >= RP1 && p <= RP1 + 4 && at == test::sq(n);
  }
  return kingHome && pawnNear;
}

// Over random positions the terms leave the position as they found it, and
// black's copy on the colour twin gives red's value.
TEST(ChariotHorseTerms, MirrorAndRestoreOverRandomPositions) {
  std::mt19937 rng(116);
  int compared = 0, scored = 0;
  for (int i = 0; i < 300; ++i) {
    test::RandomPositionOptions options;
    options.toMove = i % 2 == 0 ? Red : Black;
    options.crowding = i % 3 == 0 ? test::Crowding::Spread : test::Crowding::AroundEnemyKing;
    options.keepProbability = 0.4 + 0.5 * (i % 5) / 4;
    const test::Placement pieces = test::randomPlacement(rng, options);
    const Setting s{options.toMove, static_cast<int>(rng() % 3), static_cast<int>(rng() % 16),
                    static_cast<int>(rng() % 4), static_cast<int>(rng() % 3)};

    test::setPositionKeepingTables(pieces, s.toMove);
    const test::PositionSnapshot before = test::snapshotPosition();
    const std::int32_t red = gainHere<Red>(s, evalChariotHorsePinTerms<Red>);
    const test::PositionSnapshot after = test::snapshotPosition();
    ASSERT_EQ(before, after) << "red's copy, position " << i << ": " << test::describeDifference(before, after);

    if (lopsidedNet(pieces, s)) continue;
    Setting twin = s;
    twin.toMove = opponent(s.toMove);
    test::setPositionKeepingTables(test::colourMirrored(pieces), twin.toMove);
    const test::PositionSnapshot beforeTwin = test::snapshotPosition();
    EXPECT_EQ(gainHere<Black>(twin, evalChariotHorsePinTerms<Black>), red) << "position " << i;
    ASSERT_EQ(beforeTwin, test::snapshotPosition()) << "black's copy, position " << i;
    ++compared;
    scored += red != 0;
  }
  EXPECT_GT(compared, 200);
  EXPECT_GT(scored, compared / 2);  // the positions do reach the terms
}

}  // namespace
}  // namespace cc
