// A chariot with its guards against two chariots: the defence holds when the
// elephants cover each other's eyes, or when a cannon sits beside the king
// behind the advisors.
#include "cc_engine/evaluation/endgame_setters.h"
#include "cc_engine/evaluation/endgames/chariot_terms.h"
#include "cc_engine/evaluation/endgames/endgame_evaluators.h"
#include "cc_engine/position/tables/route_tables.h"
#include "cc_engine/position/attack_detectors.h"
#include "cc_engine/position/piece_reach.h"

namespace cc {
namespace {

using namespace endgame;

// Whether S keeps square x: the enemy does not attack it, or a piece of S
// could take back there.
template <Side S>
bool heldBy(Square x) {
  constexpr Side O = opponent(S);
  if (attackedBy<O>(x) == 0) return true;
  for (PieceIndex h = pieceOf<S>(piece::RedHorse1); h <= pieceOf<S>(piece::RedHorse2); ++h)
    if (horseCanReach(h, x)) return true;
  for (PieceIndex c = pieceOf<S>(piece::RedCannon1); c <= pieceOf<S>(piece::RedCannon2); ++c)
    if (cannonCanCapture(x, c)) return true;
  for (PieceIndex r = pieceOf<S>(piece::RedChariot1); r <= pieceOf<S>(piece::RedChariot2); ++r)
    if (canSlideTo(r, x)) return true;
  // A pawn of S one rank behind x, as S counts ranks.
  if (rankFor<S>(x) > 0 && holds<S>(redFormSquare<S>(fileOf(x), rankFor<S>(x) - 1), kind::RedPawn))
    return true;
  for (PieceIndex e = pieceOf<S>(piece::RedElephant1); e <= pieceOf<S>(piece::RedElephant2); ++e)
    if (elephantCanReach(e, x)) return true;
  return false;
}

template <Side S>
bool chariotCanSlideTo(Square x) {
  return canSlideTo(pieceOf<S>(piece::RedChariot1), x) || canSlideTo(pieceOf<S>(piece::RedChariot2), x);
}

// The elephants of S linked through the centre elephant on e2: the other
// elephant's eye (or both elephant squares) must stay in S's hands.
template <Side S>
bool elephantsHold() {
  struct Pair {
    const char* elephant;
    const char* eye;
  };
  constexpr Pair pairs[] = {{"c0", "d1"}, {"g0", "f1"}, {"g4", "f3"}, {"c4", "d3"}};
  for (const Pair& p : pairs) {
    if (!holdsAt<S>(p.elephant, kind::RedElephant)) continue;
    return chariotCanSlideTo<S>(namedSquare<S>(p.eye)) ||
           (heldBy<S>(namedSquare<S>(p.elephant)) && heldBy<S>(namedSquare<S>("e2")));
  }
  return false;
}

// A cannon beside the king on the back rank (or one file further out with the
// way in open) and an advisor on the other side.
template <Side S>
bool cannonBesideKing() {
  const bool leftCannon = holdsAt<S>("d0", kind::RedCannon) ||
                          (holdsAt<S>("c0", kind::RedCannon) && isEmpty(namedSquare<S>("d1")));
  const bool rightCannon = holdsAt<S>("f0", kind::RedCannon) ||
                           (holdsAt<S>("g0", kind::RedCannon) && isEmpty(namedSquare<S>("f1")));
  return (holdsAny<S>({"e1", "f0"}, kind::RedAdvisor) && leftCannon) ||
         (holdsAny<S>({"e1", "d0"}, kind::RedAdvisor) && rightCannon);
}

template <Side S>
bool advisorsAndCannonOnBackRank() {
  if (!holdsAt<S>("e1", kind::RedAdvisor)) return false;
  return (holdsAt<S>("f0", kind::RedAdvisor) && holdsAt<S>("d0", kind::RedCannon)) ||
         (holdsAt<S>("d0", kind::RedAdvisor) && holdsAt<S>("f0", kind::RedCannon));
}

// S defends with one chariot against the two chariots of the other side.
template <Side S>
void chariotVsTwoChariots(EndgameResult& result) {
  result.kind = EG_NO_VERDICT;
  if (kingSquareOf<S>() != namedSquare<S>("e0")) return;
  if (elephants<S>() == 2 && holdsAt<S>("e2", kind::RedElephant)) {
    if (advisors<S>() == 2 && elephantsHold<S>()) return setDrawFor<S>(result);
    if (cannonBesideKing<S>()) return setDrawFor<S>(result);
  }
  if (advisorsAndCannonOnBackRank<S>()) return setDrawFor<S>(result);
  if (advisors<S>() == 2 && elephants<S>() == 2) {
    result.kind = EG_MATERIAL_HALF;
    result.score = 0;
  }
}

}  // namespace

void evalRedChariotVsTwoChariots(EndgameResult& result) { chariotVsTwoChariots<Red>(result); }
void evalBlackChariotVsTwoChariots(EndgameResult& result) { chariotVsTwoChariots<Black>(result); }

}  // namespace cc
