// Tables of endgame positions and the verdict each must get, checked on the
// red-named evaluator and, colour-mirrored, on its black-named twin; and the
// twin property over random placements of an evaluator's material.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "cc_engine/evaluation/contempt.h"
#include "cc_engine/evaluation/endgame_selector.h"
#include "cc_engine/position/board.h"
#include "tests/support/colour_mirror.h"
#include "tests/support/positions.h"
#include "tests/support/random_positions.h"

namespace cc::test {

// Piece indices by name, for the tables.
namespace pc {
constexpr PieceIndex RK = 1, RA = 2, RA2 = 3, RE = 4, RE2 = 5, RH = 6, RH2 = 7, RR = 8, RC = 10, RC2 = 11,
                     RP1 = 12, RP2 = 13, RP3 = 14, RP4 = 15, RP5 = 16;
constexpr PieceIndex BK = 17, BA = 18, BA2 = 19, BE = 20, BE2 = 21, BH = 22, BH2 = 23, BC = 26, BC2 = 27,
                     BP1 = 28, BP2 = 29, BP3 = 30;
}  // namespace pc

// A verdict form of the endgame rules and its value, as the rules state it.
struct Verdict {
  enum Form { Win, Draw, DrawPlus, DrawishSixth, Fixed, None } form;
  Side side = Red;        // the side the form names
  std::int32_t value = 0;  // the win value, the draw's extra, or the fixed score
  std::int32_t kind = EG_NO_VERDICT;  // Fixed only
};
inline Verdict win(Side s, std::int32_t v) { return {Verdict::Win, s, v}; }
inline Verdict draw(Side s) { return {Verdict::Draw, s, 0}; }
inline Verdict drawPlus(Side s, std::int32_t v) { return {Verdict::DrawPlus, s, v}; }
inline Verdict drawishSixth() { return {Verdict::DrawishSixth}; }
inline Verdict fixed(std::int32_t score, std::int32_t kind) { return {Verdict::Fixed, Red, score, kind}; }
inline Verdict none() { return {Verdict::None}; }

// The evaluation inputs every table case runs with: q = 83 / 8 = 10 and
// 83 / 6 = 13, distinct contempts so a swapped one shows.
constexpr std::int32_t kPieceSquareScore = 83, kContemptRed = 11, kContemptBlack = -23;
constexpr std::int32_t kUntouched = -777777;

// What the verdict forms write, read off the table of forms for the inputs
// above: kind 2 when the named side is to move, else 4; scores from the
// mover's view.
inline EndgameResult expectedResult(const Verdict& v, Side toMove) {
  const std::int32_t q = kPieceSquareScore / 8;
  const std::int32_t qFor = v.side == Red ? q : -q;  // the eighth from the named side's view
  const std::int32_t contempt = v.side == Red ? kContemptRed : kContemptBlack;
  const bool named = toMove == v.side;
  const std::int32_t kind = named ? EG_FINAL : EG_FINAL_OTHER;
  switch (v.form) {
    case Verdict::Win:
      return {named ? v.value + qFor : -v.value - qFor, kind};
    case Verdict::Draw:
      return {named ? contempt + qFor : contempt - qFor, kind};
    case Verdict::DrawPlus:
      return {named ? contempt + v.value : contempt - v.value, kind};
    case Verdict::DrawishSixth: {
      const std::int32_t s = kPieceSquareScore / 6;
      return {toMove == Red ? kContemptRed + s : kContemptBlack - s, EG_DRAWISH};
    }
    case Verdict::Fixed:
      return {v.value, v.kind};
    case Verdict::None:
      break;
  }
  return {kUntouched, EG_NO_VERDICT};
}

struct VerdictCase {
  const char* name;
  NamedPlacement pieces;  // red plays for the win as the evaluator's rules say
  Side toMove;
  Verdict expected;
};

// Runs an evaluator on a placement with the given inputs.
inline EndgameResult judge(EndgameEvaluator eval, const Placement& pieces, Side toMove, std::int32_t pss,
                           std::int32_t cRed, std::int32_t cBlack) {
  setPositionKeepingTables(pieces, toMove);
  pieceSquareScore = pss;
  contemptRed = cRed;
  contemptBlack = cBlack;
  EndgameResult r{kUntouched, -1};
  eval(r);
  contemptRed = contemptBlack = 0;
  return r;
}

// Each case on the red-named evaluator, then its colour twin (ranks mirrored,
// the other side to move, score and contempts exchanged) on the black-named
// one: both must give the stated verdict.
inline void checkCases(EndgameEvaluator red, EndgameEvaluator black, const std::vector<VerdictCase>& cases) {
  for (const VerdictCase& c : cases) {
    const Placement pieces = placement(c.pieces);
    const EndgameResult want = expectedResult(c.expected, c.toMove);
    const EndgameResult a =
        judge(red, pieces, c.toMove, kPieceSquareScore, kContemptRed, kContemptBlack);
    EXPECT_EQ(a.kind, want.kind) << c.name;
    EXPECT_EQ(a.score, want.score) << c.name;
    const EndgameResult b = judge(black, colourMirrored(pieces), opponent(c.toMove), -kPieceSquareScore,
                                  kContemptBlack, kContemptRed);
    EXPECT_EQ(b.kind, want.kind) << c.name << " (black twin)";
    EXPECT_EQ(b.score, want.score) << c.name << " (black twin)";
  }
}

// Side-free types a material keeps, as letters: K king, A advisor,
// E elephant, H horse, C cannon, R chariot, P pawn.
inline bool typeKept(const char* letters, int type) {
  static const char kLetters[] = " PAEHCRK";
  for (const char* l = letters; *l; ++l)
    if (kLetters[type] == *l) return true;
  return false;
}

// The twin property over random placements: red's pieces from `redTypes`
// crowded around the black king, black's from `blackTypes`, either side to
// move. `applies` may skip placements where the twins are meant to differ.
// Returns how many placements got a verdict, so callers can see the rules
// were reached.
template <typename Applies>
int checkTwinProperty(EndgameEvaluator red, EndgameEvaluator black, const char* redTypes,
                      const char* blackTypes, unsigned seed, Applies applies) {
  std::mt19937 rng(seed);
  RandomPositionOptions options;
  options.toMove = Red;
  options.crowding = Crowding::AroundEnemyKing;
  std::uniform_int_distribution<std::int32_t> score(-400, 400), contempt(-50, 50);
  int verdicts = 0;
  for (int i = 0; i < 300; ++i) {
    Placement all = randomPlacement(rng, options), pieces;
    for (const auto& [p, s] : all)
      if (typeKept(p <= 16 ? redTypes : blackTypes, pieceType[p])) pieces.emplace_back(p, s);
    const Side toMove = (rng() & 1) ? Red : Black;
    const std::int32_t pss = score(rng), cRed = contempt(rng), cBlack = contempt(rng);
    setPositionKeepingTables(pieces, toMove);
    if (!applies()) continue;
    const EndgameResult a = judge(red, pieces, toMove, pss, cRed, cBlack);
    const EndgameResult b = judge(black, colourMirrored(pieces), opponent(toMove), -pss, cBlack, cRed);
    EXPECT_EQ(a.kind, b.kind) << "placement " << i;
    EXPECT_EQ(a.score, b.score) << "placement " << i;
    if (a.kind != EG_NO_VERDICT) ++verdicts;
  }
  return verdicts;
}

inline int checkTwinProperty(EndgameEvaluator red, EndgameEvaluator black, const char* redTypes,
                             const char* blackTypes, unsigned seed) {
  return checkTwinProperty(red, black, redTypes, blackTypes, seed, [] { return true; });
}

}  // namespace cc::test
