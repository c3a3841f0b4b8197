/*
 * Judges endings in which side S has one or two horses, as attacker or defender. Each evaluator
 * except evalHorseVsTwoHorses starts from EG_NO_VERDICT, so an early return before a setter means
 * no opinion. Squares are named as S sees the board, which lets one template serve both colours.
 * The rules run in order and the first that returns wins, though some verdicts are provisional and
 * can be replaced further down. The helpers in the unnamed namespace answer the shared questions:
 * who covers a square, and how the enemy king, the cannon and a far pawn stand.
 */
#include "cc_engine/evaluation/endgames/horse_endings.h"

#include "cc_engine/evaluation/endgame_setters.h"
#include "cc_engine/evaluation/endgames/rule_board.h"
#include "cc_engine/evaluation/pawn_counters.h"
#include "cc_engine/evaluation/pawn_finders.h"
#include "cc_engine/evaluation/pawn_side.h"
#include "cc_engine/evaluation/side_pieces.h"
#include "cc_engine/position/king_neighbours.h"
#include "cc_engine/position/piece_reach.h"
#include "cc_engine/position/pinner.h"

namespace cc {

using namespace endgame;

namespace {

// Whether a piece of G guards (or, for the other side's piece, attacks) the
// square: a horse jump, a cannon over one screen, a chariot over a clear
// line, a pawn's capture, an advisor's step inside its palace, an elephant's
// step over an empty eye onto its own half. Kings do not count.
template <Side G>
bool bearsOn(Square sq) {
  // The walk needs a side's piece indexes to run without a gap from the first advisor to the last
  // pawn.
  for (PieceIndex p = pieceOf<G>(piece::RedAdvisor1); p <= pieceOf<G>(piece::RedPawn5); ++p) {
    // Square 0 marks a piece that is off the board. A piece standing on sq cannot cover itself, so
    // asking about an occupied square tells who else bears on it.
    if (posPiece[p] == 0 || posPiece[p] == sq) continue;
    switch (pieceType[p]) {
      case ptype::Horse:
        if (horseCanReach(p, sq)) return true;
        break;
      case ptype::Cannon:
        if (cannonCanCapture(sq, p)) return true;
        break;
      case ptype::Chariot:
        if (canSlideTo(p, sq)) return true;
        break;
      case ptype::Pawn:
        if (pawnCanReach<G>(p, sq)) return true;
        break;
      case ptype::Advisor:
        if (advisorCanReach<G>(p, sq)) return true;
        break;
      case ptype::Elephant:
        if (elephantSquares<G>()[sq] && elephantCanReach(p, sq)) return true;
        break;
      default:
        break;
    }
  }
  return false;
}

// A horse of S in the enemy palace, one step beside the enemy king.
template <Side S>
bool besideEnemyKing(PieceIndex horse) {
  return isNextToKing<opponent(S)>(posPiece[horse]) != 0;
}

// The enemy king on e9, or in a corner with the cannon guarding that wing
// from the next file.
template <Side S>
bool cannonWingHolds(PieceIndex cannon) {
  constexpr Side O = opponent(S);
  const Square c = posPiece[cannon];
  // With the king on e9 the cannon is not looked at. In a corner the cannon must stand on ranks 7
  // to 9 of the next file outwards: a king on f9 needs it on g7, g8 or g9, a king on d9 on c7, c8
  // or c9.
  if (holds<S>("e9", O, ptype::King)) return true;
  if (holds<S>("f9", O, ptype::King))
    return c != 0 && (c == namedSquare<S>("g9") || c == namedSquare<S>("g8") || c == namedSquare<S>("g7"));
  if (holds<S>("d9", O, ptype::King))
    return c != 0 && (c == namedSquare<S>("c9") || c == namedSquare<S>("c8") || c == namedSquare<S>("c7"));
  return false;
}

// A pawn of S on e8 with the enemy king in a corner of the back rank: one
// step nearer the win.
template <Side S>
bool centrePawnAgainstCornerKing() {
  constexpr Side O = opponent(S);
  return holds<S>("e8", S, ptype::Pawn) && holdsAny<S>({"f9", "d9"}, O, ptype::King);
}

}  // namespace

// The count from countPawnsAbove<S>(1) chooses the way: none gives the cannon side its draw, two
// or more give no verdict, and exactly one leads on to the enemy elephants. Without elephants or
// with one, only a win is looked for; with two, only a draw.
template <Side S>
void evalHorsePawnsVsBareCannon(EndgameResult& result) {
  constexpr Side O = opponent(S);
  result.kind = EG_NO_VERDICT;
  const int n = countPawnsAbove<S>(1);
  if (n == 0) {
    setDrawFor<O>(result);
    return;
  }
  if (n != 1) return;
  const Square enemyKing = kingSquareOf<O>();
  const Square ownKing = kingSquareOf<S>();
  switch (countOf<O>(ptype::Elephant)) {
    case 0:
      // A pawn still below the king's rank keeps its way to the palace.
      if (findPawn<S>([&](Square p) { return rankFor<S>(p) < rankFor<S>(enemyKing); }))
        setWinFor<S>(result, 197500);
      break;
    case 1:
      // A pawn on d8 strikes d9 and, sideways, e8, while the own king looking up the open f file
      // forbids f9. The king on e9 then has no free step. The second pattern is the mirror image.
      if (holds<S>("e9", O, ptype::King) &&
          ((holds<S>("d8", S, ptype::Pawn) && fileOf(ownKing) == 5 && isFileClear(ownKing, namedSquare<S>("f9"))) ||
           (holds<S>("f8", S, ptype::Pawn) && fileOf(ownKing) == 3 && isFileClear(ownKing, namedSquare<S>("d9")))))
        setWinFor<S>(result, 197500);
      break;
    default:
      if (cannonWingHolds<S>(thePiece<O>(piece::RedCannon1))) setDrawFor<O>(result);
      break;
  }
}

// Enemy pawns are weighed against the own advisors first: two pawns counted in m against one
// advisor end without a verdict. Only then do the horse and the own pawns matter.
template <Side S>
void evalHorsePawnsVsPawns(EndgameResult& result) {
  constexpr Side O = opponent(S);
  result.kind = EG_NO_VERDICT;
  const int m = countPawnsAbove<O>(1);
  if (m > countOf<S>(ptype::Advisor)) return;
  const PieceIndex horse = thePiece<S>(piece::RedHorse1);
  if (findPinner(horse) != 0 && (besideEnemyKing<S>(horse) || bearsOn<S>(posPiece[horse]))) return;
  // The limit follows the enemy king instead of being fixed: with the king on rank 9 it is 0, with
  // the king on rank 7 it is 2.
  const int k = countPawnsAbove<S>(9 - rankFor<S>(kingSquareOf<O>()));
  if (k > 0) {
    setWinFor<S>(result, winValue(400, centrePawnAgainstCornerKing<S>() ? 9 : 10));
  } else if (k == 0) {
    // Without a pawn inside the king's limit, the draw still needs an enemy pawn in m and no own
    // pawn by the limit of 1; otherwise the result stays open.
    if (m == 0 || countPawnsAbove<S>(1) > 0) return;
    setDrawFor<O>(result);
  }
}

// Splits on whether the enemy still has an elephant. With one, only draws are looked for; without
// one, S may be given a win unless toPalaceRule holds it back.
template <Side S>
void evalHorsePawnsVsHorse(EndgameResult& result) {
  constexpr Side O = opponent(S);
  result.kind = EG_NO_VERDICT;
  const PieceIndex horse = thePiece<S>(piece::RedHorse1);
  const PieceIndex enemyHorse = thePiece<O>(piece::RedHorse1);
  const int pawns = countOf<S>(ptype::Pawn);
  const int enemyAdvisors = countOf<O>(ptype::Advisor);
  const int enemyElephants = countOf<O>(ptype::Elephant);
  const Square enemyKing = kingSquareOf<O>();

  // Rule 1 and 2 may end with a verdict; otherwise the palace pattern of the
  // last rule decides over whatever stands.
  if (enemyElephants > 0) {
    if (pawns == 1 && enemyAdvisors == 0) {
      // The enemy horse may sit in either of its two slots, so both are asked.
      const bool horseToE8 = horseCanReach(pieceOf<O>(piece::RedHorse1), namedSquare<S>("e8")) ||
                             horseCanReach(pieceOf<O>(piece::RedHorse2), namedSquare<S>("e8"));
      const bool dWing = enemyKing == namedSquare<S>("d9") && posPiece[horse] == namedSquare<S>("d7") &&
                         holds<S>("c7", O, ptype::Horse);
      const bool fWing = enemyKing == namedSquare<S>("f9") && posPiece[horse] == namedSquare<S>("f7") &&
                         holds<S>("g7", O, ptype::Horse);
      if (horseToE8 || dWing || fWing) {
        setDrawFor<O>(result);
        return;
      }
    } else if (pawns == 2 && enemyAdvisors == 2) {
      if (isEmpty<S>("e7") && (holds<S>("e6", O, ptype::Horse) || horseCanReach(horse, namedSquare<S>("e6")))) {
        setDrawFor<O>(result);
        return;
      }
      // There is no return here, so the pattern at the end can still replace this draw.
      if (enemyElephants == 2) setDrawForPlus<S>(result, 100);  // provisional
    }
  } else {
    // Once set, this skips the win below and leaves only the palace pattern to speak.
    bool toPalaceRule = false;
    if (enemyAdvisors > 0) {
      const Square enemyHorseSq = posPiece[enemyHorse];
      // A zero in the leg table is read as no horse jump between the two squares. Only the
      // geometry counts: a blocked leg is not noticed. An enemy horse off the board also counts as
      // far away, and that test comes first so that square 0 is never used in the lookup.
      const bool horseFarFromE7 =
          enemyHorseSq == 0 || horseLeg[pairIndex(enemyHorseSq, namedSquare<S>("e7"))] == 0;
      // Advisors hold while they are at least as many as the counted pawns: two against two hold,
      // since 2 < 2 is false, but two against three do not. A single advisor also fails against a
      // pawn on e7 that the enemy horse is far from.
      const bool breaks = enemyAdvisors < countPawnsAbove<S>(1) ||
                          (enemyAdvisors == 1 && holds<S>("e7", S, ptype::Pawn) && horseFarFromE7);
      toPalaceRule = !breaks;
    }
    // A pinned horse within reach of the king or of another enemy piece is no ground for claiming
    // a win.
    if (!toPalaceRule && findPinner(horse) != 0 &&
        (besideEnemyKing<S>(horse) || bearsOn<O>(posPiece[horse])))
      toPalaceRule = true;
    if (!toPalaceRule) {
      const PieceIndex p = firstPawnAbove<S>(1);
      if (p != 0 && rankFor<S>(enemyKing) >= 8) {
        // A smaller v means a nearer win. If the first pawn stands on e8 and the king on f9, both
        // deductions apply: 10 - 1 - 1 = 8.
        int v = 10;
        if (isPalaceOf<O>(posPiece[p])) --v;
        if (centrePawnAgainstCornerKing<S>()) --v;
        setWinFor<S>(result, winValue(400, v));
        return;
      }
    }
  }

  // The king behind e8 with both advisors, one pinned to a far pawn's file,
  // and the own king covering the centre file: the defence holds.
  const Square ownKing = kingSquareOf<S>();
  // With the e file open below it, the advisor on e8 is the only piece between the kings and may
  // not step off the file. The other advisor is paired with a pawn on the far wing: f9 with c9, d9
  // with g9.
  if (enemyKing == namedSquare<S>("e9") && holds<S>("e8", O, ptype::Advisor) &&
      ((holds<S>("f9", O, ptype::Advisor) && holds<S>("c9", S, ptype::Pawn)) ||
       (holds<S>("d9", O, ptype::Advisor) && holds<S>("g9", S, ptype::Pawn))) &&
      fileOf(ownKing) == kCentralFile && isFileClear(ownKing, namedSquare<S>("e8")))
    setDrawForPlus<S>(result, eighthFor<S>() + 200);
}

// Always leaves a verdict: the material one is written first, depending on whether both advisors
// are left, and a draw replaces it only if both elephants are there and one of two fixed patterns
// stands.
template <Side S>
void evalHorseVsTwoHorses(EndgameResult& result) {
  constexpr Side O = opponent(S);
  result.score = 0;
  result.kind = countOf<S>(ptype::Advisor) == 2 ? EG_MATERIAL_CUT : EG_MATERIAL_HALF;
  if (countOf<S>(ptype::Elephant) != 2) return;
  // The two patterns are mirror images, d for f, c for g, b for h and a for i, so a change to one
  // belongs in the other as well.
  const bool dSide = holds<S>("d2", S, ptype::King) && holds<S>("f0", O, ptype::Horse) &&
                     holds<S>("c3", S, ptype::Horse) && holdsAny<S>({"b3", "c5", "a5", "c1"}, O, ptype::Horse);
  const bool fSide = holds<S>("f2", S, ptype::King) && holds<S>("d0", O, ptype::Horse) &&
                     holds<S>("g3", S, ptype::Horse) && holdsAny<S>({"h3", "g5", "i5", "g1"}, O, ptype::Horse);
  if (dSide || fSide) setDrawFor<S>(result);
}

template <Side S>
void evalHorsePawnsVsCannonGuards(EndgameResult& result) {
  constexpr Side O = opponent(S);
  result.kind = EG_NO_VERDICT;
  if (countOf<O>(ptype::Elephant) == 0) return;
  if (!holds<S>("e8", O, ptype::Advisor) || !holdsAny<S>({"d7", "f7"}, O, ptype::Advisor)) return;
  const PieceIndex cannon = thePiece<O>(piece::RedCannon1);
  // The cannon must stand on the e file itself and bear on e8 over a screen, so that it guards the
  // advisor there. Anywhere else the same guards earn only the reduced material verdict.
  if (cannonCanCaptureOnFile(namedSquare<S>("e8"), cannon) && fileOf(posPiece[cannon]) == kCentralFile) {
    setDrawFor<O>(result);
  } else {
    result.score = 0;
    result.kind = EG_MATERIAL_HALF;
  }
}

// Looks first for a draw for S, then for wins of the cannon side. The order matters, because a
// position that fits both gets the draw.
template <Side S>
void evalHorseVsCannon(EndgameResult& result) {
  constexpr Side O = opponent(S);
  result.kind = EG_NO_VERDICT;
  const Square ownKing = kingSquareOf<S>();
  const Square enemyKing = kingSquareOf<O>();
  const PieceIndex horse = thePiece<S>(piece::RedHorse1);
  const PieceIndex cannon = thePiece<O>(piece::RedCannon1);
  const int enemyPawns = countOf<O>(ptype::Pawn);
  const int enemyAdvisors = countOf<O>(ptype::Advisor);
  // Enemy pawns that have not yet passed the own king's rank.
  const int cp = countPawnsAbove<O>(rankFor<S>(ownKing));

  if (fileOf(enemyKing) != kCentralFile && cp == 0) {
    // From c6 the horse bears on d8 over c7 and on e7 over d6, and the own king looks up the e
    // file. A king on d7 is thereby shut in; g6 and f7 mirror this.
    const bool horseShutsPalace =
        ((posPiece[horse] == namedSquare<S>("c6") && enemyKing == namedSquare<S>("d7")) ||
         (posPiece[horse] == namedSquare<S>("g6") && enemyKing == namedSquare<S>("f7"))) &&
        fileOf(ownKing) == kCentralFile && isFileClear(ownKing, namedSquare<S>("e7"));
    if (enemyAdvisors == 0 || (enemyPawns == 0 && rankFor<S>(ownKing) <= 1) ||
        (!holds<S>("e1", S, ptype::Advisor) && ownKing != namedSquare<S>("e2")) || horseShutsPalace) {
      setDrawFor<S>(result);
      return;
    }
  }

  // The wins below are claimed only when S has neither advisor nor elephant left.
  if (countOf<S>(ptype::Advisor) != 0 || countOf<S>(ptype::Elephant) != 0) return;
  if (enemyPawns > 0 && enemyAdvisors > 0 && cp > 0) {
    // v runs from 4 down to 1. A pawn found by firstPawnFromRank<O>(1) starts it at 3; a cannon on
    // its palace's back rank with no elephant on e7 takes off one, and a raised advisor with a
    // lowered king another: 3 - 1 - 1 = 1.
    int v = firstPawnFromRank<O>(1) != 0 ? 3 : 4;
    if (!holds<S>("e7", O, ptype::Elephant) &&
        (posPiece[cannon] == namedSquare<S>("d9") || posPiece[cannon] == namedSquare<S>("e9") ||
         posPiece[cannon] == namedSquare<S>("f9")))
      --v;
    if (holdsAny<S>({"d7", "f7"}, O, ptype::Advisor) && !holdsAny<S>({"d9", "f9"}, O, ptype::Advisor) &&
        rankFor<S>(enemyKing) <= 7)
      --v;
    setWinFor<O>(result, winValue(400, v));
    return;
  }
  if (enemyPawns > 0 && besideEnemyKing<S>(horse) && findPinner(horse) != 0) {
    setWinFor<O>(result, 199000);  // the king takes the pinned horse
    return;
  }
  // The enemy king looks down an open e file as far as e2, the front edge of the own palace. As
  // kings may not face each other, the own king can hardly use that file.
  if (holds<S>("d7", O, ptype::Advisor) && holds<S>("f7", O, ptype::Advisor) && fileOf(enemyKing) == kCentralFile &&
      freeOf(namedSquare<S>("e2"), O) && isFileClear(enemyKing, namedSquare<S>("e2"))) {
    setWinFor<O>(result, 198500);
    return;
  }
  // Squares of 0 are ruled out before the file tests. What remains is both kings, horse and cannon
  // on one file, with the cannon bearing on the horse over exactly one screen.
  const Square h = posPiece[horse], c = posPiece[cannon];
  if (h != 0 && c != 0 && shareFile(ownKing, enemyKing) && shareFile(ownKing, h) && shareFile(ownKing, c) &&
      rankFor<S>(c) > rankFor<S>(ownKing) && piecesBetweenOnFile(c, h) == 1)
    setWinFor<O>(result, 198500);
}

// Gives a draw or nothing. The king and cannon must hold the wing, and a pinned horse right beside
// the enemy king leaves the result open.
template <Side S>
void evalHorsePawnVsCannonPawn(EndgameResult& result) {
  constexpr Side O = opponent(S);
  result.kind = EG_NO_VERDICT;
  if (!cannonWingHolds<S>(thePiece<O>(piece::RedCannon1))) return;
  const PieceIndex horse = theHigherPiece<S>(piece::RedHorse1);
  if (besideEnemyKing<S>(horse) && findPinner(horse) != 0) return;
  setDrawFor<O>(result);
}

// A single enemy advisor or elephant is enough to withhold the win; pawns are not looked at.
template <Side S>
void evalTwoHorsesVsHorse(EndgameResult& result) {
  constexpr Side O = opponent(S);
  result.kind = EG_NO_VERDICT;
  if (countOf<O>(ptype::Advisor) == 0 && countOf<O>(ptype::Elephant) == 0) setWinFor<S>(result, 188000);
}

// The header only declares these templates while its inline wrappers call them, so both colours
// must be instantiated here or the program will not link.
template void evalHorsePawnsVsBareCannon<Red>(EndgameResult&);
template void evalHorsePawnsVsBareCannon<Black>(EndgameResult&);
template void evalHorsePawnsVsPawns<Red>(EndgameResult&);
template void evalHorsePawnsVsPawns<Black>(EndgameResult&);
template void evalHorsePawnsVsHorse<Red>(EndgameResult&);
template void evalHorsePawnsVsHorse<Black>(EndgameResult&);
template void evalHorseVsTwoHorses<Red>(EndgameResult&);
template void evalHorseVsTwoHorses<Black>(EndgameResult&);
template void evalHorsePawnsVsCannonGuards<Red>(EndgameResult&);
template void evalHorsePawnsVsCannonGuards<Black>(EndgameResult&);
template void evalHorseVsCannon<Red>(EndgameResult&);
template void evalHorseVsCannon<Black>(EndgameResult&);
template void evalHorsePawnVsCannonPawn<Red>(EndgameResult&);
template void evalHorsePawnVsCannonPawn<Black>(EndgameResult&);
template void evalTwoHorsesVsHorse<Red>(EndgameResult&);
template void evalTwoHorsesVsHorse<Black>(EndgameResult&);

}  // namespace cc
