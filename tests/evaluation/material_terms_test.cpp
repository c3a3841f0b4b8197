// The material and pattern terms of the full evaluation, called one group at
// a time on a state set up as the frame would set it.
#include <gtest/gtest.h>

#include <random>

#include "cc_engine/evaluation/full_evaluation_state.h"
#include "cc_engine/evaluation/material_patterns.h"
#include "cc_engine/evaluation/material_terms.h"
#include "cc_engine/position/board.h"
#include "tests/evaluation/material_symmetry.h"
#include "tests/support/colour_mirror.h"
#include "tests/support/positions.h"
#include "tests/support/random_positions.h"

namespace cc {
namespace {

constexpr PieceIndex RK = 1, RA1 = 2, RA2 = 3, RE1 = 4, RE2 = 5, RH1 = 6, RH2 = 7, RR1 = 8,
                     RC1 = 10, RC2 = 11, RP1 = 12;
constexpr PieceIndex BK = 17, BA1 = 18, BA2 = 19, BE1 = 20, BH1 = 22, BH2 = 23,
                     BR1 = 24, BC1 = 26, BC2 = 27, BP1 = 28, BP2 = 29, BP3 = 30;

// The phase and phase values as the frame sets them before the terms.
void prepare(FullEvalState& e) {
  const SideMaterial &r = e.side[Red], &b = e.side[Black];
  e.phase = r.majors >= 4 && b.majors >= 4 ? (r.pawns >= 3 && b.pawns >= 3 ? 2 : 1) : 0;
  e.phaseValue[Red] = e.record.redPawnsInZone + r.pawns / 2 + r.weight;
  e.phaseValue[Black] = e.record.blackPawnsInZone + b.pawns / 2 + b.weight;
}

test::NamedPlacement with(test::NamedPlacement base, const test::NamedPlacement& extra) {
  base.insert(base.end(), extra.begin(), extra.end());
  return base;
}

std::int32_t blackBalance(const test::NamedPlacement& pieces) {
  test::setPosition(test::placement(pieces), Red);
  ScoreRecord r{};
  FullEvalState e(r);
  prepare(e);
  evalMaterialBalance(e);
  return r.blackSum;
}

// Black's two extra pawns (on squares no other balance term reads) are worth
// 16 each against a red chariot, 33 each otherwise and 66 each in phase 0.
TEST(MaterialBalance, ExtraPawnValues) {
  struct Row {
    const char* name;
    test::NamedPlacement pieces;
    std::int32_t perPawn;
  } rows[] = {
      {"red chariot, phase 0",
       {{RK, "e0"}, {RR1, "a0"}, {RH1, "b0"}, {RC1, "h2"}, {BK, "e9"}, {BH1, "b9"}, {BH2, "h9"},
        {BC1, "b7"}, {BC2, "h7"}},
       16},
      {"no red chariot, phase 1",
       {{RK, "e0"}, {RH1, "b0"}, {RH2, "h0"}, {RC1, "b2"}, {RC2, "h2"}, {BK, "e9"}, {BR1, "a9"},
        {BH1, "b9"}, {BH2, "h9"}, {BC1, "b7"}},
       33},
      {"no red chariot, phase 0",
       {{RK, "e0"}, {RH1, "b0"}, {RC1, "b2"}, {RC2, "h2"}, {BK, "e9"}, {BR1, "a9"}, {BH1, "b9"},
        {BH2, "h9"}, {BC1, "b7"}},
       66},
  };
  for (const Row& row : rows) {
    const std::int32_t even = blackBalance(with(row.pieces, {{RP1, "a3"}, {BP1, "a6"}}));
    const std::int32_t twoUp =
        blackBalance(with(row.pieces, {{RP1, "a3"}, {BP1, "a6"}, {BP2, "i6"}, {BP3, "e6"}}));
    EXPECT_EQ(twoUp - even, 2 * row.perPawn) << row.name;
  }
}

// A bare red king with black pawns still in front of it: 1500 however many
// pawns qualify, nothing once none does.
TEST(ReducedMaterial, BareKingBonusIsAddedOnce) {
  struct Row {
    const char* king;
    int qualifying;  // of the pawns on d1 and f2
    std::int32_t bonus;
  } rows[] = {{"e0", 2, 1500}, {"e1", 1, 1500}, {"e2", 0, 0}};
  std::int32_t base = 0;
  for (const Row& row : {rows[2], rows[0], rows[1]}) {
    test::setPosition({{RK, row.king}, {BK, "e9"}, {BP1, "d1"}, {BP2, "f2"}}, Red);
    ScoreRecord r{};
    FullEvalState e(r);
    prepare(e);
    EXPECT_EQ(evalReducedMaterial(e), FullEvalNext::Continue) << row.king;
    EXPECT_EQ(e.winning[Red], 0);
    EXPECT_EQ(e.winning[Black], 1);
    if (row.qualifying == 0) base = r.blackSum;
    EXPECT_EQ(r.blackSum - base, row.bonus) << row.king;
  }
}

// Chariots facing across a pawn: the pawn's side gains when the enemy
// chariot is beyond it, the other side gets 20 when its own chariot is.
TEST(ChariotScreens, PawnBetweenFacingChariots) {
  struct Row {
    const char* name;
    test::NamedPlacement pieces;
    std::int32_t red, black;
  } rows[] = {
      {"red pawn on rank 6, black chariot above", {{RR1, "e3"}, {BR1, "e8"}, {RP1, "e6"}}, 85, 0},
      {"red pawn, red chariot above", {{RR1, "e8"}, {BR1, "e3"}, {RP1, "e6"}}, 0, 20},
      {"black pawn on rank 4, red chariot below", {{RR1, "e1"}, {BR1, "e8"}, {BP1, "e4"}}, 0, 71},
      {"black pawn, red chariot above", {{RR1, "e8"}, {BR1, "e1"}, {BP1, "e4"}}, 20, 0},
      {"two pieces between", {{RR1, "e1"}, {BR1, "e8"}, {BP1, "e4"}, {RP1, "e5"}}, 0, 0},
  };
  for (const Row& row : rows) {
    for (Side side : {Red, Black}) {
      // The colour mirror swaps the two amounts.
      const test::Placement red =
          test::placement(with({{RK, "d0"}, {BK, "f9"}}, row.pieces));
      test::setPositionFor(side, red);
      ScoreRecord r{};
      FullEvalState e(r);
      evalChariotScreens(e);
      EXPECT_EQ(side == Red ? r.redSum : r.blackSum, row.red) << row.name << " side " << side;
      EXPECT_EQ(side == Red ? r.blackSum : r.redSum, row.black) << row.name << " side " << side;
    }
  }
}

// One horse or cannon each, no chariots and no pawns: a drawish finish that
// halves the sums and divides M by 3 with three guards on each side, by 2
// with two on one side; fewer guards do not finish.
TEST(MaterialPatterns, MinorAgainstMinorFinishes) {
  struct Row {
    const char* name;
    test::NamedPlacement redGuards;
    FullEvalNext next;
    std::int32_t material;
  } rows[] = {
      {"three guards each", {{RA1, "d0"}, {RA2, "f0"}, {RE1, "c0"}}, FullEvalNext::Finish, 30},
      {"two on red's side", {{RA1, "d0"}, {RE1, "c0"}}, FullEvalNext::Finish, 45},
      {"one on red's side", {{RA1, "d0"}}, FullEvalNext::Continue, 90},
  };
  for (const Row& row : rows) {
    test::setPosition(test::placement(with({{RK, "e0"}, {RH1, "h2"}, {BK, "e9"}, {BA1, "d9"},
                                            {BA2, "f9"}, {BE1, "c9"}, {BC1, "h9"}},
                                           row.redGuards)),
                      Red);
    ScoreRecord r{};
    r.redSum = 11;
    r.blackSum = 21;
    FullEvalState e(r);
    prepare(e);
    e.material = 90;
    EXPECT_EQ(evalMaterialPatterns(e), row.next) << row.name;
    if (row.next == FullEvalNext::Finish) {
      EXPECT_EQ(e.material, row.material) << row.name;
      EXPECT_EQ(r.redSum, 5) << row.name;
      EXPECT_EQ(r.blackSum, 10) << row.name;
    }
  }
}

// Black's chariot and cannon piled in red's back corner beside an advisor,
// with both red elephants: the sums shrink to a third, M stays, and the
// evaluation skips to the closing terms. A red chariot that reaches the
// cannon finishes with an eighth instead.
TEST(MaterialPatterns, ChariotAndCannonBackRankFortress) {
  const test::NamedPlacement fortress = {
      {RK, "e0"}, {RA1, "e1"}, {RA2, "d0"}, {RE1, "g0"}, {RE2, "e2"}, {BK, "e9"},
      {BC1, "a0"}, {BR1, "b0"}};
  struct Row {
    const char* redChariot;
    FullEvalNext next;
    std::int32_t material, redSum, blackSum;
  } rows[] = {{"h5", FullEvalNext::ClosingTerms, 96, 10, 20},
              {"a5", FullEvalNext::Finish, 12, 3, 7}};
  for (const Row& row : rows) {
    test::setPosition(test::placement(with(fortress, {{RR1, row.redChariot}})), Red);
    ScoreRecord r{};
    r.redSum = 30;
    r.blackSum = 60;
    FullEvalState e(r);
    prepare(e);
    e.material = 96;
    EXPECT_EQ(evalMaterialPatterns(e), row.next) << row.redChariot;
    EXPECT_EQ(e.material, row.material) << row.redChariot;
    EXPECT_EQ(r.redSum, row.redSum) << row.redChariot;
    EXPECT_EQ(r.blackSum, row.blackSum) << row.redChariot;
  }
}

// A black pawn on e5 whose step to e4 no red piece guards earns 25; the red
// chariot moved from a3 to a4 guards the step and takes it away. The colour
// twin pays red the same.
TEST(MaterialPatterns, SafePawnStepOnTheEFile) {
  auto patterns = [](Side side, const char* chariot) {
    const test::Placement red = test::placement({{RK, "d0"}, {RR1, chariot}, {BK, "f9"}, {BP1, "e5"}});
    test::setPosition(side == Red ? red : test::colourMirrored(red), Red);
    ScoreRecord r{};
    FullEvalState e(r);
    prepare(e);
    evalMaterialPatterns(e);
    return side == Red ? r.blackSum - r.redSum : r.redSum - r.blackSum;
  };
  for (Side side : {Red, Black}) EXPECT_EQ(patterns(side, "a3") - patterns(side, "a4"), 25) << side;
}

TEST(DiscoveredCheckHorses, ChariotOnTheLegTowardTheKing) {
  struct Row {
    const char* name;
    test::NamedPlacement pieces;
    std::int32_t red;
  } rows[] = {
      {"chariot on the leg", {{RH1, "g7"}, {RR1, "f7"}}, 75},
      {"a pawn on the leg", {{RH1, "g7"}, {RP1, "f7"}, {RR1, "a3"}}, 0},
      {"the horse's step misses the king", {{RH1, "g4"}, {RR1, "g5"}}, 0},
      {"both horses", {{RH1, "g7"}, {RH2, "c7"}, {RR1, "f7"}, {RR1 + 1, "d7"}}, 150},
  };
  for (const Row& row : rows) {
    for (Side side : {Red, Black}) {
      test::setPositionFor(side, test::placement(with({{RK, "d0"}, {BK, "e8"}}, row.pieces)));
      ScoreRecord r{};
      FullEvalState e(r);
      evalDiscoveredCheckHorses(e);
      EXPECT_EQ(side == Red ? r.redSum : r.blackSum, row.red) << row.name << " side " << side;
      EXPECT_EQ(side == Red ? r.blackSum : r.redSum, 0) << row.name << " side " << side;
    }
  }
}

}  // namespace
}  // namespace cc

