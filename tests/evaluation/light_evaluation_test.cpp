// The light evaluation as a whole: its frame around the shared material terms,
// its own readings of them, and its symmetry and side-effect properties.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "cc_engine/evaluation/contempt.h"
#include "cc_engine/evaluation/full_evaluation.h"
#include "cc_engine/evaluation/full_evaluation_state.h"
#include "cc_engine/evaluation/light_evaluation.h"
#include "cc_engine/evaluation/material_patterns.h"
#include "cc_engine/evaluation/material_terms.h"
#include "cc_engine/evaluation/palace/palace_table.h"
#include "cc_engine/evaluation/palace_attack_hook.h"
#include "cc_engine/evaluation/zone_pressure.h"
#include "cc_engine/position/board.h"
#include "tests/evaluation/material_symmetry.h"
#include "tests/support/colour_mirror.h"
#include "tests/support/evaluation_tables_guard.h"
#include "tests/support/position_snapshot.h"
#include "tests/support/positions.h"
#include "tests/support/random_positions.h"

namespace cc {
namespace {

constexpr PieceIndex RK = 1, RA1 = 2, RA2 = 3, RE1 = 4, RE2 = 5, RR1 = 8, RC1 = 10, RP1 = 12,
                     RP2 = 13, RP3 = 14, RP4 = 15;
constexpr PieceIndex BK = 17, BA1 = 18, BA2 = 19, BE1 = 20, BE2 = 21, BH1 = 22, BR1 = 24,
                     BC1 = 26, BP1 = 28, BP2 = 29;

EndgameResult verdict;
void fakeEndgame(EndgameResult& r) { r = verdict; }
EndgameEvaluator verdictSelector() { return fakeEndgame; }
EndgameEvaluator noKnowledge() { return nullptr; }

// Draw scores at 0 and the palace evaluators swapped for recorders, so that a
// test sees the material terms alone and the order of the palace calls.
std::vector<Side> palaceCalls;
void redKingAttack(ScoreRecord&) { palaceCalls.push_back(Red); }
void blackKingAttack(ScoreRecord&) { palaceCalls.push_back(Black); }

class LightEvaluation : public ::testing::Test {
 protected:
  void SetUp() override {
    savedContempt_[0] = contemptRed;
    savedContempt_[1] = contemptBlack;
    savedPalace_[0] = palaceAttackOn[0];
    savedPalace_[1] = palaceAttackOn[1];
    contemptRed = contemptBlack = 0;
    palaceAttackOn[Red] = redKingAttack;
    palaceAttackOn[Black] = blackKingAttack;
    palaceCalls.clear();
  }
  void TearDown() override {
    contemptRed = savedContempt_[0];
    contemptBlack = savedContempt_[1];
    palaceAttackOn[0] = savedPalace_[0];
    palaceAttackOn[1] = savedPalace_[1];
  }

