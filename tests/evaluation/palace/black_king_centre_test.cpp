// Red's attack on a black king on e8 and e7, term by term.
#include "cc_engine/evaluation/chariot_check_threats.h"
#include "cc_engine/evaluation/palace/black_king_evaluators.h"
#include "tests/evaluation/palace/palace_cases.h"

namespace cc {
namespace {

using test::PalaceCase;
using test::sq;

// Indices run by kind: king 1, advisors from 2, horses 6 and 7, chariots 8 and 9, cannons from 10,
// pawns from 12. Every case keeps the red king on d0, so the kings never face each other on the
// e-file.
constexpr PieceIndex RK = 1, RA1 = 2, RH1 = 6, RH2 = 7, RR1 = 8, RR2 = 9, RC1 = 10, RP1 = 12, RP2 = 13;
// A black piece has its red twin's index plus 16: first horse 6 and 22, first chariot 8 and 24.
constexpr PieceIndex BK = 17, BH1 = 22, BR1 = 24;

// The arguments are the king's four neighbours: e7 and e9 on its file, d8 and f8 on its rank.
std::int32_t chariotThreatsOnE8(ScoreRecord& r) {
  return evalRedChariotRankThreat(sq("e7"), sq("e9"), r) + evalRedChariotFileThreat(sq("d8"), sq("f8"), r);
}

// Of the king's neighbours on its file only e8 is in the palace, as e6 lies outside, so 0 stands
// for no second square.
std::int32_t chariotThreatsOnE7(ScoreRecord& r) {
  return evalRedChariotRankThreat(sq("e8"), 0, r) + evalRedChariotFileThreat(sq("d7"), sq("f7"), r);
}

TEST(BlackKingOnE8, ChariotsPawnsAndForce) {
  // The zone pawn and posted horse counts after the side to move are inputs, not read off the
  // placement: the first row states two posted horses with none on the board. The red advisor
  // alone lifts the f7 pawn's row from 50 to 100.
  const PalaceCase cases[] = {
      {"both chariots inside the palace with two posted horses: 50 x 5",
       {{RK, "d0"}, {BK, "e8"}, {RR1, "d9"}, {RR2, "f9"}}, Red, 0, 2, 0, 250, 0, 0, nullptr, chariotThreatsOnE8},
      {"one chariot inside, no horses posted",
       {{RK, "d0"}, {BK, "e8"}, {RR1, "d9"}}, Red, 0, 0, 0, 50, 0, 0, nullptr, chariotThreatsOnE8},
      {"pawn on f7, a cannon and a red advisor: 50 kp + 50 (rR + 1)",
       {{RK, "d0"}, {RA1, "e1"}, {BK, "e8"}, {RC1, "a0"}, {RP1, "f7"}}, Red, 0, 1, 0, 100},
      {"the same without red advisor or elephant: the cannon counts nothing",
       {{RK, "d0"}, {BK, "e8"}, {RC1, "a0"}, {RP1, "f7"}}, Red, 0, 1, 0, 50},
      {"pawns on f7 and d7 count once each",
       {{RK, "d0"}, {RA1, "e1"}, {BK, "e8"}, {RC1, "a0"}, {RP1, "f7"}, {RP2, "d7"}}, Red, 0, 1, 0, 200},
      {"with a chariot, 50 per missing black advisor",
       {{RK, "d0"}, {BK, "e8"}, {RR1, "a0"}, {RP1, "f7"}}, Red, 0, 0, 0, 100 + 50, 0, 0, nullptr,
       chariotThreatsOnE8},
      {"three major pieces: 10 each",
       {{RK, "d0"}, {BK, "e8"}, {RH1, "a0"}, {RH2, "i0"}, {RC1, "b0"}}, Red, 0, 0, 0, 30},
      {"two are not enough",
       {{RK, "d0"}, {BK, "e8"}, {RH1, "a0"}, {RH2, "i0"}}, Red, 0, 0, 0, 0},
  };
  for (const PalaceCase& c : cases) test::checkPalaceCase(evalAttackOnBlackKingE8, c);
}

TEST(BlackKingOnE7, HorseOnE5AndChariotToE6) {
  // The last two rows each add one black piece to the first. The e0 chariot has an open file to e5
  // and cuts 3650 to 550; the d8 horse covers e6 over the empty leg d7 and leaves 100.
  const PalaceCase cases[] = {
      {"the chariot reaches e6 safely and no black chariot reaches e5: award a6-e6",
       {{RK, "d0"}, {BK, "e7"}, {RH1, "e5"}, {RR1, "a6"}}, Red, 0, 0, 0, 50 + 50 + 3500 + 50, 0, 1, "a6e6"},
      {"a black chariot could take on e5: 400 in place of the award",
       {{RK, "d0"}, {BK, "e7"}, {RH1, "e5"}, {RR1, "a6"}, {BR1, "e0"}}, Red, 0, 0, 0, 50 + 50 + 400 + 50, 0, 0,
       nullptr, chariotThreatsOnE7},
      {"e6 attacked by black: only the horse and the counts",
       {{RK, "d0"}, {BK, "e7"}, {RH1, "e5"}, {RR1, "a6"}, {BH1, "d8"}}, Red, 0, 0, 0, 50 + 50, 0, 0,
       nullptr, chariotThreatsOnE7},
  };
  for (const PalaceCase& c : cases) test::checkPalaceCase(evalAttackOnBlackKingE7, c);
}

// With a chariot, a red pawn on d6, f6 or e5 adds 50 and then 150 for each
// red chariot off the wings of red's back three ranks; without such a pawn
// the chariots earn nothing here.
TEST(BlackKingOnE7, ChariotsBehindAPawnAtTheKingsFront) {
  // Each sum with a front pawn includes that pawn's own rank term, 50 on rank 6 or 33 on rank 5.
  // The c6 pawn is outside files d to f, so even that is missing.
  const PalaceCase cases[] = {
      {"pawn on d6, chariot on a6: 50 + 50 + 150",
       {{RK, "d0"}, {BK, "e7"}, {RR1, "a6"}, {RP1, "d6"}}, Red, 0, 0, 0, 50 + 50 + 150, 0, 0, nullptr,
       chariotThreatsOnE7},
      {"pawn on d6, chariot at home on a0: no 150",
       {{RK, "d0"}, {BK, "e7"}, {RR1, "a0"}, {RP1, "d6"}}, Red, 0, 0, 0, 50 + 50, 0, 0, nullptr,
       chariotThreatsOnE7},
      {"pawn on e5, two chariots on rank 6: 150 each",
       {{RK, "d0"}, {BK, "e7"}, {RR1, "a6"}, {RR2, "i6"}, {RP1, "e5"}}, Red, 0, 0, 0, 50 + 33 + 50 + 300, 0, 0,
       nullptr, chariotThreatsOnE7},
      {"no pawn at the front: the chariot earns nothing",
       {{RK, "d0"}, {BK, "e7"}, {RR1, "a6"}, {RP1, "c6"}}, Red, 0, 0, 0, 0, 0, 0, nullptr, chariotThreatsOnE7},
  };
  for (const PalaceCase& c : cases) test::checkPalaceCase(evalAttackOnBlackKingE7, c);
}

TEST(BlackKingOnE7, PawnsInFrontOfTheKing) {
  // Rank 5 gives 33 and rank 6 gives 50; a second pawn on rank 5 adds nothing, so 33 stays 33.
  const PalaceCase cases[] = {
      {"pawns on d5 and f6 without major pieces: 33 + 50",
       {{RK, "d0"}, {BK, "e7"}, {RP1, "d5"}, {RP2, "f6"}}, Red, 0, 0, 0, 83},
      {"two pawns on the same row count once",
       {{RK, "d0"}, {BK, "e7"}, {RP1, "d5"}, {RP2, "f5"}}, Red, 0, 0, 0, 33},
  };
  for (const PalaceCase& c : cases) test::checkPalaceCase(evalAttackOnBlackKingE7, c);
}

}  // namespace
}  // namespace cc
