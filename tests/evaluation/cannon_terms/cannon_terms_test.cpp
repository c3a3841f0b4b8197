#include "cc_engine/evaluation/cannon_terms/cannon_terms.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>
#include <string>

#include "cc_engine/evaluation/cannon_terms/cannon_tables.h"
#include "cc_engine/evaluation/cannon_terms/cannon_words.h"
#include "cc_engine/evaluation/static_exchange.h"
#include "cc_engine/evaluation/threat_award.h"
#include "tests/support/colour_mirror.h"
#include "tests/support/position_snapshot.h"
#include "tests/support/positions.h"
#include "tests/support/random_positions.h"

namespace cc {
namespace {

constexpr PieceIndex RK = 1, RH1 = 6, RH2 = 7, RR1 = 8, RR2 = 9, RC1 = 10, RC2 = 11, RP1 = 12,
                     RP2 = 13;
constexpr PieceIndex BK = 17, BA1 = 18, BA2 = 19, BE1 = 20, BE2 = 21, BH1 = 22, BR1 = 24, BR2 = 25,
                     BP1 = 28;

using Terms = void (*)(FullEvalState&);

struct Setting {
  Side toMove = Red;  // in red's form; black's copy has the other side to move
  int pawnsInZone = 0;
  int horsesOnPost = 0;
  bool threatKnown = false;  // the gaining side's threat flag before the terms
};

struct Outcome {
  std::int32_t gain = 0;  // the gaining side's sum less the other's
  int flag = 0;
  std::string move;  // the stored threat move in red's form, "" for none
  bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Outcome& o) {
  return os << "{gain " << o.gain << " flag " << o.flag << " move '" << o.move << "'}";
}

// What the terms of S add on the placement, with the position checked
// unchanged afterwards.
template <Side S>
Outcome run(const test::Placement& pieces, Side toMove, const Setting& s, Terms terms) {
  constexpr Side O = opponent(S);
  test::setPosition(pieces, toMove);
  ScoreRecord record{};
  (S == Red ? record.redPawnsInZone : record.blackPawnsInZone) = static_cast<std::uint8_t>(s.pawnsInZone);
  (S == Red ? record.redKnightsOnPost : record.blackKnightsOnPost) = static_cast<std::uint8_t>(s.horsesOnPost);
  threatFlagOf<S>(record) = s.threatKnown;
  FullEvalState e(record);
  const test::PositionSnapshot before = test::snapshotPosition();
  terms(e);
  const test::PositionSnapshot after = test::snapshotPosition();
  EXPECT_EQ(before, after) << test::describeDifference(before, after);
  const Move m = threatMoveOf<S>(record);
  return {e.sum<S>() - e.sum<O>(), threatFlagOf<S>(record), m == 0 ? "" : test::moveTextInRedTerms(m, S)};
}

struct Case {
  const char* name;
  test::NamedPlacement pieces;  // red's form: red's cannons attack
  Setting setting;
  Outcome expected;
};

// Each case is told for red and checked for black on the colour twin.
void expectBothCopies(const Case& c, Terms red = evalCannonTerms<Red>, Terms black = evalCannonTerms<Black>) {
  const test::Placement pieces = test::placement(c.pieces);
  EXPECT_EQ(run<Red>(pieces, c.setting.toMove, c.setting, red), c.expected) << c.name << " (red)";
  EXPECT_EQ(run<Black>(test::colourMirrored(pieces), opponent(c.setting.toMove), c.setting, black), c.expected)
      << c.name << " (black)";
}

// ---- tables ---------------------------------------------------------------------

std::set<Square> squaresOf(std::initializer_list<const char*> names) {
  std::set<Square> out;
  for (const char* n : names) out.insert(test::sq(n));
  return out;
}

TEST(CannonTables, HorseWingSquaresAsListed) {
  const std::set<Square> listed[4] = {
      squaresOf({"a9", "b9", "c9", "a8", "b8", "c8", "a7", "b7", "c7", "d7", "b6", "c6"}),
      squaresOf({"g9", "h9", "g8", "h8", "i8", "f7", "g7", "h7", "i7", "g6", "h6"}),
      squaresOf({"b0", "c0", "a1", "b1", "c1", "a2", "b2", "c2", "d2", "b3", "c3"}),
      squaresOf({"g0", "h0", "g1", "h1", "i1", "f2", "g2", "h2", "i2", "g3", "h3"}),
  };
  const int value[4] = {2, 1, 8, 4};
  for (int file = 0; file < 9; ++file)
    for (int rank = 0; rank < 10; ++rank) {
      const Square s = squareAt(file, rank);
      int expected = 0;
      for (int i = 0; i < 4; ++i)
        if (listed[i].count(s)) expected = value[i];
      EXPECT_EQ(horseWingSquare[s], expected) << test::moveText(makeMoveValue(s, s)).substr(0, 2);
    }
  EXPECT_EQ(horseWingSquare[0], 0);
}

// ---- exchange thresholds -------------------------------------------------------------

TEST(CannonExchange, Thresholds) {
  const struct {
    std::int32_t exchange;
    bool chasesCentral, winsBackRank;
  } cases[] = {
      {400, true, true}, {0, true, true},       {-1, true, false},         {-100, true, false},
      {-101, false, false}, {-400, false, false}, {kSeeIllegal, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cannon_terms::chasesCentralCannon(c.exchange), c.chasesCentral) << c.exchange;
    EXPECT_EQ(cannon_terms::winsBackRankCannon(c.exchange), c.winsBackRank) << c.exchange;
  }
}

// ---- the central cannon, open file ----------------------------------------------------

// A cannon on the e-file with nothing between it and the king, advisors on d9
// and f9, two red majors: only the row term (100 * row / 6) and the e7
// correction (-100) speak.
TEST(CentralCannon, RowTermAndE7Correction) {
  const struct {
    const char* cannon;
    std::int32_t expected;
  } cases[] = {{"e7", 33 - 100}, {"e6", 50}, {"e5", 66}, {"e3", 100}, {"e1", 133}};
  for (const auto& c : cases) {
    expectBothCopies({c.cannon,
                      {{RK, "d0"}, {RC1, c.cannon}, {RH1, "a0"}, {BK, "e9"}, {BA1, "d9"}, {BA2, "f9"}},
                      {},
                      {c.expected, 0, ""}});
  }
}

// The e7 cannon attacked along rank 7: chased away when the defender loses
// nothing by taking it (the horse retakes, the second chariot takes back),
// kept when the exchange costs the defender (the pawn on e6 retakes last).
TEST(CentralCannon, ExchangeOnTheCannonSquare) {
  test::NamedPlacement base = {{RK, "d0"}, {RC1, "e7"}, {RH1, "d5"}, {BK, "e9"},
                               {BA1, "d9"}, {BA2, "f9"}, {BR1, "b7"}, {BR2, "a7"}};
  test::setPosition(test::placement(base), Red);
  ASSERT_EQ(seeSquare(test::sq("e7"), Black), 0);
  expectBothCopies({"exchange 0", base, {}, {0, 0, ""}});
  test::NamedPlacement kept = base;
  kept.push_back({RP1, "e6"});
  test::setPosition(test::placement(kept), Red);
  ASSERT_EQ(seeSquare(test::sq("e7"), Black), -400);
  expectBothCopies({"exchange -400", kept, {}, {33 - 100, 0, ""}});
}

// ---- the central cannon over two screens: the horse on e5 jumps -------------------------

// Horse on e5 and black horse on e8 between the cannon on e3 and the king:
// 50 (the horse with one screen to the king) + 175 (the plugged centre) +
// 300 (two horse checks) and two jump threats, red's d7 first and f7 last.
TEST(CentralCannon, FirstAwardEarnsTheBonusLastMoveIsKept) {
  const test::NamedPlacement pieces = {{RK, "d0"}, {RC1, "e3"}, {RH1, "e5"}, {BK, "e9"},
                                       {BA1, "d9"}, {BA2, "f9"}, {BH1, "e8"}};
  const test::Placement red = test::placement(pieces);
  const std::int32_t base = 50 + 175 + 300;
  EXPECT_EQ(run<Red>(red, Red, {}, evalCannonTerms<Red>), (Outcome{base + 3500 + 350, 1, "e5f7"}));
  EXPECT_EQ(run<Red>(red, Black, {}, evalCannonTerms<Red>), (Outcome{base + 350 + 350, 1, "e5f7"}));
  Setting known;
  known.threatKnown = true;
  EXPECT_EQ(run<Red>(red, Red, known, evalCannonTerms<Red>), (Outcome{base + 350 + 350, 1, "e5f7"}));
  // Black's copy looks at the f-side first, so the d-side jump is kept.
  const test::Placement black = test::colourMirrored(red);
  EXPECT_EQ(run<Black>(black, Black, {}, evalCannonTerms<Black>), (Outcome{base + 3500 + 350, 1, "e5d7"}));
}

// ---- the king on a back-rank corner -----------------------------------------------------

// King on d9, cannon on i9 over the chariot on g9 and the horse on e9: the
// chariot-on-the-corner term asks whether f9, beside the king across the
// e-file, is attacked (here by a horse on g7).
TEST(CornerKing, ChariotOnTheCornerReadsTheFarSquare) {
  const test::NamedPlacement open = {{RK, "e0"}, {RC1, "i9"}, {RR1, "g9"}, {BK, "d9"}, {BH1, "e9"}};
  test::NamedPlacement guarded = open;
  guarded.push_back({BH1 + 1, "g7"});
  expectBothCopies({"f9 free, red to move", open, {Red}, {200, 0, ""}});
  expectBothCopies({"f9 free, black to move", open, {Black}, {150, 0, ""}});
  expectBothCopies({"f9 attacked", guarded, {}, {100, 0, ""}});
  // A black chariot on the i-file takes the cannon: nothing.
  test::NamedPlacement chased = open;
  chased.push_back({BR1, "i4"});
  expectBothCopies({"cannon chased", chased, {}, {0, 0, ""}});
}

// King on f9, cannon on a9 behind the horse on b9 and the elephant on c9: a
// chariot on rank 8 that reaches an unattacked e8 adds 150 with three red
// majors, 50 with two and no pawn near the palace.
TEST(CornerKing, ChariotOnRankEightReachingE8) {
  const test::NamedPlacement two = {{RK, "e0"}, {RC1, "a9"}, {RR1, "a8"}, {BK, "f9"}, {BH1, "b9"}, {BE1, "c9"}};
  test::NamedPlacement three = two;
  three.push_back({RH1, "i0"});
  const Outcome withTwo = run<Red>(test::placement(two), Red, {}, evalCannonTerms<Red>);
  const Outcome withThree = run<Red>(test::placement(three), Red, {}, evalCannonTerms<Red>);
  EXPECT_EQ(withThree.gain - withTwo.gain, 150 - 50);
  expectBothCopies({"three majors", three, {}, {withThree.gain, 0, ""}});
  expectBothCopies({"two majors", two, {}, {withTwo.gain, 0, ""}});
  expectBothCopies({"two majors and a pawn near the palace", two, {Red, 1}, {withTwo.gain + 100, 0, ""}});
}

// ---- back-rank cannons -------------------------------------------------------------------

// A cannon on c9 facing the king with a pawn on d8: +25 for the king on d0,
// +100 for the pawn (two majors), unless black takes the cannon without loss.
TEST(BackRankCannon, SkippedWhenTheDefenderLosesNothing) {
  const test::NamedPlacement base = {{RK, "d0"}, {RC1, "c9"}, {RH1, "i0"}, {RP1, "d8"}, {RP2, "c8"}, {BK, "e9"}};
  test::NamedPlacement even = base;  // horse takes, pawn retakes: 0
  even.push_back({BH1, "b7"});
  test::NamedPlacement losing = base;  // chariot takes, pawn retakes: -400
  losing.push_back({BR1, "a9"});
  test::setPosition(test::placement(even), Red);
  ASSERT_EQ(seeSquare(test::sq("c9"), Black), 0);
  test::setPosition(test::placement(losing), Red);
  ASSERT_EQ(seeSquare(test::sq("c9"), Black), -400);
  expectBothCopies({"not attacked", base, {}, {125, 0, ""}});
  expectBothCopies({"exchange 0", even, {}, {25, 0, ""}});
  expectBothCopies({"exchange -400", losing, {}, {125, 0, ""}});
}

// The a-side cannon over two screens sets twoLeft; the i9 cannon behind one
// screen has no terms of its own but still runs the common terms, which see
// twoLeft: a second award for the pawns on d8 and f8 (350), against the same
// position with that cannon off the back rank.
TEST(BackRankCannon, TwoScreenFlagCarriesToTheSecondCannon) {
  auto pieces = [](const char* secondCannon) {
    return test::NamedPlacement{{RK, "d0"}, {RC1, "a9"}, {RC2, secondCannon}, {RP1, "d8"}, {RP2, "f8"},
                                {BK, "e9"}, {BE1, "c9"}, {BA1, "d9"}, {BA2, "f9"}};
  };
  for (Side toMove : {Red, Black}) {
    const test::Placement onRank = test::placement(pieces("i9"));
    const test::Placement off = test::placement(pieces("i0"));
    const Outcome withSecond = run<Red>(onRank, toMove, {}, evalCannonTerms<Red>);
    const Outcome without = run<Red>(off, toMove, {}, evalCannonTerms<Red>);
    EXPECT_EQ(withSecond.gain - without.gain, 350);
    EXPECT_EQ(withSecond.flag, 1);
    const Outcome blackWith =
        run<Black>(test::colourMirrored(onRank), opponent(toMove), {}, evalCannonTerms<Black>);
    const Outcome blackWithout =
        run<Black>(test::colourMirrored(off), opponent(toMove), {}, evalCannonTerms<Black>);
    EXPECT_EQ(blackWith, withSecond);
    EXPECT_EQ(blackWithout, without);
  }
}

// The cannon on a9 behind the chariot on b9 and the elephant on c9 (two
// pieces to the king on e9): the other cannon on the d-file reaching d9 adds
// 200, against the same cannon off the d-file. Black's copy pays 300 for it
// on the i-side, 200 on the a-side.
TEST(BackRankCannon, TheOtherCannonOnTheDFile) {
  auto pieces = [](const char* other) {
    return test::placement({{RK, "e0"}, {RC1, "a9"}, {RR1, "b9"}, {RC2, other}, {BK, "e9"}, {BE1, "c9"}});
  };
  const test::Placement onD = pieces("d5"), off = pieces("h0");
  auto gain = [](Side attacker, const test::Placement& red) {
    return attacker == Red ? run<Red>(red, Red, {}, evalCannonTerms<Red>).gain
                           : run<Black>(test::colourMirrored(red), Black, {}, evalCannonTerms<Black>).gain;
  };
  EXPECT_EQ(gain(Red, onD) - gain(Red, off), 200);
  EXPECT_EQ(gain(Red, test::fileMirrored(onD)) - gain(Red, test::fileMirrored(off)), 200);
  EXPECT_EQ(gain(Black, onD) - gain(Black, off), 200);
  EXPECT_EQ(gain(Black, test::fileMirrored(onD)) - gain(Black, test::fileMirrored(off)), 300);
}

// ---- a piece in front of the king: crossing cannons --------------------------------------

// The cannon on c5 takes the lone elephant on c9 over the pawn on c7: +25
// for the cross square, then the undefended capture: 3500 with red to move
// and no threat yet, 350 with black to move, 175 once a threat is known.
TEST(CrossingCannon, CaptureOnTheCorner) {
  const test::NamedPlacement pieces = {{RK, "d0"}, {RC1, "c5"}, {RP1, "c7"}, {BK, "e9"},
                                       {BA1, "d9"}, {BA2, "e8"}, {BE1, "c9"}};
  Setting blackToMove;
  blackToMove.toMove = Black;
  Setting known;
  known.threatKnown = true;
  expectBothCopies({"red to move", pieces, {}, {25 + 3500, 1, "c5c9"}});
  expectBothCopies({"black to move", pieces, blackToMove, {25 + 350, 1, "c5c9"}});
  expectBothCopies({"threat known", pieces, known, {25 + 175, 1, "c5c9"}});
}

// Two cannons with open cross squares b9 and a9: the first unstoppable one
// ends the loop, so the second cannon neither scores nor names its move.
TEST(CrossingCannon, FirstUnstoppableCrossEndsTheLoop) {
  const test::NamedPlacement pieces = {{RK, "d0"}, {RC1, "b5"}, {RC2, "a5"}, {BK, "e9"}, {BA1, "d9"}, {BA2, "e8"}};
  expectBothCopies({"two crossing cannons", pieces, {}, {3500, 1, "b5b9"}});
  // With the first cannon gone the second one crosses.
  expectBothCopies({"second cannon alone",
                    {{RK, "d0"}, {RC2, "a5"}, {BK, "e9"}, {BA1, "d9"}, {BA2, "e8"}},
                    {},
                    {3500, 1, "a5a9"}});
}

// Two cannons on the e-file, one after the other: the e7 cannon with an open
// file and pawns on d8 and f8 awards first (3500 with red to move), so the
// e5 cannon's award for its chariot on e6 earns 350 and names the last move.
// Red: e7 cannon 200 (pawn) + 50 + award; e5 cannon 50 (screen above) + 150
// (chariot with one screen) + 200 (pawn d8) + 200 (pawn f8) + award. Black's
// copy weighs its three majors at 33 each for the open-side pawn, 51 less.
TEST(CentralCannon, SecondCannonSeesTheFirstCannonsThreat) {
  const test::Placement pieces = test::placement({{RK, "d0"}, {RC1, "e7"}, {RC2, "e5"}, {RR1, "e6"},
                                                  {RP1, "d8"}, {RP2, "f8"}, {BK, "e9"}, {BA1, "d9"}});
  const std::int32_t red = 200 + 50 + 50 + 150 + 200 + 200;
  EXPECT_EQ(run<Red>(pieces, Red, {}, evalCannonTerms<Red>), (Outcome{red + 3500 + 350, 1, "e6e8"}));
  EXPECT_EQ(run<Red>(pieces, Black, {}, evalCannonTerms<Red>), (Outcome{red + 350 + 350, 1, "e6e8"}));
  EXPECT_EQ(run<Black>(test::colourMirrored(pieces), Black, {}, evalCannonTerms<Black>),
            (Outcome{red - 51 + 3500 + 350, 1, "e6e8"}));
}

// Both back-rank cannons over two screens: once both flags are set, the
// common terms give 50 * R + 50 (and 100 per chariot reaching e8) with
// elephants on c9 and g9 and advisors on d9 and f9, else only 50 (and the
// same 100s), never both: with one chariot the difference is 50.
TEST(BackRankCannon, BothFlagsPayOnceWithTheFullDefence) {
  auto pieces = [](PieceIndex cornerPiece1, PieceIndex cornerPiece2) {
    return test::placement({{RK, "e0"}, {RC1, "a9"}, {RC2, "i9"}, {RR1, "e4"}, {BK, "e9"}, {BA1, "d9"},
                            {BA2, "f9"}, {cornerPiece1, "c9"}, {cornerPiece2, "g9"}});
  };
  const test::Placement elephants = pieces(BE1, BE2), horses = pieces(BH1, BH1 + 1);
  for (Side toMove : {Red, Black}) {
    const std::int32_t diff = run<Red>(elephants, toMove, {}, evalCannonTerms<Red>).gain -
                              run<Red>(horses, toMove, {}, evalCannonTerms<Red>).gain;
    EXPECT_EQ(diff, 50);
    const Side twin = opponent(toMove);
    EXPECT_EQ(run<Black>(test::colourMirrored(elephants), twin, {}, evalCannonTerms<Black>).gain -
                  run<Black>(test::colourMirrored(horses), twin, {}, evalCannonTerms<Black>).gain,
              50);
  }
}

// ---- properties over random positions -----------------------------------------------------

// Positions where a difference between the two copies that the terms keep
// on purpose could show (a little wider than each difference).
bool nearListedDifference(const test::Placement& pieces) {
  auto at = [&](PieceIndex p) {
    for (const auto& [q, s] : pieces)
      if (q == p) return s;
    return Square{0};
  };
  auto on = [&](PieceIndex first, PieceIndex last, const char* name) {
    for (PieceIndex p = first; p <= last; ++p)
      if (at(p) == test::sq(name)) return true;
    return false;
  };
  auto onFile = [&](PieceIndex p, int file) { return at(p) != 0 && fileOf(at(p)) == file; };
  const bool plugged = on(BR1, BR2, "e8") || on(BH1, BH1 + 1, "e8");
  const bool centralCannon = onFile(RC1, FileE) || onFile(RC2, FileE);
  // The second chariot against a king on d9.
  if (at(BK) == test::sq("d9") && (rankOf(at(RR1)) == 8 || rankOf(at(RR2)) == 8)) return true;
  // The open-side pawn and the second pawn case of the central cannon.
  if (centralCannon && (on(RP1, RP1 + 4, "d8") || on(RP1, RP1 + 4, "f8"))) return true;
  // The plugged centre with a black cannon behind, and the horse's jump order.
  if (plugged && (on(26, 27, "e7") || on(RH1, RH2, "e5"))) return true;
  // The a9 wing square, the doubled chariots on the f-file, the second cannon.
  if (on(RH1, RH2, "a9")) return true;
  if (onFile(RR1, FileF) && onFile(RR2, FileF)) return true;
  if (at(RC1) != 0 && at(RC2) != 0 &&
      (onFile(RC1, FileD) || onFile(RC1, FileF) || onFile(RC2, FileD) || onFile(RC2, FileF)))
    return true;
  return false;
}

// A random placement where the cannon terms speak: the black king on its
// back rank, red's cannons on the central file, the back rank and the a- and
// i-side files, chariots, horses and pawns on the squares the terms look at,
// black's pieces in and around the palace. Each piece but the kings is kept
// with a chance of 3 in 4; no two share a square.
test::Placement cannonPlacement(std::mt19937& rng) {
  auto names = [](std::initializer_list<const char*> list) {
    std::vector<Square> out;
    for (const char* n : list) out.push_back(test::sq(n));
    return out;
  };
  static const std::vector<Square> cannonSquares = names(
      {"e0", "e1", "e2", "e3", "e4", "e5", "e6", "e7", "a9", "b9", "c9", "d9", "f9", "g9", "h9", "i9",
       "a5", "b5", "c5", "g5", "h5", "i5", "a4", "c3", "g3", "i4", "b2", "h2"});
  static const std::vector<Square> chariotSquares = names(
      {"a8", "b8", "c8", "d8", "f8", "g8", "h8", "i8", "b9", "c9", "g9", "h9", "e6", "e7", "e4", "e3",
       "d5", "f5", "d3", "f3", "d1", "f1", "c7", "g7", "a2", "i2"});
  static const std::vector<Square> horseSquares = names(
      {"c7", "g7", "e5", "e7", "d6", "f6", "a7", "i7", "b8", "h8", "c5", "g5", "d5", "f5", "b2", "h2"});
  static const std::vector<Square> pawnSquares = names(
      {"d8", "f8", "c8", "g8", "c7", "g7", "d7", "f7", "d6", "f6", "a6", "i6", "e6", "c6", "g6"});
  static const std::vector<Square> blackSquares = names(
      {"e8", "e7", "e6", "e5", "c9", "g9", "b9", "h9", "a9", "i9", "d8", "f8", "c8", "g8", "b7", "h7",
       "a7", "i7", "d7", "f7", "c5", "g5", "e3", "d4", "f4"});
  static const std::vector<Square> blackAdvisors = names({"d9", "f9", "e8", "d7", "f7"});
  static const std::vector<Square> blackElephants = names({"c9", "g9", "e7", "a7", "i7", "c5", "g5"});
  static const std::vector<Square> redKings = names({"d0", "e0", "f0", "d1", "e1", "f1"});
  static const std::vector<Square> blackKings = names({"d9", "e9", "f9", "e9", "e9"});

  std::bernoulli_distribution keep(0.75);
  std::set<Square> taken;
  test::Placement out;
  auto place = [&](PieceIndex p, const std::vector<Square>& from, bool always) {
    if (!always && !keep(rng)) return;
    for (int tries = 0; tries < 8; ++tries) {
      const Square s = from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng)];
      if (taken.insert(s).second) {
        out.emplace_back(p, s);
        return;
      }
    }
  };
  place(RK, redKings, true);
  place(BK, blackKings, true);
  for (PieceIndex p : {RC1, RC2}) place(p, cannonSquares, false);
  for (PieceIndex p : {RR1, RR2}) place(p, chariotSquares, false);
  for (PieceIndex p : {RH1, RH2}) place(p, horseSquares, false);
  for (PieceIndex p = RP1; p <= 14; ++p) place(p, pawnSquares, false);
  for (PieceIndex p : {BA1, BA2}) place(p, blackAdvisors, false);
  for (PieceIndex p : {BE1, BE2}) place(p, blackElephants, false);
  for (PieceIndex p = BH1; p <= 27; ++p) place(p, blackSquares, false);
  for (PieceIndex p = BP1; p <= 29; ++p) place(p, blackSquares, false);
  return out;
}

// Over random positions around the black king: the terms leave the
// position unchanged, and black's copy on the colour twin gives red's
// result (outside the differences listed between the copies).
TEST(CannonTermsProperty, ColourTwinsAgreeAndPositionIsKept) {
  std::mt19937 rng(20261214);
  int compared = 0, scored = 0;
  for (int i = 0; i < 400; ++i) {
    const Side toMove = Side(i & 1);
    const test::Placement pieces = cannonPlacement(rng);
    if (nearListedDifference(pieces)) continue;
    const Outcome red = run<Red>(pieces, toMove, {}, evalCannonTerms<Red>);
    const Outcome black = run<Black>(test::colourMirrored(pieces), opponent(toMove), {}, evalCannonTerms<Black>);
    EXPECT_EQ(red, black) << "position " << i;
    ++compared;
    scored += red.gain != 0;
  }
  EXPECT_GT(compared, 150);
  EXPECT_GT(scored, 20);  // the terms do speak on these positions
}

}  // namespace
}  // namespace cc
