// Black's attack on the red king on e2, up in front of its palace.
#include "cc_engine/evaluation/palace/red_king_attack.h"
#include "cc_engine/evaluation/probe_moves.h"
#include "cc_engine/position/attack_detectors.h"
#include "cc_engine/position/line_tests.h"

namespace cc {
namespace {

using namespace red_king;
using namespace square_names;

// From the top palace rank the king can only step back along the file, so 0 stands where a second
// file square would be.
constexpr LineFlights kFlights = {{"e1"_sq, 0}, {"d2"_sq, "f2"_sq}, {"e1"_sq, 0}, {"d2"_sq, "f2"_sq}};

// The two groups add up, but each counts once however many pawns it holds. With two black majors,
// pawns on d4 and d3 give 66 + 83 = 149.
void advancedPawns(const Counts& c, ScoreRecord& r) {
  const int strong = c.blackMajors >= 2 ? 33 : 0;
  if (blackPawnOn("d4"_sq) || blackPawnOn("f4"_sq)) r.blackSum += 33 + strong;
  if (blackPawnOn("d3"_sq) || blackPawnOn("e4"_sq) || blackPawnOn("f3"_sq)) r.blackSum += 50 + strong;
}

bool redChariotCanSlideTo(Square s) {
  for (PieceIndex ch : {piece::RedChariot1, piece::RedChariot2})
    if (posPiece[ch] != 0 && canSlideTo(ch, s)) return true;
  return false;
}

// A black horse on e4 props up a chariot that drops onto e3 in the king's face.
void horseAndChariot(const Counts& c, ScoreRecord& r) {
  if (c.blackHorses == 0 || c.blackChariots == 0) return;
  if (c.redAdvisors == 0 && (blackHorseOn("d3"_sq) || blackHorseOn("f3"_sq))) r.blackSum += 50;
  if (blackHorseOn("e4"_sq)) {
    r.blackSum += redAdvisorOn("e1"_sq) ? 100 : 50;
    for (PieceIndex ch : kBlackChariots) {
      const Square from = posPiece[ch];
      if (from == 0 || !canSlideTo(ch, "e3"_sq)) continue;
      // The slide is tested first, with the chariot still on the board. It is then lifted, so that
      // red's attack on e3 is judged with the lines through its old square open. The destructor
      // puts it back at the end of each pass, also on continue.
      LiftedPiece lifted(from);
      if (attackedByRed("e3"_sq) != 0) continue;
      r.blackSum += 50;
      // The full threat needs the horse on e4 to stay. If redAttackerOfE4 finds a piece, only the
      // 50 for the drop remains; if just a red chariot reaches e4, a flat 400 replaces the mate
      // threat.
      if (redAttackerOfE4() != 0) continue;
      if (!redChariotCanSlideTo("e4"_sq))
        mateThreat(r, move(from, "e3"_sq));
      else
        r.blackSum += 400;
    }
  }
  r.blackSum += 50 * (c.horsesOnPost + c.blackChariots);
}

void chariotTerms(const Counts& c, ScoreRecord& r) {
  if (c.blackChariots == 0) return;
  if (blackPawnOn("d3"_sq) || blackPawnOn("f3"_sq) || blackPawnOn("e4"_sq)) {
    r.blackSum += 50;
    for (PieceIndex ch : kBlackChariots) {
      const Square cs = posPiece[ch];
      // Each chariot on ranks 0 to 2 off the king's file adds 150, so with a supporting pawn two
      // of them make 50 + 300 = 350.
      if (cs != 0 && rankOf(cs) <= 2 && fileOf(cs) != 4) r.blackSum += 150;
    }
  }
  chariotLineThreats(kFlights, c, r);
}

}  // namespace

void evalAttackOnRedKingE2(ScoreRecord& r) {
  const Counts c = readCounts(r);
  advancedPawns(c, r);
  if (c.pawnsNearPalace != 0 && c.blackMajors != 0) r.blackSum += 50;
  horseAndChariot(c, r);
  chariotTerms(c, r);
  cannonLineThreats(kFlights, c.blackHorses != 0, c, r);
  cannonJump("g2"_sq, "f2"_sq, "h2"_sq, "d2"_sq, c, r);
  cannonJump("c2"_sq, "d2"_sq, "b2"_sq, "f2"_sq, c, r);
  cannonJump("e4"_sq, "e3"_sq, "e5"_sq, "e1"_sq, c, r);
  if (c.blackMajors > 2) r.blackSum += 10 * c.blackMajors;
}

}  // namespace cc