namespace cc {
namespace {

// The chariot screens and the discovered-check horses are the same rules for
// both colours: the colour mirror with the other side to move swaps the sums.
TEST(ChariotScreens, ColourMirrorSwapsTheSums) {
  std::mt19937 rng(2114);
  int scored = 0;
  for (int i = 0; i < 500; ++i) {
    test::RandomPositionOptions options;
    options.toMove = Side(i & 1);
    options.keepProbability = 0.6 + 0.1 * (i % 4);
    const test::Placement pieces = test::randomPlacement(rng, options);
    std::int32_t sums[2][2];
    for (int mirrored = 0; mirrored < 2; ++mirrored) {
      if (mirrored) test::setPositionKeepingTables(test::colourMirrored(pieces), opponent(options.toMove));
      else test::setPositionKeepingTables(pieces, options.toMove);
      ScoreRecord r{};
      FullEvalState e(r);
      evalChariotScreens(e);
      evalDiscoveredCheckHorses(e);
      sums[mirrored][0] = r.redSum;
      sums[mirrored][1] = r.blackSum;
    }
    scored += sums[0][0] != 0 || sums[0][1] != 0;
    ASSERT_EQ(sums[1][0], sums[0][1]) << i;
    ASSERT_EQ(sums[1][1], sums[0][0]) << i;
  }
  EXPECT_GT(scored, 20);  // chariots meeting over a screen, or a horse before one
}

}  // namespace
}  // namespace cc

