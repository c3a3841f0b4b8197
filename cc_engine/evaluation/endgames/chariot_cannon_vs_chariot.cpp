// A chariot and a cannon against a lone chariot: the quick mates against a
// chariot without guards, and the blockades and fortresses that hold.
#include "cc_engine/evaluation/endgame_setters.h"
#include "cc_engine/evaluation/endgames/chariot_terms.h"
#include "cc_engine/evaluation/endgames/endgame_evaluators.h"
#include "cc_engine/evaluation/fortress_tests.h"
#include "cc_engine/evaluation/pawn_side.h"
#include "cc_engine/position/tables/pattern_grids.h"

namespace cc {
namespace {

using namespace endgame;

// Rules are told for the side S with the chariot and cannon; O defends.

template <Side O>
bool hasDangerousPawn() {
  return findPawn<O>([](Square sq) {
           if constexpr (O == Black) return dangerous_Black_Pawns[sq] != 0;
           else return dangerous_Red_Pawns1[sq] != 0;
         }) != 0;
}

// The win value (in units of 500) of a chariot that holds the central file
// above its own king, by where the cannon stands against the enemy king on a
// side file; `m` reflects the f-file statement onto the d file.
template <Side S>
std::int32_t centralChariotValue(PieceIndex chariot, PieceIndex cannonPiece, bool m) {
  const Square cannon = squareOfPiece(cannonPiece);
  const bool kingWing = m ? onFiles(cannon, kFileA, kFileD) : onFiles(cannon, kFileF, kFileI);
  if (kingWing && rankFor<S>(cannon) == 9) return holds<S>(namedSquare<S>("f9", m), kind::RedCannon) ? 398 : 397;
  if (kingWing) return onFile(cannon, m ? kFileD : kFileF) ? 389 : 395;
  const Square across = squareAt(m ? kFileB : kFileH, rankOf(cannon));
  if (sideToMove == S && canSlideTo(cannonPiece, across)) return 391;
  if (canSlideTo(chariot, cannon)) return 390;
  return 389;
}

template <Side S>
void chariotCannonVsBareChariot(EndgameResult& result) {
  constexpr Side O = opponent(S);
  result.kind = EG_NO_VERDICT;
  if (advisors<O>() > 0 || elephants<O>() > 0 || hasDangerousPawn<O>()) return;
  // The chariot and cannon that lead here are the higher-numbered ones.
  const PieceIndex chariot = theHigher<S>(piece::RedChariot1);
  const PieceIndex cannon = theHigher<S>(piece::RedCannon1);
  const Square rc = squareOfPiece(chariot), ownKing = kingSquareOf<S>();
  const PieceIndex defender = the<O>(piece::RedChariot1);
  const Square oc = squareOfPiece(defender), king = kingSquareOf<O>();

  if (sideToMove == S && onFile(rc, kFileE) && onFile(ownKing, kFileE) && rankFor<S>(rc) < rankFor<S>(ownKing) &&
      isFileClear(rc, ownKing) && onRanks<S>(oc, 7, 9) && rankFor<S>(oc) != rankFor<S>(king) - 1 &&
      ((onFile(king, kFileD) && !onFile(oc, kFileD)) || (onFile(king, kFileF) && !onFile(oc, kFileF))))
    return setWinFor<S>(result, 199500);

  if (onFile(ownKing, kFileE) && onFile(rc, kFileE) &&
      (rc == namedSquare<S>("e9") || canSlideTo(chariot, namedSquare<S>("e9"))) && squareOfPiece(cannon) != 0) {
    const std::int32_t g = 2 + (holdsAt<S>("e1", kind::RedAdvisor) ? 1 : 0) + (holdsAt<S>("e2", kind::RedElephant) ? 1 : 0);
    std::int32_t v = 0;
    if (onFile(king, kFileF)) v = centralChariotValue<S>(chariot, cannon, false);
    else if (onFile(king, kFileD)) v = centralChariotValue<S>(chariot, cannon, true);
    else if (onFile(king, kFileE)) v = 389;
    if (v != 0) return setWinFor<S>(result, (v - g) * 500);
  }

  if (pawns<S>() == 0 && advisors<S>() == 0 && elephants<S>() == 0 && onFile(king, kFileE) && onFile(oc, kFileE)) {
    if (canSlideTo(defender, king)) return setDrawFor<O>(result);
    // Here the lower-numbered cannon is the one that counts.
    const Square low = squareOfPiece(the<S>(piece::RedCannon1));
    if (onFile(low, kFileE) && canSlideTo(defender, low)) return setDrawFor<O>(result);
  }
}

template <Side S>
void chariotCannonVsChariot(EndgameResult& result) {
  constexpr Side O = opponent(S);
  result.kind = EG_NO_VERDICT;
  const Square cannon = squareOfPiece(the<S>(piece::RedCannon1));
  const Square rc = chariotSquare<S>(), oc = chariotSquare<O>();
  if (isAny<S>(kingSquareOf<O>(), {"d8", "f8"}) && onFile(cannon, kFileE) && onFile(rc, kFileE) &&
      onFile(oc, kFileE) && rankFor<S>(oc) < rankFor<S>(cannon) && rankFor<S>(cannon) < rankFor<S>(rc) &&
      isFileClear(oc, cannon))
    return setDrawFor<O>(result);
  if (advisors<O>() == 2 && elephants<O>() == 2 && isFortressIntact<O>()) return setDrawishResult(result, 2);
}

}  // namespace

void evalRedChariotCannonVsBareChariot(EndgameResult& result) { chariotCannonVsBareChariot<Red>(result); }
void evalBlackChariotCannonVsBareChariot(EndgameResult& result) { chariotCannonVsBareChariot<Black>(result); }
void evalRedChariotCannonVsChariot(EndgameResult& result) { chariotCannonVsChariot<Red>(result); }
void evalBlackChariotCannonVsChariot(EndgameResult& result) { chariotCannonVsChariot<Black>(result); }

}  // namespace cc
