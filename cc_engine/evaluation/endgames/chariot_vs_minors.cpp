// A lone chariot against a lone horse or cannon, or against two cannons: the
// fortresses that hold and the bare defences that fall.
#include "cc_engine/evaluation/endgame_setters.h"
#include "cc_engine/evaluation/endgames/chariot_terms.h"
#include "cc_engine/evaluation/endgames/endgame_evaluators.h"
#include "cc_engine/evaluation/line_geometry.h"
#include "cc_engine/position/pinner.h"

namespace cc {
namespace {

using namespace endgame;

// Every rule is told for the chariot side S (red in its statement); O owns
// the horse or the cannons.

template <Side S>
bool elephantsLinked() {
  constexpr Side O = opponent(S);
  // Each pair is one elephant step apart, two files and two ranks, so c9 with g9 is not linked.
  // Only the kind of piece is compared, so it doesn't matter which elephant stands on which end,
  // and the square between them is not examined.
  constexpr const char* pairs[][2] = {{"c9", "e7"}, {"g9", "e7"}, {"g9", "i7"}, {"i7", "g5"},
                                      {"g5", "e7"}, {"e7", "c5"}, {"c5", "a7"}, {"a7", "c9"}};
  for (const auto& p : pairs)
    if (pieceAt<S, O>(p[0], kind::RedElephant) && pieceAt<S, O>(p[1], kind::RedElephant)) return true;
  return false;
}

// Where a defending cannon still stands in its own defence's way: the back
// three ranks, the palace side files, and the central file from the third
// rank up (as S reads the board).
template <Side S>
bool inCannonZone(Square sq) {
  // Example: a cannon on c6 gives r = 6 on a wing file and is outside the zone, while on c7 it is
  // inside. The caller must rule out a cannon that is off the board first.
  const int r = rankFor<S>(sq), f = fileOf(sq);
  return r >= 7 || f == kFileD || f == kFileF || (f == kFileE && r >= 2);
}

// Finds draws only. It needs the cannon on the board, two linked elephants and O's king on rank 8
// or 9 as S counts; what passes no later test keeps EG_NO_VERDICT.
template <Side S>
void chariotVsCannonElephants(EndgameResult& result) {
  constexpr Side O = opponent(S);
  result.kind = EG_NO_VERDICT;
  const Square king = kingSquareOf<O>();
  const PieceIndex cannonPiece = the<O>(piece::RedCannon1);
  const Square cannon = squareOfPiece(cannonPiece);
  const Square chariot = chariotSquare<S>();
  if (cannon == 0 || !elephantsLinked<S>() || !onRanks<S>(king, 8, 9)) return;
  // Ranks grow toward O's back rank, so this is a cannon level with its king or in front of it.
  // One behind the king, such as cannon e9 with king f8, skips these three tests and can draw only
  // through the patterns below.
  if (rankFor<S>(cannon) <= rankFor<S>(king)) {
    if (shareFile(cannon, king) && chariot != 0 && rankFor<S>(cannon) > rankFor<S>(chariot))
      return setDrawFor<O>(result);
    if (!inCannonZone<S>(cannon)) return setDrawFor<O>(result);
    // Inside the zone the cannon still draws unless it has an open line to its own king. Beyond
    // this block the cannon is therefore either behind the king or in direct line with it.
    if (!canSlideTo(cannonPiece, king)) return setDrawFor<O>(result);
  }
  const bool centreElephant = pieceAt<S, O>("e7", kind::RedElephant);
  for (bool m : {false, true}) {
    // With king e9 and elephant e7, the cannon on c9 needs the other elephant on g9; the reflected
    // pass reads cannon g9 and elephant c9.
    if (king == namedSquare<S>("e9") && centreElephant && cannon == namedSquare<S>("c9", m) &&
        holds<O>(namedSquare<S>("g9", m), kind::RedElephant))
      return setDrawFor<O>(result);
  }
  // This last pattern counts only with O to move. The cannon is on e9, and the king and the second
  // elephant share a side: f9 or f8 with g9, or d9 or d8 with c9.
  if (sideToMove != O || !centreElephant || cannon != namedSquare<S>("e9")) return;
  for (bool m : {false, true}) {
    if ((king == namedSquare<S>("f9", m) || king == namedSquare<S>("f8", m)) &&
        holds<O>(namedSquare<S>("g9", m), kind::RedElephant))
      return setDrawFor<O>(result);
  }
}

// The advisor fortresses of a cannon side that has both advisors.
template <Side S>
bool cannonFortress() {
  // The caller has already checked that O has both advisors, so each pattern only asks where they
  // stand. Squares are named as S reads them, which puts O's back rank at 9.
  constexpr Side O = opponent(S);
  const Square king = kingSquareOf<O>();
  const Square cannon = squareOfPiece(the<O>(piece::RedCannon1));
  const Square chariot = chariotSquare<S>();
  if (cannon == 0) return false;
  auto advisorOn = [](Square sq) { return holds<O>(sq, kind::RedAdvisor); };
  if (king == namedSquare<S>("e9") && advisorOn(namedSquare<S>("d9")) && advisorOn(namedSquare<S>("f9")) &&
      !onFile(cannon, kFileE))
    return true;
  if (!advisorOn(namedSquare<S>("e8"))) return false;
  for (bool m : {false, true}) {  // the d-side patterns, then their reflection
    const int sideFile = m ? kFileF : kFileD;
    if (advisorOn(namedSquare<S>("d9", m))) {
      if (cannon == namedSquare<S>("f7", m)) return true;
      // With O to move, a clear line to f7 counts as much as standing there, since the cannon can
      // get there at once.
      if (sideToMove == O && isLineClear(cannon, namedSquare<S>("f7", m))) return true;
      if (king == namedSquare<S>("f9", m) || king == namedSquare<S>("f8", m)) return true;
      // The null test lets the pattern hold when the chariot is off the board; otherwise a chariot
      // on the cannon's rank spoils it.
      if ((onFile(chariot, kFileE) || onFile(cannon, kFileE)) && !(chariot != 0 && shareRank(cannon, chariot)) &&
          onRanks<S>(cannon, 3, 7))
        return true;
    }
    if (advisorOn(namedSquare<S>("d7", m))) {
      if (cannon == namedSquare<S>("f9", m) || cannon == namedSquare<S>("f7", m)) return true;
      if (king == namedSquare<S>("e9") || king == namedSquare<S>("d9", m) || king == namedSquare<S>("f9", m) ||
          king == namedSquare<S>("f8", m))
        return true;
      // This matters only when S's king is on the same side file. With that king elsewhere, the
      // branch below accepts king d8 with the cannon on any file of ranks 3 to 6.
      if (onFile(cannon, sideFile) && onRanks<S>(cannon, 3, 6) && king == namedSquare<S>("d8", m)) return true;
      if (onRanks<S>(cannon, 3, 6)) {
        if (onFile(kingSquareOf<S>(), sideFile)) {
          Square x = 0;
          // x stays 0 when no square is found, and then this pattern gives no fortress.
          findFileAttackSquare(pieceOf<S>(piece::RedKing), the<O>(piece::RedCannon1), x);
          if (x != 0) return true;
        } else if (king == namedSquare<S>("d8", m)) {
          return true;
        }
      }
    }
  }
  return false;
}

// The tests run from the most certain down: a bare defence loses, then the elephant draws, then
// the advisor fortresses, and last a neutral verdict for two advisors without pawns.
template <Side S>
void chariotVsCannon(EndgameResult& result) {
  constexpr Side O = opponent(S);
  result.kind = EG_NO_VERDICT;
  const int oPawns = pawns<O>();
  const int oGuards = advisors<O>() + elephants<O>();
  if (oPawns == 0 && oGuards <= 1) return setWinFor<S>(result, oGuards == 0 ? 199000 : 198500);
  if (pawns<S>() == 0) {
    // A separate result keeps the caller's untouched until the elephant rules give a verdict.
    EndgameResult inner{0, EG_NO_VERDICT};
    chariotVsCannonElephants<S>(inner);
    if (inner.kind != EG_NO_VERDICT) {
      // Pawns of the defence make the fortress all the surer.
      std::int32_t shift = 100 * oPawns / 3;
      // Integer division gives 33, 66, 100 and 133 for one to four pawns; with the additions,
      // three pawns shift by 200 and four by 433.
      if (oPawns >= 3) shift += 100;
      if (oPawns >= 4) shift += 200;
      result.kind = inner.kind;
      // The score counts for the side to move, so the shift is subtracted when S moves and added
      // when O moves. Both favour O.
      result.score = sideToMove == S ? inner.score - shift : inner.score + shift;
      return;
    }
  }
  if (oPawns <= 3 && pawns<S>() == 0 && majorCount[S] == 1 && advisors<O>() == 2 && cannonFortress<S>())
    return setDrawForPlus<O>(result, 100 * oPawns);
  // Must stay after the fortress test, which would otherwise never decide a pawnless position.
  if (oPawns == 0 && pawns<S>() == 0 && advisors<O>() == 2) {
    result.kind = EG_MATERIAL_HALF;
    result.score = 0;
  }
}

// The advisor fortresses of a horse side that has both advisors.
template <Side S>
bool horseFortress() {
  constexpr Side O = opponent(S);
  const Square king = kingSquareOf<O>();
  const Square horse = squareOfPiece(the<O>(piece::RedHorse1));
  const PieceIndex chariot = the<S>(piece::RedChariot1);
  if (horse == 0) return false;
  auto advisorOn = [](Square sq) { return holds<O>(sq, kind::RedAdvisor); };
  auto elephantOn = [](Square sq) { return holds<O>(sq, kind::RedElephant); };
  const Square e9 = namedSquare<S>("e9"), e8 = namedSquare<S>("e8"), e7 = namedSquare<S>("e7");
  // With the advisors side by side on the back rank no elephant is needed, but the horse must be
  // off the central file and on rank 5 or higher.
  if (king == e9 && advisorOn(namedSquare<S>("d9")) && advisorOn(namedSquare<S>("f9")) && onRanks<S>(horse, 5, 9) &&
      !onFile(horse, kFileE))
    return true;
  if (advisorOn(e8) && elephants<O>() >= 1) {
    for (bool m : {false, true}) {  // advisor on d9, then the reflection with f9
      if (!advisorOn(namedSquare<S>("d9", m))) continue;
      if (horse == namedSquare<S>("f7", m)) {
        // The advisor on e8 covers f7 unless it is pinned. An elephant on e7 closes the file in
        // front of it; without one, the horse must be out of the chariot's reach or the advisor
        // free of a pinner. board[e8] holds that advisor here, as tested above.
        if (king == e9 && (elephantOn(e7) || !canSlideTo(chariot, horse) || findPinner(board[e8]) == 0))
          return true;
        if ((king == namedSquare<S>("f9", m) || king == namedSquare<S>("f8", m)) &&
            (elephantOn(namedSquare<S>("g9", m)) || elephantOn(e7)))
          return true;
      }
      if (horse == namedSquare<S>("f9", m) && king == e9) {
        const Square c9 = namedSquare<S>("c9"), g9 = namedSquare<S>("g9");
        // Without the elephant on e7, one elephant on c9 or g9 is enough if the chariot can't
        // slide to it. Both squares are tried in either pass, so they are not reflected.
        if (elephantOn(e7) || (elephantOn(c9) && !canSlideTo(chariot, c9)) ||
            (elephantOn(g9) && !canSlideTo(chariot, g9)))
          return true;
      }
    }
    return false;
  }
  // Reached with an elephant on e7 only when no advisor stands on e8. Neither advisor may then be
  // open to the chariot.
  return king == e9 && elephantOn(e7) && (horse == namedSquare<S>("f9") || horse == namedSquare<S>("d9")) &&
         !canSlideTo(chariot, squareOfPiece(pieceOf<O>(piece::RedAdvisor1))) &&
         !canSlideTo(chariot, squareOfPiece(pieceOf<O>(piece::RedAdvisor2)));
}

// The fortress test comes before the return for two elephants, because a fortress may include
// both. Otherwise the win shrinks by 500 for an elephant and 1500 for an advisor; two advisors
// leave no verdict.
template <Side S>
void chariotVsHorse(EndgameResult& result) {
  constexpr Side O = opponent(S);
  result.kind = EG_NO_VERDICT;
  if (pawns<O>() > 0) return;
  if (pawns<S>() == 0 && majorCount[S] == 1 && advisors<O>() == 2 && horseFortress<S>())
    return setDrawFor<O>(result);
  if (elephants<O>() == 2) return;
  const bool elephant = elephants<O>() == 1;
  switch (advisors<O>()) {
    case 0: return setWinFor<S>(result, elephant ? 197000 : 197500);
    case 1: return setWinFor<S>(result, elephant ? 195500 : 196000);
    default: return;
  }
}

// Draws that depend on an elephant on e7 and the second one on c9 or g9, on the wing away from the
// horse.
template <Side S>
void chariotVsHorseGuards(EndgameResult& result) {
  constexpr Side O = opponent(S);
  result.kind = EG_NO_VERDICT;
  auto advisorOn = [](Square sq) { return holds<O>(sq, kind::RedAdvisor); };
  auto elephantOn = [](Square sq) { return holds<O>(sq, kind::RedElephant); };
  if (!elephantOn(namedSquare<S>("e7"))) return;
  const Square king = kingSquareOf<O>();
  const Square horse = squareOfPiece(the<O>(piece::RedHorse1));
  if (horse == 0) return;
  if (advisorOn(namedSquare<S>("e8")) && isAny<S>(king, {"d9", "e9", "f9"}) &&
      ((isAny<S>(horse, {"c9", "d7"}) && elephantOn(namedSquare<S>("g9"))) ||
       (isAny<S>(horse, {"g9", "f7"}) && elephantOn(namedSquare<S>("c9")))))
    return setDrawFor<O>(result);
  for (bool m : {false, true}) {  // the horse out on the c wing, then on the g wing
    const bool horseOut = horse == namedSquare<S>("c5", m) ||
                          (horse == namedSquare<S>("a4", m) && holds<O>(namedSquare<S>("a5", m), kind::RedPawn));
    if (horseOut && elephantOn(namedSquare<S>("g9", m)) &&
        (advisorOn(namedSquare<S>("e8")) || advisorOn(namedSquare<S>("d9", m))) &&
        (king == namedSquare<S>("e9") || king == namedSquare<S>("f9", m)) &&
        !onFile(kingSquareOf<S>(), m ? kFileF : kFileD))
      return setDrawFor<O>(result);
  }
}

// Two cannons of S against the lone chariot: the king on the palace centre
// with the file in front open, or a cannon battery behind the king.
template <Side S>
void twoCannonsVsChariot(EndgameResult& result) {
  result.kind = EG_NO_VERDICT;
  const Square king = kingSquareOf<S>();
  // This rule looks at neither cannon, so it holds wherever they stand.
  if (king == namedSquare<S>("e1") && isEmpty(namedSquare<S>("e2"))) return setDrawFor<S>(result);
  const PieceIndex second = pieceOf<S>(piece::RedCannon2);
  const Square a = squareOfPiece(pieceOf<S>(piece::RedCannon1)), b = squareOfPiece(second);
  // With one cannon on e0, e1 empty and the king on e2, the capture test serves as geometry:
  // exactly one piece lies between the cannons, and it is the king. Cannons on e0 and e5 match if
  // e3 and e4 are empty.
  if (king == namedSquare<S>("e2") && isEmpty(namedSquare<S>("e1")) &&
      (a == namedSquare<S>("e0") || b == namedSquare<S>("e0")) && onFile(a, kFileE) && onFile(b, kFileE) &&
      cannonCanCapture(a, second))
    return setDrawFor<S>(result);
}

}  // namespace

// The colour in each name is the template's S, the side with the chariot, and the verdict is for
// the other side's defence as much as for S.
void evalRedChariotVsCannon(EndgameResult& result) { chariotVsCannon<Red>(result); }
void evalBlackChariotVsCannon(EndgameResult& result) { chariotVsCannon<Black>(result); }
void evalRedChariotVsCannonElephants(EndgameResult& result) { chariotVsCannonElephants<Red>(result); }
void evalBlackChariotVsCannonElephants(EndgameResult& result) { chariotVsCannonElephants<Black>(result); }
void evalRedChariotVsKnight(EndgameResult& result) { chariotVsHorse<Red>(result); }
void evalBlackChariotVsKnight(EndgameResult& result) { chariotVsHorse<Black>(result); }
void evalRedChariotVsKnightGuards(EndgameResult& result) { chariotVsHorseGuards<Red>(result); }
void evalBlackChariotVsKnightGuards(EndgameResult& result) { chariotVsHorseGuards<Black>(result); }
// Here S is the side with the cannons, not the one with the chariot.
void evalRedTwoCannonsVsChariot(EndgameResult& result) { twoCannonsVsChariot<Red>(result); }
void evalBlackTwoCannonsVsChariot(EndgameResult& result) { twoCannonsVsChariot<Black>(result); }

}  // namespace cc