 private:
  std::int32_t savedContempt_[2] = {};
  PalaceAttackEvaluator savedPalace_[2] = {};
};

// The sums of the side a red case speaks of, and of its opponent.
std::int32_t ownSum(const ScoreRecord& r, Side side) { return side == Red ? r.redSum : r.blackSum; }
std::int32_t otherSum(const ScoreRecord& r, Side side) {
  return side == Red ? r.blackSum : r.redSum;
}

// Red's chariot and four pawns against a black horse: the pawns are worth 25
// each against a side without chariot, credited before the endgame knowledge
// is asked, so a final verdict leaves them in the record.
TEST_F(LightEvaluation, EndgamePawnCreditComesBeforeAFinalVerdict) {
  const test::Placement pawnsAgainstHorse = test::placement(
      {{RK, "e0"}, {RR1, "a0"}, {RP1, "a3"}, {RP2, "c3"}, {RP3, "e3"}, {RP4, "g3"}, {BK, "e9"},
       {BH1, "b9"}});
  for (Side side : {Red, Black}) {
    for (std::int32_t kind : {EG_DRAWISH, EG_FINAL, EG_FINAL_OTHER}) {
      test::setPositionFor(side, pawnsAgainstHorse);
      verdict = {-321, kind};
      ScoreRecord r;
      std::memset(&r, 0x5A, sizeof r);
      EXPECT_EQ(evaluateLightWith(r, verdictSelector), -321) << side << " " << kind;
      EXPECT_EQ(r.total, 0);
      EXPECT_EQ(ownSum(r, side), 100) << side << " " << kind;
      EXPECT_EQ(otherSum(r, side), 0) << side << " " << kind;
      EXPECT_EQ(r.redPawnsInZone + r.blackPawnsInZone + r.redThreat + r.blackThreat, 0);
    }
  }
  EXPECT_TRUE(palaceCalls.empty());
}

// In the start position every term but the zone pressure adds nothing; the
// palace evaluators run, the red king's first.
TEST_F(LightEvaluation, StartPositionIsZonePressureAndPlacement) {
  for (Side toMove : {Red, Black}) {
    test::setStartPosition();
    sideToMove = toMove;
    pieceSquareScore = 37;
    palaceCalls.clear();
    ScoreRecord r;
    const std::int32_t total = evaluateLightWith(r, noKnowledge);
    std::int32_t zoneRed = 0, zoneBlack = 0;
    evalZonePressure(zoneRed, zoneBlack, r.redPawnsInZone, r.blackPawnsInZone);
    EXPECT_EQ(r.redSum, zoneRed);
    EXPECT_EQ(r.blackSum, zoneBlack);
    const std::int32_t redView = zoneRed - zoneBlack + 37;
    EXPECT_EQ(total, toMove == Red ? redView : -redView);
    EXPECT_EQ(r.total, total);
    EXPECT_EQ(palaceCalls, (std::vector<Side>{Red, Black}));
  }
}

// Advisors and elephants only: neither side can win. The guards without
// chariots give black (2 - 0)·195/4 = 97 and red (0 - 2)·195/4 = -97; the
// drawish return is an eighth of the sums and the whole placement score plus
// the mover's contempt, and writes no total.
TEST_F(LightEvaluation, NeitherSideWinningReturnsTheDrawishValue) {
  const test::Placement guards = test::placement(
      {{RK, "e0"}, {RA1, "d0"}, {RE1, "c0"}, {RE2, "g0"}, {BK, "e9"}, {BA1, "f9"}});
  struct Row {
    Side toMove;
    std::int32_t contempt, value;
  } rows[] = {{Red, 0, (-97 - 97 - 10) / 8}, {Red, 5, -25 + 5}, {Black, 0, (97 + 97 + 10) / 8},
              {Black, 3, 25 + 3}};
  for (const Row& row : rows) {
    test::setPosition(guards, row.toMove);
    pieceSquareScore = -10;
    contemptRed = row.toMove == Red ? row.contempt : 0;
    contemptBlack = row.toMove == Black ? row.contempt : 0;
    ScoreRecord r;
    EXPECT_EQ(evaluateLightWith(r, noKnowledge), row.value) << row.toMove << " " << row.contempt;
    EXPECT_EQ(r.redSum, -97);
    EXPECT_EQ(r.blackSum, 97);
    EXPECT_EQ(r.total, 0);
  }
  EXPECT_TRUE(palaceCalls.empty());
}

// The material term of the evaluation, read as the change of the returned
// value with the placement score: the scale exits and cuts act on it alone.
std::int32_t materialTermOf(const test::Placement& pieces, Side toMove, std::int32_t placement) {
  test::setPosition(pieces, toMove);
  ScoreRecord r;
  pieceSquareScore = 0;
  const std::int32_t base = evaluateLightWith(r, noKnowledge);
  pieceSquareScore = placement;
  const std::int32_t value = evaluateLightWith(r, noKnowledge);
  EXPECT_EQ(r.total, value);
  return toMove == Red ? value - base : base - value;
}

// Lone chariots, full guards and no pawns, with the red chariot on the
// unguarded c9 elephant so that red can still win: the lone-chariot rule takes
// M to a third, then the chariot duel ends the evaluation with a quarter of
// everything, before either palace is looked at.
TEST_F(LightEvaluation, ChariotDuelBehindFullGuardsEndsWithAQuarter) {
  const test::Placement duel = test::placement(
      {{RK, "e0"}, {RA1, "e1"}, {RA2, "d0"}, {RE1, "c0"}, {RE2, "g0"}, {RR1, "c5"}, {BK, "e9"},
       {BA1, "d9"}, {BA2, "e8"}, {BE1, "c9"}, {BE2, "g9"}, {BR1, "i8"}});
  for (Side side : {Red, Black}) {
    palaceCalls.clear();
    EXPECT_EQ(materialTermOf(test::placementFor(side, duel), side, side == Red ? 1200 : -1200),
              side == Red ? 100 : -100);
    EXPECT_TRUE(palaceCalls.empty());
  }
}

// Black's chariot behind two advisors and two elephants against a red chariot
// and cannon piled in the corner beyond the f9 advisor: a black chariot that
// reaches the cannon ends with an eighth; one on rank 5 with black to move,
// with a fifth; with red to move the elephants hold, the sums shrink to a
// third and the evaluation goes straight to the palaces, M untouched.
TEST_F(LightEvaluation, BlackChariotAgainstChariotAndCannonInTheCorner) {
  const test::NamedPlacement corner = {{RK, "e0"}, {RC1, "g9"}, {RR1, "h9"}, {BK, "e9"},
                                       {BA1, "e8"}, {BA2, "f9"}, {BE1, "c9"}, {BE2, "e7"}};
  struct Row {
    const char* blackChariot;
    Side toMove;
    std::int32_t material;  // of 800
    bool palaces;
  } rows[] = {{"g5", Red, 100, false}, {"b5", Black, 160, false}, {"b5", Red, 800, true}};
  for (const Row& row : rows) {
    test::NamedPlacement pieces = corner;
    pieces.emplace_back(BR1, row.blackChariot);
    palaceCalls.clear();
    EXPECT_EQ(materialTermOf(test::placement(pieces), row.toMove, 800), row.material)
        << row.blackChariot << " " << row.toMove;
    EXPECT_EQ(!palaceCalls.empty(), row.palaces) << row.blackChariot << " " << row.toMove;
  }
}

}  // namespace
}  // namespace cc

