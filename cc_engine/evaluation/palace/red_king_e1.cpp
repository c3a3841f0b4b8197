// Black's attack on the red king on e1, the centre of its palace.
#include "cc_engine/evaluation/palace/red_king_attack.h"

namespace cc {
namespace {

using namespace red_king;
using namespace square_names;

// The king on e1 has all four neighbours inside the palace: e2 and e0 along the file, d1 and f1
// along the rank.
constexpr LineFlights kFlights = {{"e2"_sq, "e0"_sq}, {"d1"_sq, "f1"_sq}, {"e2"_sq, "e0"_sq}, {"d1"_sq, "f1"_sq}};

void chariotTerms(const Counts& c, ScoreRecord& r) {
  if (c.blackChariots == 0) return;
  chariotLineThreats(kFlights, c, r);
  int inPalace = 0;
  for (PieceIndex ch : kBlackChariots)
    if (posPiece[ch] != 0 && redPalace[posPiece[ch]]) ++inPalace;
  // Two chariots, one of them inside the palace, with two horses on post give 50 + 50 + 50 + 50 =
  // 200.
  r.blackSum += 25 * c.horsesOnPost + (c.blackChariots == 2 ? 50 : 0) + 50 * inPalace + (c.horsesOnPost == 2 ? 50 : 0);
}

// A pawn beside the king on d2 or f2.
void pawnBesideKing(Square s, const Counts& c, ScoreRecord& r) {
  if (!blackPawnOn(s)) return;
  // A cannon counts here only with a black advisor or elephant at home. With it, one chariot, no
  // post horse and no red advisor, the pawn earns 100 + 0 + 50 * 2 = 200.
  const int cannonWithDefence = (c.blackCannons >= 1 && c.blackAdvisors + c.blackElephants >= 1) ? 1 : 0;
  r.blackSum += (c.blackChariots >= 1 ? 50 * (2 - c.redAdvisors) : 0) + 50 * c.horsesOnPost +
                50 * (cannonWithDefence + c.blackChariots);
}

}  // namespace

void evalAttackOnRedKingE1(ScoreRecord& r) {
  const Counts c = readCounts(r);
  chariotTerms(c, r);
  cannonLineThreats(kFlights, c.blackHorses != 0, c, r);
  cannonJump("g1"_sq, "f1"_sq, "h1"_sq, "d1"_sq, c, r);
  cannonJump("c1"_sq, "d1"_sq, "b1"_sq, "f1"_sq, c, r);
  cannonJump("e3"_sq, "e2"_sq, "e4"_sq, "e0"_sq, c, r);
  pawnBesideKing("d2"_sq, c, r);
  pawnBesideKing("f2"_sq, c, r);
  if (c.blackMajors > 2) r.blackSum += 10 * c.blackMajors;
}

}  // namespace cc
