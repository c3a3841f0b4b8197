// A lone chariot without guards or pawns against a chariot with pawns: the
// few blockades that hold, and how fast the pawns decide otherwise.
#include "cc_engine/evaluation/endgame_setters.h"
#include "cc_engine/evaluation/endgames/chariot_terms.h"
#include "cc_engine/evaluation/endgames/endgame_evaluators.h"
#include "cc_engine/evaluation/line_geometry.h"
#include "cc_engine/evaluation/pawn_counters.h"
#include "cc_engine/evaluation/pawn_finders.h"
#include "cc_engine/evaluation/pawn_side.h"
#include "cc_engine/position/tables/pattern_grids.h"
#include "cc_engine/position/tables/pattern_tables.h"
#include "cc_engine/position/king_neighbours.h"

namespace cc {
namespace {

using namespace endgame;

template <Side A>
int dangerWeight(Square sq) {
  if constexpr (A == Black) return dangerous_Black_Pawns[sq];
  else return dangerous_Red_Pawns1[sq];
}

// The defender's chariot below the first pawn and the attacker's chariot
// above it on one file, both touching it, and the attacker's way to a file
// check ending next to the defending king.
template <Side A>
bool chariotsAroundThePawn(Square pawn) {
  constexpr Side D = opponent(A);
  const PieceIndex ours = the<A>(piece::RedChariot1), theirs = the<D>(piece::RedChariot1);
  const Square a = squareOfPiece(ours), d = squareOfPiece(theirs);
  if (a == 0 || d == 0 || !shareFile(a, pawn) || !shareFile(d, pawn)) return false;
  if (!(rankFor<A>(d) < rankFor<A>(pawn) && rankFor<A>(pawn) < rankFor<A>(a))) return false;
  if (!canSlideTo(ours, pawn) || !canSlideTo(theirs, pawn)) return false;
  Square x = 0;
  findFileAttackSquare(pieceOf<D>(piece::RedKing), ours, x);
  return x != 0 && isNextToKing<D>(x);
}

// A chariot of A on the central file between its third and seventh ranks,
// behind any pawn of A on the fourth.
template <Side A>
bool chariotUpTheCentre() {
  if (holds<A>(namedSquare<A>("e3"), kind::RedPawn)) return false;
  const bool pawnOnE4 = holds<A>(namedSquare<A>("e4"), kind::RedPawn);
  for (PieceIndex c = pieceOf<A>(piece::RedChariot1); c <= pieceOf<A>(piece::RedChariot2); ++c) {
    const Square sq = squareOfPiece(c);
    if (!onFile(sq, kFileE) || !onRanks<A>(sq, 3, 7)) continue;
    if (!pawnOnE4 || sq == namedSquare<A>("e3")) return true;
  }
  return false;
}

// The win value of a pawn of A already on the enemy back rank, nearest the
// side away from the king first; 0 when none stands there.
template <Side A>
std::int32_t backRankPawnValue(bool kingOnF) {
  constexpr const char* order[] = {"c9", "b9", "a9", "d9", "e9", "f9", "g9", "h9", "i9"};
  constexpr std::int32_t values[] = {399, 398, 397, 398, 397, 396, 395, 394, 393};
  for (int i = 0; i < 9; ++i)
    if (holds<A>(namedSquare<A>(order[i], kingOnF), kind::RedPawn)) return values[i];
  return 0;
}

// Told for the attacking side A (red in the statement of the black-named
// evaluator); D defends with the bare chariot.
template <Side A>
void chariotPawnsVsBareChariot(EndgameResult& result) {
  constexpr Side D = opponent(A);
  result.kind = EG_NO_VERDICT;
  const int n = countPawnsAbove<A>(0);
  if (n == 0) return;
  const Square firstPawnSq = squareOfPiece(firstPawn<A>());
  const Square defendingKing = kingSquareOf<D>();
  const Square defendingChariot = chariotSquare<D>();

  if (advisors<A>() == 0 && firstPawnSq != 0 && chariotsAroundThePawn<A>(firstPawnSq))
    return setDrawFor<D>(result);

  if (n == 1 && advisors<A>() == 0 && onFile(defendingChariot, kFileE)) {
    const bool allOnFourth = countPawns<A>([](Square sq) { return rankFor<A>(sq) != 4; }) == 0;
    if (elephants<A>() == 0 && allOnFourth) return setDrawFor<D>(result);
    if constexpr (A == Red) {
      // Black defends: the first red pawn that has left its fourth rank.
      const PieceIndex p = findPawn<A>([](Square sq) { return rankFor<A>(sq) != 4; });
      if (p != 0 && rankFor<A>(squareOfPiece(p)) == 9) return setDrawFor<D>(result);
    } else {
      // Red defends: black's first pawn whatever its rank.
      const PieceIndex p = firstPawn<A>();
      if (p != 0 && rankFor<A>(squareOfPiece(p)) == 9) return setDrawFor<D>(result);
    }
  }

  if (chariotUpTheCentre<A>()) {
    const std::int32_t d = onFile(kingSquareOf<A>(), kFileE) ? 0 : 1;
    const bool kingOnD = onFile(defendingKing, kFileD), kingOnF = onFile(defendingKing, kFileF);
    if (kingOnD || kingOnF) {
      std::int32_t v = backRankPawnValue<A>(kingOnF);
      if (v == 0) {
        int m = 0;
        findPawn<A>([&m](Square sq) {
          if (dangerWeight<A>(sq) > m) m = dangerWeight<A>(sq);
          return false;
        });
        v = 375 + 2 * m;
      }
      return setWinFor<A>(result, (v - d) * 500);
    }
  }

  if (holds<A>(namedSquare<A>("e7"), kind::RedPawn) && holds<A>(namedSquare<A>("e8"), kind::RedChariot) &&
      isAny<A>(defendingKing, {"d9", "f9"}) && canSlideTo(the<D>(piece::RedChariot1), namedSquare<A>("e7")))
    return setDrawFor<D>(result);

  bool pawnRaceCounts = true;
  if (sideToMove == D) {
    const Square king = kingSquareOf<A>();
    pawnRaceCounts = onRanks<A>(king, 0, 1) && !holds<A>(redFormSquare<A>(fileOf(king), rankFor<A>(king) + 1),
                                                        kind::RedChariot);
  }
  if (pawnRaceCounts) {
    const Square p = squareOfPiece(firstPawnAbove<A>(1));
    if (p != 0 && rankFor<A>(p) <= rankFor<A>(defendingKing)) {
      const int k = rankFor<A>(p) == 8 ? 28 : rankFor<A>(p) == 7 ? 29 : 30;
      return setWinFor<A>(result, (400 - k) * 500);
    }
  }

  const Square chariot = chariotSquare<A>();
  if (onFile(chariot, kFileE) && rankFor<A>(chariot) >= 2 && firstPawnSq != 0 &&
      boardZone[firstPawnSq] == boardZone[defendingKing])
    return setWinFor<A>(result, 184500);
}

}  // namespace

// The black-named evaluator defends with black's bare chariot.
void evalBlackBareChariotVsChariotPawns(EndgameResult& result) { chariotPawnsVsBareChariot<Red>(result); }
void evalRedBareChariotVsChariotPawns(EndgameResult& result) { chariotPawnsVsBareChariot<Black>(result); }

}  // namespace cc