namespace cc {
namespace {

// Pawns at home on e3 and e6 hold each other back, which makes each side's
// discounted count of pawns still to come negative. For the light evaluation
// that is no pawn at all: neither pawn gets credit against the enemy's
// missing advisors in the chariot duel, where the full evaluation gives each
// side 200.
TEST_F(LightEvaluation, HeldBackPawnsDoNotCountAsPawnsToCome) {
  test::setPosition({{RK, "e0"}, {RR1, "a1"}, {RP1, "e3"}, {BK, "d9"}, {BR1, "i8"}, {BP1, "e6"}},
                    Red);
  ScoreRecord full{}, light{};
  FullEvalState f(full), l(light);
  l.terms = TermSet::Light;
  evalMaterialPatterns(f);
  evalMaterialPatterns(l);
  EXPECT_EQ(full.blackSum - light.blackSum, 200);
  EXPECT_EQ(full.redSum - light.redSum, 200);
}

// Only black can win, with a lone horse and its pawn, against a red horse,
// pawn and single advisor without elephants: the ending is drawish unless
// black has a pawn still to come. Black's pawn at home on e6, held back by
// red's on e3, makes the discounted count negative: that is no pawn for the
// light evaluation, which ends with a third, while the full evaluation
// carries on.
TEST_F(LightEvaluation, HeldBackPawnLeavesTheLoneHorseDrawish) {
  test::setPosition({{RK, "e0"}, {RA1, "d0"}, {6, "b2"}, {RP1, "e3"}, {BK, "d9"}, {BA1, "e8"},
                     {BA2, "f9"}, {BH1, "b7"}, {BP1, "e6"}},
                    Red);
  FullEvalNext next[2];
  for (TermSet terms : {TermSet::Full, TermSet::Light}) {
    ScoreRecord r{};
    FullEvalState e(r);
    e.terms = terms;
    e.phase = 0;
    e.phaseValue[Red] = r.redPawnsInZone + e.side[Red].pawns / 2 + e.side[Red].weight;
    e.phaseValue[Black] = r.blackPawnsInZone + e.side[Black].pawns / 2 + e.side[Black].weight;
    next[terms == TermSet::Light] = evalReducedMaterial(e);
    EXPECT_EQ(e.winning[Red], 0);
    EXPECT_EQ(e.winning[Black], 1);
  }
  EXPECT_EQ(next[0], FullEvalNext::Continue);
  EXPECT_EQ(next[1], FullEvalNext::Finish);
}

// The back-rank fortress of a red chariot against chariot and cannon piled in
// the corner. A black pawn across the river breaks it for the light
// evaluation even when a held-back black pawn cancels it in the discounted
// count, which the full evaluation reads.
TEST_F(LightEvaluation, BackRankFortressSeesEveryPawnAcrossTheRiver) {
  const test::Placement fortress = test::placement(
      {{RK, "e0"}, {RA1, "e1"}, {RA2, "d0"}, {RE1, "g0"}, {RE2, "e2"}, {RR1, "h5"}, {BK, "e9"},
       {BC1, "a0"}, {BR1, "b0"}, {RP1, "e4"}, {BP1, "e6"}, {BP2, "i3"}});
  test::setPosition(fortress, Red);
  ScoreRecord full{}, light{};
  FullEvalState f(full), l(light);
  l.terms = TermSet::Light;
  EXPECT_EQ(evalMaterialPatterns(f), FullEvalNext::ClosingTerms);
  EXPECT_EQ(evalMaterialPatterns(l), FullEvalNext::Continue);

  // Without the crossed pawn both hold the fortress, and the light
  // evaluation then goes straight to the palaces.
  test::Placement holding = fortress;
  holding.pop_back();
  test::setPosition(holding, Red);
  ScoreRecord r;
  evaluateLightWith(r, noKnowledge);
  EXPECT_EQ(palaceCalls, (std::vector<Side>{Red, Black}));
}

// Two cannons and chariots against two chariots, no horses on the board: the
// side gains 50 for its full guards and 50 when the enemy has no pawn. The
// light evaluation counts any number of chariots beside the cannons, the full
// one only a single chariot, so with two chariots the award is the light
// evaluation's alone, and with one both give it.
TEST_F(LightEvaluation, TwoCannonsWithChariotsAgainstTwoChariots) {
  const test::NamedPlacement twoChariots = {{BK, "f9"}, {BR1, "a9"}, {25, "i9"}, {RK, "e0"}};
  const test::NamedPlacement redArmy = {{RC1, "b2"}, {11, "h2"}, {RR1, "a0"}};
  const test::NamedPlacement redGuards = {{RA1, "d0"}, {RA2, "f0"}, {RE1, "c0"}, {RE2, "g0"}};
  const test::NamedPlacement secondChariot = {{9, "i0"}};
  struct Row {
    const char* what;
    int chariots;
    test::NamedPlacement extra;
    std::int32_t lightOnly;  // the award the full evaluation does not give
  } rows[] = {
      {"full guards, no black pawn", 2, redGuards, 100},
      {"an elephant short", 2, {{RA1, "d0"}, {RA2, "f0"}, {RE1, "c0"}}, 50},
      {"full guards, a black pawn", 2, {{RA1, "d0"}, {RA2, "f0"}, {RE1, "c0"}, {RE2, "g0"}, {BP1, "a6"}}, 50},
      {"a red horse on the board", 2, {{RA1, "d0"}, {RA2, "f0"}, {RE1, "c0"}, {RE2, "g0"}, {6, "b0"}}, 0},
      // One chariot: both evaluations give the award.
      {"one chariot, full guards, no black pawn", 1, redGuards, 0},
      {"one chariot, an elephant short", 1, {{RA1, "d0"}, {RA2, "f0"}, {RE1, "c0"}}, 0},
  };
  for (const Row& row : rows) {
    test::NamedPlacement pieces = twoChariots;
    pieces.insert(pieces.end(), redArmy.begin(), redArmy.end());
    if (row.chariots == 2) pieces.insert(pieces.end(), secondChariot.begin(), secondChariot.end());
    pieces.insert(pieces.end(), row.extra.begin(), row.extra.end());
    for (Side side : {Red, Black}) {
      test::setPositionFor(side, test::placement(pieces));
      std::int32_t own[2];
      for (TermSet terms : {TermSet::Full, TermSet::Light}) {
        ScoreRecord r{};
        FullEvalState e(r);
        e.terms = terms;
        e.phaseValue[Red] = e.side[Red].pawns / 2 + e.side[Red].weight;
        e.phaseValue[Black] = e.side[Black].pawns / 2 + e.side[Black].weight;
        evalMaterialBalance(e);
        own[terms == TermSet::Light] = ownSum(r, side);
      }
      EXPECT_EQ(own[1] - own[0], row.lightOnly) << row.what << " " << side;
    }
  }
}

// A lone horse or cannon of red, without chariot and with at most two pawns,
// against black's full guards: red loses 50 for each of black having more
// major pieces, black having a cannon while red has no advisor, and red having
// no pawn. The full evaluation asks for red's own piece being the cannon
// instead.
TEST_F(LightEvaluation, RedMinorAgainstFullGuardsLooksAtBlacksCannon) {
  const test::NamedPlacement blackGuards = {{BK, "e9"}, {BA1, "d9"}, {BA2, "f9"}, {BE1, "c9"},
                                            {BE2, "g9"}, {RK, "d0"}};
  struct Row {
    const char* what;
    test::NamedPlacement extra;
    std::int32_t light, full;  // red's loss
  } rows[] = {
      {"red horse, no advisor, black cannon", {{6, "b0"}, {BC1, "b9"}}, 100, 50},
      {"red cannon, no advisor, black horse", {{RC1, "b0"}, {BH1, "b9"}}, 50, 100},
      {"red horse and advisor, black cannon", {{6, "b0"}, {RA1, "e1"}, {BC1, "b9"}}, 50, 50},
      {"red horse, no advisor, black cannon and horse", {{6, "b0"}, {BC1, "b9"}, {BH1, "h9"}}, 150, 100},
  };
  for (const Row& row : rows) {
    test::NamedPlacement pieces = blackGuards;
    pieces.insert(pieces.end(), row.extra.begin(), row.extra.end());
    test::setPosition(test::placement(pieces), Red);
    for (TermSet terms : {TermSet::Full, TermSet::Light}) {
      ScoreRecord r{};
      FullEvalState e(r);
      e.terms = terms;
      evalMaterialPatterns(e);
      EXPECT_EQ(r.redSum, -(terms == TermSet::Light ? row.light : row.full))
          << row.what << (terms == TermSet::Light ? " (light)" : " (full)");
    }
  }
}

}  // namespace
}  // namespace cc