namespace cc {
namespace {

struct ReducedOutcome {
  FullEvalNext next;
  std::int32_t material, ownSum, otherSum;
  int ownWin, otherWin;
  bool operator==(const ReducedOutcome&) const = default;
};

// The reduced-material terms are the same rules for both colours: on the
// colour mirror with the other side to move every amount changes sides and
// the material term its sign. Left out: material where the pawn weight
// applies to one colouring only (its entry test is not symmetric: a red side
// of at most four majors without chariot opens it whatever black has).
TEST(ReducedMaterial, ColourMirrorSwapsEverything) {
  std::mt19937 rng(2113);
  int finishes = 0, compared = 0;
  for (int i = 0; i < 400; ++i) {
    test::RandomPositionOptions options;
    options.toMove = Side(i & 1);
    options.keepProbability = 0.15 + 0.05 * (i % 8);
    options.crowding = i % 2 ? test::Crowding::Spread : test::Crowding::AroundEnemyKing;
    const test::Placement pieces = test::randomPlacement(rng, options);
    ReducedOutcome out[2];
    bool weighsPawns[2];
    for (int mirrored = 0; mirrored < 2; ++mirrored) {
      const Side toMove = mirrored ? opponent(options.toMove) : options.toMove;
      test::setPositionKeepingTables(mirrored ? test::colourMirrored(pieces) : pieces, toMove);
      ScoreRecord r{};
      FullEvalState e(r);
      prepare(e);
      const SideMaterial &r0 = e.side[Red], &b0 = e.side[Black];
      weighsPawns[mirrored] =
          ((b0.majors <= 3 || (b0.majors == 4 && b0.chariots == 0)) && r0.majors <= 3) ||
          (r0.majors <= 4 && r0.chariots == 0);
      e.material = mirrored ? -1000 : 1000;
      const FullEvalNext next = evalReducedMaterial(e);
      const Side own = mirrored ? Black : Red;
      out[mirrored] = {next, mirrored ? -e.material : e.material,
                       own == Red ? r.redSum : r.blackSum, own == Red ? r.blackSum : r.redSum,
                       e.winning[own], e.winning[opponent(own)]};
    }
    finishes += out[0].next != FullEvalNext::Continue;
    if (weighsPawns[0] != weighsPawns[1]) continue;
    ++compared;
    ASSERT_EQ(out[1], out[0]) << i;
  }
  EXPECT_GT(compared, 250);
  EXPECT_GT(finishes, 10);
}

}  // namespace
}  // namespace cc

