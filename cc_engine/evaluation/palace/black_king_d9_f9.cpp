// Red's attack on a black king in a back corner of its palace, d9 or f9. The
// f9 evaluator is the d9 one seen in a mirror (files a <-> i).
#include "cc_engine/evaluation/palace/black_king_attack.h"
#include "cc_engine/evaluation/palace/black_king_evaluators.h"
#include "cc_engine/evaluation/palace/palace_rules.h"
#include "cc_engine/evaluation/line_geometry.h"
#include "cc_engine/position/tables/pattern_tables.h"
#include "cc_engine/position/capturers.h"
#include "cc_engine/position/movers.h"

namespace cc {

using namespace square_names;

namespace {

using namespace black_king;

// Red's king or an attack keeps the black king from stepping across to e9.
bool e9Covered() {
  // A direct attack on e9 is enough. Failing that, the facing-kings rule shuts the square: a red
  // king on file 4, the e file, with nothing between it and e9 forbids the step, as with a king on
  // e0 and e1 to e8 empty.
  if (attackedByRed("e9"_sq) != 0) return true;
  const Square redKing = kingSquareOf<Red>();
  return redKing != 0 && fileOf(redKing) == 4 && redKing != "e9"_sq && isFileClear(redKing, "e9"_sq);
}

// Cannons on the king's file far below it, with the king's way to e9 shut.
template <Wing W>
void cannonsBelow(ScoreRecord& r, const PalaceCounts& c) {
  const Square king = kingSquareOf<Black>();
  // With the king lifted, its square reads as empty, so canSlideTo below can end on it and
  // e9Covered also sees red lines that run through it. The lift has to last for the whole loop.
  LiftedPiece lifted(king);
  for (PieceIndex cn : kCannons) {
    const Square s = posPiece[cn];
    if (s == 0 || fileOf(s) != fileOf(king) || rankOf(s) > 6) continue;
    if (!e9Covered()) continue;
    // Distance counts only with more than two majors: a cannon on rank 2 then gives 25 + 100 * 7 /
    // 10 = 95, and 100 more if its way up to the king's square is clear. With fewer majors the
    // award is a flat 25.
    r.redSum += 25 + 100 * (9 - rankOf(s)) * (c.majors > 2) / 10;
    if (c.majors > 2 && canSlideTo(cn, king)) r.redSum += 100;
  }
}

template <Wing W>
void pawnNearKing(ScoreRecord& r, const PalaceCounts& c) {
  std::int32_t& sum = r.redSum;
  // The two squares share one award, so pawns on both pay once. With majors level, no advisors and
  // one elephant it is 25 + 33 + 33 + 10 = 101 in integer division.
  if (pawnOn(onWing<W>("c6"_sq)) || pawnOn(onWing<W>("b7"_sq)))
    sum += 25 * (c.majors >= c.defMajors) + 100 * (c.advisors == 0) / 3 + 100 * (2 - c.advisors) / 6 +
           100 * (2 - c.elephants) / 10;
  // The closer squares weigh more: the same material gives 33 + 50 + 25 + 50 = 158, on top of the
  // award above if that one applied too.
  if (pawnOn(onWing<W>("c8"_sq)) || pawnOn(onWing<W>("c7"_sq)) || pawnOn(onWing<W>("d7"_sq))) {
    sum += 33 * (c.majors >= c.defMajors) + 50 * (c.advisors == 0) + 25 * (c.elephants < 2) +
           100 * (2 - c.advisors) / 4;
    sum += evalRedChariotCheckRoutes();
    constexpr int wing = W == Wing::D ? 1 : 2;
    for (PieceIndex ch : kChariots) {
      if (posPiece[ch] == 0 || fileSide[posPiece[ch]] != wing) continue;
      // t stays 0 when the chariot finds no square to attack the king from. A square black can
      // capture on is worth 100, one it cannot is worth 300.
      Square t = 0;
      findRankAttackSquare(piece::BlackKing, ch, t);
      if (t == 0) continue;
      sum += 100;
      if (findBlackCapturerOf(t) == 0) sum += 200;
    }
  }
}

// A red pawn (or chariot) in the palace centre; false when neither stands
// there and the pawn block ends.
bool centreOccupied(ScoreRecord& r, const PalaceCounts& c) {
  std::int32_t& sum = r.redSum;
  if (pawnOn("e8"_sq)) {
    // One horse on its post, three majors against three, one advisor and one chariot give 100 * 3
    // + 0 + 50 + 150 = 500.
    const int o = c.majors >= c.defMajors && c.majors >= 2 ? 1 : 0;
    sum += 100 * (c.horsesOnPost + (c.majors >= 3) + o) + 50 * (c.advisors == 0) + 50 + 150 * c.chariots;
    return true;
  }
  if (chariotOn("e8"_sq)) {
    // The major thresholds are one higher than for the pawn and there is no base award, so the sum
    // can be 0, yet the function still returns true and the rest of the pawn block runs.
    const int o = c.majors >= c.defMajors && c.majors >= 3 ? 1 : 0;
    sum += 100 * (c.horsesOnPost + (c.majors >= 4) + o + (c.chariots == 2)) + 50 * (c.advisors == 0);
    return true;
  }
  return false;
}

// Each red pawn that could step next to the king is scored, and its step is a
// threat when black could not take it there (the pawn lifted for the test).
template <Wing W>
void pawnSteps(ScoreRecord& r) {
  struct Step {
    Square pawn;
    std::int32_t score;
    Square targets[2];
  };
  // A zero target marks a pawn with a single useful step. The pawn on c8 has two, sideways to d8
  // and forward to c9, and can raise two threats on top of its one score.
  const Step steps[] = {
      {onWing<W>("f9"_sq), 100, {"e9"_sq, 0}},
      {onWing<W>("d7"_sq), 100, {onWing<W>("d8"_sq), 0}},
      {onWing<W>("c8"_sq), 100, {onWing<W>("d8"_sq), onWing<W>("c9"_sq)}},
      {onWing<W>("b9"_sq), 50, {onWing<W>("c9"_sq), 0}},
  };
  for (const Step& s : steps) {
    if (!pawnOn(s.pawn)) continue;
    r.redSum += s.score;
    LiftedPiece lifted(s.pawn);
    for (Square t : s.targets)
      if (t != 0 && findBlackCapturerOf(t) == 0) palaceThreat<Red>(r, makeMoveValue(s.pawn, t));
  }
}

template <Wing W>
void majorBattery(ScoreRecord& r, const PalaceCounts& c) {
  if (c.chariots != 0 && holdsPieceOf<Black>("e9"_sq)) r.redSum += 50;
  if (c.cannons != 2 || c.chariots == 0) return;
  if (!holds<Red>(onWing<W>("a9"_sq), ptype::Cannon) || !holds<Red>(onWing<W>("c8"_sq), ptype::Cannon)) return;
  const Square b9 = onWing<W>("b9"_sq);
  bool chariot = false;
  // The file test leaves out a chariot that would reach b9 along the back rank; it has to come up
  // the b file.
  for (PieceIndex ch : kChariots)
    chariot = chariot || (posPiece[ch] != 0 && fileOf(posPiece[ch]) == fileOf(b9) && canSlideTo(ch, b9));
  if (!chariot) return;
  // Black attacking even one of these three squares cuts the award to 100, whoever is to move.
  if (attackedByBlack(onWing<W>("a8"_sq)) == 0 && attackedByBlack(b9) == 0 && attackedByBlack(onWing<W>("b7"_sq)) == 0)
    r.redSum += byMover(700, 200);
  else
    r.redSum += 100;
}

template <Wing W>
void horseAttack(ScoreRecord& r, const PalaceCounts& c) {
  std::int32_t& sum = r.redSum;
  if (horseOn(onWing<W>("b8"_sq)) && chariotOn(onWing<W>("c8"_sq))) sum += 100;
  // A lone advisor closes the centre only from e8, while two close it wherever they stand.
  const bool centreOpen = c.advisors == 0 || (c.advisors == 1 && !isAdvisorOf<Black>("e8"_sq));
  if (centreOpen && horseOn(onWing<W>("f7"_sq))) {
    sum += 25 * (4 - c.advisors - c.elephants) + 50 * c.chariots;
    // The horse on f7 reaches e9 over its leg f8 and d8 over its leg e7. With both legs empty it
    // backs the pawn on either step from e8.
    if (pawnOn("e8"_sq) && board["e7"_sq] == 0 && board[onWing<W>("f8"_sq)] == 0) {
      for (Square t : {"e9"_sq, onWing<W>("d8"_sq)}) {
        if (attackedByBlack(t) == 0) palaceThreat<Red>(r, makeMoveValue("e8"_sq, t));
        else sum += 50 * c.chariots + 50;
      }
      sum += 50 * c.pawnsInZone;
    }
  }
  if (c.defChariots == 0 && c.defMajors <= 1) sum += 100;
  if (c.horsesOnPost == 2 && !holds<Black>(onWing<W>("c8"_sq), ptype::Cannon)) sum += 150;
}

// Squares on the e file are written plainly because the mirror leaves them in place; the others go
// through onWing, so a new square off that file needs it too.
template <Wing W>
void backCorner(ScoreRecord& r) {
  const PalaceCounts c = palaceCounts<Red>(r);
  std::int32_t& sum = r.redSum;
  const int kp = c.horsesOnPost, pz = c.pawnsInZone;
  const Square side = onWing<W>("d8"_sq);

  // With neither major pieces nor pawns near, only the closing terms apply.
  if (c.majors != 0 || pz != 0) {
    if (c.cannons != 0) cannonsBelow<W>(r, c);

    if (c.chariots != 0) {
      const Square horse = onWing<W>("b8"_sq), chariot = onWing<W>("c8"_sq);
      const Square redKing = kingSquareOf<Red>();
      // The chariot on c8 stands on the leg of the horse on b8. Moving it to e8 uncovers the
      // horse's check on d9, which is a threat only if black cannot attack the horse.
      if (horseOn(horse) && chariotOn(chariot) && isEmptyOrHeldBy<Black>("e8"_sq) &&
          (attackedByRed("e9"_sq) != 0 || isFileClear(redKing, "e9"_sq))) {
        if (attackedByBlack(horse) == 0) palaceThreat<Red>(r, makeMoveValue(chariot, "e8"_sq));
        sum += 50;
      }
      constexpr int wing = W == Wing::D ? 1 : 2;
      for (PieceIndex ch : kChariots)
        if (posPiece[ch] != 0 && fileSide[posPiece[ch]] == wing) sum += 25;
      // A king in the corner has one neighbour on its file and one on its rank, so the second
      // square is 0 here.
      addChariotRankThreat<Red>(r, side, 0);
      addChariotFileThreat<Red>(r, "e9"_sq, 0);
    }

    addCannonFileThreat<Red>(r, c, c.horses != 0, "e9"_sq, 0);
    addCannonRankThreat<Red>(r, c, c.horses != 0, side, 0);

    if (pz != 0 || c.chariots != 0) {
      pawnNearKing<W>(r, c);
      if (centreOccupied(r, c)) {
        if (c.horses != 0) {
          forEachOpenHorseRoute<Red>([&](const HorseRoute& route) {
            sum += 25;
            // The horse is put on its new square first, so both queries below see its old square
            // empty. A horse that can be captured there keeps just the 25, and the return ends
            // this route alone.
            TrialMove trial(route.from, route.routeSquare);
            if (findBlackCapturerOf(route.routeSquare) != 0) return;
            if (findBlackMoverTo(route.checkLeg) == 0)
              palaceThreat<Red>(r, makeMoveValue(route.from, route.routeSquare));
            else
              sum += 100;
          });
        }
        pawnSteps<W>(r);
        if (pawnOn(onWing<W>("b8"_sq)) || pawnOn(onWing<W>("c7"_sq)) || pawnOn(onWing<W>("d6"_sq)))
          sum += 100 * ((c.defChariots == 0) + (c.defChariots == 0 && c.defMajors <= 2)) + 25;
      }
    }
  }

  if (c.majors >= 3) majorBattery<W>(r, c);

  // A lone horse scores 5 and so needs two pawns in the zone to reach 7; two majors score at least
  // 10 and need none.
  if (kp >= 1 && 5 * (c.horses + 2 * c.chariots + c.cannons) + pz >= 7) horseAttack<W>(r, c);

  // The f9 king's own jump (a horse on d9) comes first.
  if constexpr (W == Wing::D) {
    addCannonJump<Red>(r, c, "b9"_sq, "c9"_sq, "a9"_sq, "e9"_sq);
    addCannonJump<Red>(r, c, "f9"_sq, "e9"_sq, "g9"_sq, "d9"_sq);
  } else {
    addCannonJump<Red>(r, c, "d9"_sq, "e9"_sq, "c9"_sq, "f9"_sq);
    addCannonJump<Red>(r, c, "h9"_sq, "g9"_sq, "i9"_sq, "e9"_sq);
  }
  addCannonJump<Red>(r, c, onWing<W>("d7"_sq), side, onWing<W>("d6"_sq), onWing<W>("d9"_sq));

  // Elephants that fence the king in its corner count against black.
  if (holds<Black>(onWing<W>("c9"_sq), ptype::Elephant) && holds<Black>("e7"_sq, ptype::Elephant))
    r.blackSum -= 20;
}

}  // namespace

void evalAttackOnBlackKingD9(ScoreRecord& r) { backCorner<Wing::D>(r); }
void evalAttackOnBlackKingF9(ScoreRecord& r) { backCorner<Wing::F>(r); }

}  // namespace cc