namespace cc {
namespace {

// Whatever the terms probe (exchanges, the palace evaluators, the endgame
// knowledge), the position and its bookkeeping come back as they were.
TEST(LightEvaluationProperties, LeavesThePositionAsItFoundIt) {
  const test::EvaluationTablesGuard tables;
  fillKingSquareEvaluators();
  std::mt19937 rng(2118);
  for (int i = 0; i < 300; ++i) {
    test::RandomPositionOptions options;
    options.toMove = Side(i & 1);
    options.keepProbability = 0.1 + 0.1 * (i % 9);
    options.crowding = test::crowdingInTurn(i);
    test::setRandomPosition(rng, options);
    const test::PositionSnapshot before = test::snapshotPosition();
    ScoreRecord r;
    evaluateLight(r);
    const test::PositionSnapshot after = test::snapshotPosition();
    ASSERT_EQ(before, after) << i << ": " << test::describeDifference(before, after);
  }
}

// Material on which the light evaluation's rules are not the same for both
// colours, so that a colour mirror need not give the mirrored score:
// - the pawn majority with advanced pawns opens for a red side of at most four
//   majors without chariot whatever black has;
// - the extra-pawn credit of the chariot balance: red's larger multiplier
//   asks for at least black's phase material, black's for at least red's
//   major count;
// - a lone minor piece against full guards: red's rule asks for black's
//   cannon, black's for its own piece being the cannon;
// - the material patterns that differ (see symmetricPatterns).
bool symmetricMaterial(const SideMaterial& r, const SideMaterial& b, bool endgamePhase) {
  const auto loneMinorAgainstGuards = [](const SideMaterial& m, const SideMaterial& o) {
    return m.majors == 1 && m.chariots == 0 && m.pawns <= 2 && m.advisors == 0 && o.hasFullGuards();
  };
  if (loneMinorAgainstGuards(r, b) || loneMinorAgainstGuards(b, r)) return false;
  const bool majorityOpens = ((b.majors <= 3 || (b.majors == 4 && b.chariots == 0)) &&
                              r.majors <= 3) ||
                             (r.majors <= 4 && r.chariots == 0);
  const bool majorityOpensMirrored = ((r.majors <= 3 || (r.majors == 4 && r.chariots == 0)) &&
                                      b.majors <= 3) ||
                                     (b.majors <= 4 && b.chariots == 0);
  if (majorityOpens != majorityOpensMirrored) return false;
  if (endgamePhase || r.chariots == 0 || b.chariots == 0) {
    const SideMaterial& more = r.pawns > b.pawns ? r : b;
    const SideMaterial& fewer = r.pawns > b.pawns ? b : r;
    if (r.pawns != b.pawns && fewer.chariots == 0 &&
        (more.weight >= fewer.weight) != (more.majors >= fewer.majors))
      return false;
  }
  return test::symmetricPatterns(r, b);
}

// On the colour mirror with the other side to move, the score is the same and
// the two sums change places. The palace evaluators of the two kings come
// from separate sets and the endgame knowledge is not part of this
// evaluator, so both are left out here.
TEST_F(LightEvaluation, ColourMirrorGivesTheMirroredScore) {
  palaceAttackOn[Red] = nullptr;
  palaceAttackOn[Black] = nullptr;
  std::mt19937 rng(2119);
  int compared = 0, early = 0;
  for (int i = 0; i < 500; ++i) {
    test::RandomPositionOptions options;
    options.toMove = Side(i & 1);
    options.keepProbability = 0.1 + 0.05 * (i % 14);
    options.crowding = i % 2 ? test::Crowding::Spread : test::Crowding::AroundEnemyKing;
    const test::Placement pieces = test::randomPlacement(rng, options);
    std::int32_t value[2], own[2], other[2], total[2];
    bool symmetric = true;
    for (int mirrored = 0; mirrored < 2; ++mirrored) {
      const Side toMove = mirrored ? opponent(options.toMove) : options.toMove;
      test::setPositionKeepingTables(mirrored ? test::colourMirrored(pieces) : pieces, toMove);
      pieceSquareScore = mirrored ? -333 : 333;
      const SideMaterial r = materialOf<Red>(), b = materialOf<Black>();
      symmetric = symmetric && symmetricMaterial(r, b, r.majors <= 3 || b.majors <= 3);
      ScoreRecord rec;
      value[mirrored] = evaluateLightWith(rec, noKnowledge);
      const Side ownSide = mirrored ? Black : Red;
      own[mirrored] = ownSum(rec, ownSide);
      other[mirrored] = otherSum(rec, ownSide);
      total[mirrored] = rec.total;
    }
    if (!symmetric) continue;
    ++compared;
    early += total[0] == 0;
    ASSERT_EQ(value[1], value[0]) << i;
    ASSERT_EQ(own[1], own[0]) << i;
    ASSERT_EQ(other[1], other[0]) << i;
    ASSERT_EQ(total[1], total[0]) << i;
  }
  EXPECT_GT(compared, 300);
  EXPECT_GT(early, 10);
}

}  // namespace
}  // namespace cc
