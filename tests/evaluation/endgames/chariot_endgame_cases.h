// Shared harness of the chariot-ending tests: a position in, a verdict out,
// with the material score and both contempts set to values that make every
// sign and every division visible; the expected verdicts are computed from
// the verdict forms, not from the setters.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "cc_engine/evaluation/contempt.h"
#include "cc_engine/evaluation/endgame_selector.h"
#include "cc_engine/evaluation/endgames/endgame_evaluators.h"
#include "cc_engine/position/advisor_elephant_squares.h"
#include "cc_engine/position/board.h"
#include "tests/support/colour_mirror.h"
#include "tests/support/positions.h"

namespace cc::test::chariot {

constexpr std::int32_t kPss = 83;  // /8 = 10, /2 = 41, /16 = 5
constexpr std::int32_t kContemptRed = 7, kContemptBlack = -3;
constexpr std::int32_t kUntouched = -12345;

enum class Form { None, DrawRed, DrawBlack, DrawRedPlus, DrawBlackPlus, WinRed, WinBlack, Drawish, Dead, Cut, Half, Exact };

struct Expect {
  Form form;
  std::int32_t value = 0;  // win value, plus value, drawish divisor or material score
  std::int32_t kind = 0;   // for an exact expectation only
};

inline Expect none() { return {Form::None}; }
inline Expect drawRed() { return {Form::DrawRed}; }
inline Expect drawBlack() { return {Form::DrawBlack}; }
inline Expect drawRedPlus(std::int32_t v) { return {Form::DrawRedPlus, v}; }
inline Expect drawBlackPlus(std::int32_t v) { return {Form::DrawBlackPlus, v}; }
inline Expect winRed(std::int32_t v) { return {Form::WinRed, v}; }
inline Expect winBlack(std::int32_t v) { return {Form::WinBlack, v}; }
inline Expect drawish(std::int32_t divisor) { return {Form::Drawish, divisor}; }
inline Expect deadDraw() { return {Form::Dead, 16}; }
inline Expect cut(std::int32_t score) { return {Form::Cut, score}; }
inline Expect half(std::int32_t score) { return {Form::Half, score}; }
// A score and kind written out, for a case of one side to move.
inline Expect exact(std::int32_t score, std::int32_t kind) { return {Form::Exact, score, kind}; }

// The verdict forms, from the side to move's view.
inline EndgameResult expected(Expect e, Side toMove, std::int32_t pss = kPss) {
  const std::int32_t q = pss / 8;
  const bool red = toMove == Red;
  switch (e.form) {
    case Form::None: return {kUntouched, EG_NO_VERDICT};
    case Form::DrawRed: return red ? EndgameResult{kContemptRed + q, 2} : EndgameResult{kContemptRed - q, 4};
    case Form::DrawBlack: return red ? EndgameResult{kContemptBlack + q, 4} : EndgameResult{kContemptBlack - q, 2};
    case Form::DrawRedPlus:
      return red ? EndgameResult{kContemptRed + e.value, 2} : EndgameResult{kContemptRed - e.value, 4};
    case Form::DrawBlackPlus:
      return red ? EndgameResult{kContemptBlack - e.value, 4} : EndgameResult{kContemptBlack + e.value, 2};
    case Form::WinRed: return red ? EndgameResult{e.value + q, 2} : EndgameResult{-e.value - q, 4};
    case Form::WinBlack: return red ? EndgameResult{q - e.value, 4} : EndgameResult{e.value - q, 2};
    case Form::Drawish:
    case Form::Dead:
      return red ? EndgameResult{kContemptRed + pss / e.value, 1} : EndgameResult{kContemptBlack - pss / e.value, 1};
    case Form::Cut: return {e.value, EG_MATERIAL_CUT};
    case Form::Half: return {e.value, EG_MATERIAL_HALF};
    case Form::Exact: return {e.value, e.kind};
  }
  return {};
}

class ChariotEndgame : public ::testing::Test {
 protected:
  void SetUp() override {
    contemptRed = kContemptRed;
    contemptBlack = kContemptBlack;
  }
  void TearDown() override { contemptRed = contemptBlack = 0; }
};

inline EndgameResult runOn(EndgameEvaluator f, const Placement& pieces, Side toMove, std::int32_t pss = kPss) {
  setPositionKeepingTables(pieces, toMove);
  pieceSquareScore = pss;
  EndgameResult r{kUntouched, -1};
  f(r);
  return r;
}

struct Case {
  const char* name;
  NamedPlacement pieces;
  Side toMove;
  Expect expect;
};

// Every case, as written and (when `colourTwin` is given) on its colour twin
// with the other side to move and the contempts exchanged: the twin must give
// the same kind and score.
inline void checkCases(EndgameEvaluator f, const std::vector<Case>& cases, EndgameEvaluator colourTwin = nullptr) {
  for (const Case& c : cases) {
    const Placement p = placement(c.pieces);
    const EndgameResult want = expected(c.expect, c.toMove);
    const EndgameResult got = runOn(f, p, c.toMove);
    EXPECT_EQ(got.kind, want.kind) << c.name;
    EXPECT_EQ(got.score, want.score) << c.name;
    if (colourTwin == nullptr) continue;
    std::swap(contemptRed, contemptBlack);
    const EndgameResult twin = runOn(colourTwin, colourMirrored(p), opponent(c.toMove), -kPss);
    std::swap(contemptRed, contemptBlack);
    EXPECT_EQ(twin.kind, want.kind) << c.name << " (colour twin)";
    EXPECT_EQ(twin.score, want.score) << c.name << " (colour twin)";
  }
}

// Random positions of a given material for the mirror properties. Kings keep
// to their palace, at home half of the time; advisors and elephants keep to
// their squares; pawns to squares they can reach; the majors land half of the
// time near one of the kings or on the central files, where the patterns live.
class EndgameDraw {
 public:
  explicit EndgameDraw(std::uint32_t seed) : rng_(seed) {}

