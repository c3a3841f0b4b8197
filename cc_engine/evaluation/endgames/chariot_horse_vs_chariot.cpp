// A chariot and a horse against a lone chariot: the blockades and the
// fortress that hold.
#include "cc_engine/evaluation/endgame_setters.h"
#include "cc_engine/evaluation/endgames/chariot_terms.h"
#include "cc_engine/evaluation/endgames/endgame_evaluators.h"
#include "cc_engine/evaluation/fortress_tests.h"
#include "cc_engine/evaluation/line_geometry.h"
#include "cc_engine/position/horse_check_squares.h"

namespace cc {
namespace {

using namespace endgame;

// Whether three squares share one file or one rank.
bool inOneLine(Square a, Square b, Square c) {
  if (a == 0 || b == 0 || c == 0) return false;
  return (shareFile(a, b) && shareFile(a, c)) || (shareRank(a, b) && shareRank(a, c));
}

// The horse stands in the defending chariot's line of fire and the attacking
// chariot sits behind a single screen, with no check in sight for either
// attacker.
template <Side S>
bool pinnedAttack() {
  constexpr Side O = opponent(S);
  const PieceIndex chariot = the<S>(piece::RedChariot1), defender = the<O>(piece::RedChariot1);
  const PieceIndex horse = the<S>(piece::RedHorse1), king = pieceOf<O>(piece::RedKing);
  const Square rc = squareOfPiece(chariot), oc = squareOfPiece(defender), h = squareOfPiece(horse);
  if (!inOneLine(rc, oc, h) || advisors<O>() + elephants<O>() < 2) return false;
  if (!canSlideTo(defender, h) || !cannonCanCapture(rc, defender)) return false;
  std::int32_t checks[2];
  horseCheckSquares(horse, checks, squareOfPiece(king));
  if (checks[0] != 0 || checks[1] != 0) return false;
  Square rank = 0, file = 0;
  findRankAttackSquare(king, chariot, rank);
  findFileAttackSquare(king, chariot, file);
  return rank == 0 && file == 0;
}

template <Side S>
void chariotHorseVsChariot(EndgameResult& result) {
  constexpr Side O = opponent(S);
  result.kind = EG_NO_VERDICT;
  const Square oc = chariotSquare<O>();
  if (advisors<O>() + elephants<O>() == 0 && onFile(oc, kFileE) && rankFor<S>(oc) <= 6 &&
      isAny<S>(kingSquareOf<O>(), {"d9", "f9"}) && holdsAt<S>("e8", kind::RedChariot) &&
      holdsAt<S>("e7", kind::RedHorse))
    return setDrawFor<O>(result);
  if (advisors<O>() == 2 && elephants<O>() == 2 && isFortressIntact<O>()) return setDrawishResult(result, 2);
  if (pinnedAttack<S>()) return setDrawFor<O>(result);
}

}  // namespace

void evalRedChariotKnightVsChariot(EndgameResult& result) { chariotHorseVsChariot<Red>(result); }
void evalBlackChariotKnightVsChariot(EndgameResult& result) { chariotHorseVsChariot<Black>(result); }

}  // namespace cc