namespace cc {
namespace {

TEST(MaterialPatterns, ColourMirrorSwapsEverything) {
  std::mt19937 rng(2114);
  int compared = 0, changed = 0;
  for (int i = 0; i < 500; ++i) {
    test::RandomPositionOptions options;
    options.toMove = Side(i & 1);
    options.keepProbability = 0.1 + 0.05 * (i % 10);
    options.crowding = i % 2 ? test::Crowding::Spread : test::Crowding::AroundEnemyKing;
    const test::Placement pieces = test::randomPlacement(rng, options);
    ReducedOutcome out[2];
    bool symmetric = true;
    for (int mirrored = 0; mirrored < 2; ++mirrored) {
      const Side toMove = mirrored ? opponent(options.toMove) : options.toMove;
      test::setPositionKeepingTables(mirrored ? test::colourMirrored(pieces) : pieces, toMove);
      ScoreRecord r{};
      r.redSum = mirrored ? 70 : 130;
      r.blackSum = mirrored ? 130 : 70;
      FullEvalState e(r);
      prepare(e);
      symmetric = symmetric && test::symmetricPatterns(e.side[Red], e.side[Black]);
      e.material = mirrored ? -1000 : 1000;
      const FullEvalNext next = evalMaterialPatterns(e);
      const Side own = mirrored ? Black : Red;
      out[mirrored] = {next, mirrored ? -e.material : e.material,
                       own == Red ? r.redSum : r.blackSum, own == Red ? r.blackSum : r.redSum, 0, 0};
    }
    if (!symmetric) continue;
    ++compared;
    changed += out[0].ownSum != 130 || out[0].otherSum != 70 || out[0].material != 1000;
    ASSERT_EQ(out[1], out[0]) << i;
  }
  EXPECT_GT(compared, 300);
  EXPECT_GT(changed, 100);
}

}  // namespace
}  // namespace cc
