/*
 * Checks the setters that turn an endgame verdict into a score and a kind, both as seen by the
 * side to move. The setters read globals: the piece-square score, the side to move and the two
 * contempts. The fixture or the test stores the contempts, then a helper loads the other two and
 * runs one setter on a fresh result. A table of hand-computed rows covers the normal cases, two
 * short tests pin rounding and sign, and the last compares red setters with black ones on mirrored
 * input.
 */
#include <gtest/gtest.h>

#include "cc_engine/evaluation/contempt.h"
#include "cc_engine/evaluation/endgame_setters.h"
#include "cc_engine/position/board.h"

namespace cc {
namespace {

class EndgameSetters : public ::testing::Test {
 protected:
  void SetUp() override {
    contemptRed = 11;
    contemptBlack = -23;
  }
  void TearDown() override { contemptRed = contemptBlack = 0; }

  // Starts from -999 in both fields, so a setter that leaves one untouched fails the comparison.
  // The contempts must already be in place, since only the score and the mover are loaded here.
  static EndgameResult with(std::int32_t pss, Side toMove, void (*set)(EndgameResult&)) {
    pieceSquareScore = pss;
    sideToMove = toMove;
    EndgameResult r{-999, -999};
    set(r);
    return r;
  }
};

// The share of pieceSquareScore changes sign with the mover, while a draw's contempt keeps the
// named side's value. For setDrawForRed at 83 that is 11 + 10 = 21 with Red to move and 11 - 10 =
// 1 with Black.
struct Expected {
  std::int32_t score;
  std::int32_t kind;
};

// Each setter's two rows, for pieceSquareScore = 83 (83/8 = 10, 83/6 = 13,
// 83/16 = 5) and -83 (every quotient truncated toward zero), value v = 500.
struct SetterCase {
  const char* name;
  // A plain function pointer, so the lambdas that supply a value cannot capture and must spell out
  // the 500.
  void (*set)(EndgameResult&);
  std::int32_t pss;
  Expected redToMove, blackToMove;
};

// Must equal the contempts stored by SetUp, or the rows that add them stop matching.
constexpr std::int32_t cR = 11, cB = -23;

const SetterCase kCases[] = {
    {"drawForRed", setDrawForRed, 83, {cR + 10, EG_FINAL}, {cR - 10, EG_FINAL_OTHER}},
    {"drawForRed", setDrawForRed, -83, {cR - 10, EG_FINAL}, {cR + 10, EG_FINAL_OTHER}},
    {"drawForBlack", setDrawForBlack, 83, {cB + 10, EG_FINAL_OTHER}, {cB - 10, EG_FINAL}},
    {"drawForBlack", setDrawForBlack, -83, {cB - 10, EG_FINAL_OTHER}, {cB + 10, EG_FINAL}},
    {"drawForRedPlus", [](EndgameResult& r) { setDrawForRedPlus(r, 500); }, 83,
     {cR + 500, EG_FINAL}, {cR - 500, EG_FINAL_OTHER}},
    {"drawForBlackPlus", [](EndgameResult& r) { setDrawForBlackPlus(r, 500); }, 83,
     {cB - 500, EG_FINAL_OTHER}, {cB + 500, EG_FINAL}},
    {"winForRed", [](EndgameResult& r) { setWinForRed(r, 500); }, 83, {510, EG_FINAL},
     {-510, EG_FINAL_OTHER}},
    {"winForRed", [](EndgameResult& r) { setWinForRed(r, 500); }, -83, {490, EG_FINAL},
     {-490, EG_FINAL_OTHER}},
    {"winForBlack", [](EndgameResult& r) { setWinForBlack(r, 500); }, 83, {-490, EG_FINAL_OTHER},
     {490, EG_FINAL}},
    {"winForBlack", [](EndgameResult& r) { setWinForBlack(r, 500); }, -83,
     {-510, EG_FINAL_OTHER}, {510, EG_FINAL}},
    {"drawishThird", [](EndgameResult& r) { setDrawishResult(r, 3); }, -83, {cR - 27, EG_DRAWISH},
     {cB + 27, EG_DRAWISH}},
    {"drawishSixth", setDrawishResultSixth, 83, {cR + 13, EG_DRAWISH}, {cB - 13, EG_DRAWISH}},
    {"defendersOnly", evalDefendersOnly, 83, {cR + 5, EG_DRAWISH}, {cB - 5, EG_DRAWISH}},
    {"defendersOnly", evalDefendersOnly, -83, {cR - 5, EG_DRAWISH}, {cB + 5, EG_DRAWISH}},
};

TEST_F(EndgameSetters, EachSetterWritesBothFieldsForEitherSideToMove) {
  for (const SetterCase& c : kCases) {
    const EndgameResult red = with(c.pss, Red, c.set);
    EXPECT_EQ(red.score, c.redToMove.score) << c.name << " pss " << c.pss;
    EXPECT_EQ(red.kind, c.redToMove.kind) << c.name << " pss " << c.pss;
    const EndgameResult black = with(c.pss, Black, c.set);
    EXPECT_EQ(black.score, c.blackToMove.score) << c.name << " pss " << c.pss;
    EXPECT_EQ(black.kind, c.blackToMove.kind) << c.name << " pss " << c.pss;
  }
}

// Rounding down would give -1 for -7/8 and a win of 999; truncation gives 0 and 1000. Likewise
// -15/16 adds nothing to Black's contempt.
TEST_F(EndgameSetters, SmallNegativeScoresTruncateTowardZero) {
  contemptRed = 0;
  const EndgameResult r = with(-7, Red, setDrawForRed);
  EXPECT_EQ(r.score, 0);
  EXPECT_EQ(r.kind, EG_FINAL);
  EXPECT_EQ(with(-7, Red, [](EndgameResult& x) { setWinForRed(x, 1000); }).score, 1000);
  EXPECT_EQ(with(-15, Black, evalDefendersOnly).score, cB);
}

TEST_F(EndgameSetters, DefendersOnlyWithBlackToMove) {
  contemptBlack = 0;
  const EndgameResult r = with(40, Black, evalDefendersOnly);
  EXPECT_EQ(r.score, -2);
  EXPECT_EQ(r.kind, EG_DRAWISH);
}

// The black-named verdict on the colour-swapped position (score negated,
// other side to move, contempts exchanged) reads the same as the red one.
TEST_F(EndgameSetters, BlackVerdictsMirrorTheRedOnes) {
  using Set = void (*)(EndgameResult&);
  const std::pair<Set, Set> twins[] = {
      {setDrawForRed, setDrawForBlack},
      {[](EndgameResult& r) { setDrawForRedPlus(r, 77); },
       [](EndgameResult& r) { setDrawForBlackPlus(r, 77); }},
      {[](EndgameResult& r) { setWinForRed(r, 190000); },
       [](EndgameResult& r) { setWinForBlack(r, 190000); }},
  };
  // With pss -9 and Red to move, the red draw is 11 - 1 = 10; the black twin gets pss 9 and
  // contempt 11, again 11 - 1 = 10.
  for (auto [red, black] : twins)
    for (std::int32_t pss : {-1001, -9, -8, 0, 7, 8, 4321})
      for (Side toMove : {Red, Black}) {
        // Stored afresh on each pass because the second half leaves the contempts exchanged.
        contemptRed = 11;
        contemptBlack = -23;
        const EndgameResult a = with(pss, toMove, red);
        contemptRed = -23;
        contemptBlack = 11;
        const EndgameResult b = with(-pss, opponent(toMove), black);
        EXPECT_EQ(a.score, b.score) << pss << " " << toMove;
        EXPECT_EQ(a.kind, b.kind) << pss << " " << toMove;
      }
}

}  // namespace
}  // namespace cc
