// Red's attack on a black king stepped up the central file: on the palace
// centre e8 and on the front centre e7.
#include "cc_engine/evaluation/palace/black_king_evaluators.h"
#include "cc_engine/evaluation/palace/palace_rules.h"
#include "cc_engine/position/tables/pattern_tables.h"

namespace cc {

using namespace square_names;

namespace {

constexpr PieceIndex kChariots[] = {piece::RedChariot1, piece::RedChariot2};

// Red still has a piece that guards its own king.
bool redHasDefender() {
  return countOf<Red>(kind::RedElephant) != 0 || countOf<Red>(kind::RedAdvisor) != 0;
}

}  // namespace

void evalAttackOnBlackKingE8(ScoreRecord& r) {
  const PalaceCounts c = palaceCounts<Red>(r);
  std::int32_t& sum = r.redSum;
  const int kp = c.horsesOnPost;

  if (c.chariots != 0) {
    // A king on e8 has all four neighbours inside the palace, so each threat call names two
    // squares, unlike the calls for a king at the palace edge.
    addChariotRankThreat<Red>(r, "e7"_sq, "e9"_sq);
    addChariotFileThreat<Red>(r, "d8"_sq, "f8"_sq);
    for (PieceIndex ch : kChariots)
      if (posPiece[ch] != 0 && blackPalace[posPiece[ch]]) sum += 50;
    sum += 50 * (kp == 2) + 50 * (c.chariots == 2) + 25 * kp;
  }

  addCannonFileThreat<Red>(r, c, c.horses != 0, "d8"_sq, "f8"_sq);
  addCannonRankThreat<Red>(r, c, c.horses != 0, "e9"_sq, "e7"_sq);

  // In each call the first square is two steps from the king, the second next to it, the third
  // three steps away and the last on its far side.
  addCannonJump<Red>(r, c, "c8"_sq, "d8"_sq, "b8"_sq, "f8"_sq);
  addCannonJump<Red>(r, c, "g8"_sq, "f8"_sq, "h8"_sq, "d8"_sq);
  addCannonJump<Red>(r, c, "e6"_sq, "e7"_sq, "e5"_sq, "e9"_sq);

  // A cannon adds as much as one chariot to the pawn term below, but only while red keeps an
  // elephant or advisor.
  const int e = (c.cannons != 0 && redHasDefender()) ? 1 : 0;
  for (Square pawn : {"f7"_sq, "d7"_sq}) {
    if (!holds<Red>(pawn, ptype::Pawn)) continue;
    // Paid for each pawn: with one chariot, one posted horse, c.advisors at 0 and e at 1, a pawn
    // brings 100 + 50 + 100 = 250.
    if (c.chariots != 0) sum += 50 * (2 - c.advisors);
    sum += 50 * kp + 50 * (c.chariots + e);
  }

  if (c.majors > 2) sum += 10 * c.majors;
}

void evalAttackOnBlackKingE7(ScoreRecord& r) {
  const PalaceCounts c = palaceCounts<Red>(r);
  std::int32_t& sum = r.redSum;
  const int kp = c.horsesOnPost;
  auto pawnOn = [](Square s) { return holds<Red>(s, ptype::Pawn); };
  auto horseOn = [](Square s) { return holds<Red>(s, ptype::Horse); };

  if (c.pawns != 0) {
    // Each of these two lines pays once however many of its pawns stand, but both can pay: pawns
    // on d5 and e5 with two majors give 66 + 83 = 149.
    if (pawnOn("d5"_sq) || pawnOn("f5"_sq)) sum += 33 + 33 * (c.majors > 1);
    if (pawnOn("d6"_sq) || pawnOn("e5"_sq) || pawnOn("f6"_sq)) sum += 50 + 33 * (c.majors > 1);
  }

  if (c.pawnsInZone != 0 && c.majors != 0) sum += 50;

  if (c.horses != 0 && c.chariots != 0) {
    if (c.advisors == 0 && (horseOn("d6"_sq) || horseOn("f6"_sq))) sum += 50;
    if (horseOn("e5"_sq)) {
      sum += isAdvisorOf<Black>("e8"_sq) ? 100 : 50;
      for (PieceIndex ch : kChariots) {
        const Square from = posPiece[ch];
        if (from == 0 || !canSlideTo(ch, "e6"_sq)) continue;
        // The chariot stays lifted until the end of this pass, so the tests on e6 and e5 are made
        // without it on its old square.
        LiftedPiece lifted(from);
        if (attackedByBlack("e6"_sq) != 0) continue;
        sum += 50;
        if (blackAttackerOfE5() != 0) continue;
        // Only a black chariot could still take the horse that holds e5.
        if (canSlideTo(piece::BlackChariot1, "e5"_sq) || canSlideTo(piece::BlackChariot2, "e5"_sq))
          sum += 400;
        else
          palaceThreat<Red>(r, makeMoveValue(from, "e6"_sq));
      }
    }
    sum += 50 * (kp + c.chariots);
  }

  if (c.chariots != 0) {
    // The pawn at the king's front, with chariots off red's home wings to
    // follow it up.
    if (pawnOn("d6"_sq) || pawnOn("f6"_sq) || pawnOn("e5"_sq)) {
      sum += 50;
      // Counted per chariot, so two of them bring 300 on top of the 50, and on top of what the
      // same pawn earned above.
      for (PieceIndex ch : kChariots)
        if (posPiece[ch] != 0 && flankZone[posPiece[ch]] < 4) sum += 150;
    }
    // The square in front of e7 lies outside the palace, so 0 stands in place of a second square.
    addChariotRankThreat<Red>(r, "e8"_sq, 0);
    addChariotFileThreat<Red>(r, "d7"_sq, "f7"_sq);
  }

  addCannonFileThreat<Red>(r, c, c.horses != 0, "d7"_sq, "f7"_sq);
  addCannonRankThreat<Red>(r, c, c.horses != 0, "e8"_sq, 0);

  addCannonJump<Red>(r, c, "c7"_sq, "d7"_sq, "b7"_sq, "f7"_sq);
  addCannonJump<Red>(r, c, "g7"_sq, "f7"_sq, "h7"_sq, "d7"_sq);
  addCannonJump<Red>(r, c, "e5"_sq, "e6"_sq, "e4"_sq, "e8"_sq);

  if (c.majors > 2) sum += 10 * c.majors;
}

}  // namespace cc