  // `always` pieces are placed, `maybe` pieces with even chances.
  Placement draw(const std::vector<PieceIndex>& always, const std::vector<PieceIndex>& maybe) {
    Placement out;
    std::vector<Square> used;
    auto place = [&](PieceIndex p) {
      for (int tries = 0; tries < 200; ++tries) {
        const Square s = squareFor(p);
        if (std::find(used.begin(), used.end(), s) != used.end()) continue;
        used.push_back(s);
        out.emplace_back(p, s);
        return;
      }
    };
    for (PieceIndex p : always) place(p);
    for (PieceIndex p : maybe)
      if (coin()) place(p);
    return out;
  }

  // Half of the time, piece p goes to one of these squares (red's names; for
  // a black piece too) when it is free: the squares a pattern asks for.
  void prefer(PieceIndex p, std::vector<const char*> squares) { preferred_.emplace_back(p, std::move(squares)); }

  bool coin() { return rng_() & 1; }
  std::mt19937& rng() { return rng_; }

 private:
  int pick(int n) { return static_cast<int>(rng_() % static_cast<std::uint32_t>(n)); }

  Square squareFor(PieceIndex p) {
    for (const auto& [q, names] : preferred_)
      if (q == p && coin()) return sq(names[static_cast<std::size_t>(pick(static_cast<int>(names.size())))]);
    const Side s = p > 16 ? Black : Red;
    const int type = pieceType[p];
    auto own = [s](int file, int rank) { return squareAt(file, s == Red ? rank : 9 - rank); };
    for (;;) {
      const int f = pick(9), r = pick(10);
      const Square sq = squareAt(f, r);
      switch (type) {
        case ptype::King:
          if (coin()) return own(4, 0);
          if (f >= 3 && f <= 5 && (s == Red ? r : 9 - r) <= 2) return sq;
          break;
        case ptype::Advisor:
          if ((s == Red ? redAdvisorSquares : blackAdvisorSquares)[sq]) return sq;
          break;
        case ptype::Elephant:
          if ((s == Red ? redElephantSquares : blackElephantSquares)[sq]) return sq;
          break;
        case ptype::Pawn: {
          const int ownRank = s == Red ? r : 9 - r;
          if (ownRank >= 5 || (ownRank >= 3 && f % 2 == 0)) return sq;
          break;
        }
        default:
          if (coin() || (f >= 3 && f <= 5)) return sq;
          if (r <= 2 || r >= 7) return sq;
          break;
      }
    }
  }

  std::mt19937 rng_;
  std::vector<std::pair<PieceIndex, std::vector<const char*>>> preferred_;
};

// The mirror property: the black-named twin on the colour-mirrored, left-right
// reflected position, the other side to move, the material score negated and
// the contempts exchanged, gives the same kind and score as the red-named one.
// Returns how many positions had a verdict, so that callers can see that the
// property was not checked on empty answers only.
template <typename Filter>
int checkMirror(EndgameEvaluator red, EndgameEvaluator black, EndgameDraw& draw, int positions,
                const std::vector<PieceIndex>& always, const std::vector<PieceIndex>& maybe, Filter skip) {
  int verdicts = 0;
  for (int i = 0; i < positions; ++i) {
    const Placement p = draw.draw(always, maybe);
    const Side toMove = draw.coin() ? Red : Black;
    const std::int32_t pss = static_cast<std::int32_t>(draw.rng()() % 2001) - 1000;
    const EndgameResult a = runOn(red, p, toMove, pss);
    const Placement m = colourMirrored(fileMirrored(p));
    std::swap(contemptRed, contemptBlack);
    const EndgameResult b = runOn(black, m, opponent(toMove), -pss);
    const bool skipped = skip(p, m);
    std::swap(contemptRed, contemptBlack);
    if (skipped) continue;
    if (a.kind != EG_NO_VERDICT) ++verdicts;
    EXPECT_EQ(a.kind, b.kind) << "position " << i;
    if (a.kind != EG_NO_VERDICT) {
      EXPECT_EQ(a.score, b.score) << "position " << i;
    }
    if (a.kind != b.kind || (a.kind != EG_NO_VERDICT && a.score != b.score)) {
      std::string text;
      for (auto [piece, square] : p)
        text += std::to_string(piece) + ":" + static_cast<char>('a' + fileOf(square)) +
                static_cast<char>('0' + rankOf(square)) + " ";
      ADD_FAILURE() << text << (toMove == Red ? "red" : "black") << " to move";
    }
  }
  return verdicts;
}

inline int checkMirror(EndgameEvaluator red, EndgameEvaluator black, EndgameDraw& draw, int positions,
                       const std::vector<PieceIndex>& always, const std::vector<PieceIndex>& maybe) {
  return checkMirror(red, black, draw, positions, always, maybe, [](const Placement&, const Placement&) { return false; });
}

}  // namespace cc::test::chariot
