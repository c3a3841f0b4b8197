// One chariot against one chariot, with any guards and pawns: the fortress
// draws and forced wins that the static terms cannot see, each a pattern of
// exact squares. A position that matches none gets no verdict.
#include "cc_engine/evaluation/endgame_setters.h"
#include "cc_engine/evaluation/endgames/chariot_terms.h"
#include "cc_engine/evaluation/endgames/endgame_evaluators.h"
#include "cc_engine/evaluation/fortress_tests.h"
#include "cc_engine/evaluation/line_geometry.h"
#include "cc_engine/evaluation/pawn_finders.h"
#include "cc_engine/evaluation/pawn_side.h"
#include "cc_engine/position/tables/pattern_tables.h"
#include "cc_engine/position/piece_reach.h"

namespace cc {
namespace {

using namespace endgame;

// Rules are told for the side S that is red in their statement; the mirrored
// rule is the same template for black.

template <Side S>
PieceIndex chariotPiece() {
  return the<S>(piece::RedChariot1);
}

template <Side S>
bool inPalace(Square sq) {
  if constexpr (S == Black) return blackPalace[sq] != 0;  // black's palace at ranks 7..9
  else return redPalace[sq] != 0;
}

// ---- no pawns --------------------------------------------------------------

// O's chariot below its king, on or below S's seventh rank and off S's
// chariot's rank: O keeps the king covered.
template <Side S>
bool coveringChariot() {
  constexpr Side O = opponent(S);
  const Square sc = chariotSquare<S>(), oc = chariotSquare<O>(), ok = kingSquareOf<O>();
  return sc != 0 && oc != 0 && !shareRank(sc, oc) && rankFor<S>(oc) < rankFor<S>(ok) && rankFor<S>(oc) <= 7;
}

// S's chariot and king on the central file with nothing between them.
template <Side S>
bool chariotGuardsKingFile(EndgameResult& result) {
  constexpr Side O = opponent(S);
  const Square sc = chariotSquare<S>(), sk = kingSquareOf<S>();
  if (!onFile(sc, kFileE) || !onFile(sk, kFileE) || !canSlideTo(chariotPiece<S>(), sk)) return false;
  if constexpr (S == Black) {
    // Black's rule alone asks for the chariot in front of its king.
    if (rankFor<S>(sc) <= rankFor<S>(sk)) return false;
  }
  const Square oc = chariotSquare<O>(), ok = kingSquareOf<O>();

  const bool chariotShieldsKing = oc != 0 && rankFor<S>(oc) == rankFor<S>(ok) - 1 && onRanks<S>(oc, 7, 8);
  if (sideToMove == S && advisors<O>() == 0 && elephants<O>() == 0 && !chariotShieldsKing) {
    const bool chariotClose = rankFor<S>(sc) <= 6 || std::abs(rankFor<S>(sc) - rankFor<S>(ok)) > 1;
    for (int file : {kFileD, kFileF})
      if (onFile(ok, file) && !onFile(oc, file) && chariotClose) {
        setWinFor<S>(result, 199500);
        return true;
      }
  }

  if (rankFor<S>(ok) >= 1) {
    const Square below = redFormSquare<S>(fileOf(ok), rankFor<S>(ok) - 1);
    if (inPalace<O>(below) && canSlideTo(chariotPiece<O>(), below)) {
      const bool behindKing = shareFile(oc, ok) && rankFor<S>(oc) < rankFor<S>(ok);
      if ((onFile(ok, kFileD) && (onFiles(oc, kFileE, kFileI) || behindKing)) ||
          (onFile(ok, kFileF) && (onFiles(oc, kFileA, kFileE) || behindKing))) {
        evalDefendersOnly(result);
        return true;
      }
    }
  }

  if (sideToMove == S) {
    for (bool m : {false, true})
      if (onFile(ok, m ? kFileF : kFileD) && oc == namedSquare<S>("d8", m)) {
        Square x = 0;
        findRankAttackSquare(pieceOf<O>(piece::RedKing), chariotPiece<S>(), x);
        if (x != 0) {
          setWinFor<S>(result, 199500);
          return true;
        }
      }
    if (sc != namedSquare<S>("e8")) return false;
  }
  if (coveringChariot<S>()) {
    setDrawFor<O>(result);
    return true;
  }
  return false;
}

// Attacked in the sense of the opposite-wings rule: pawns and kings do not
// count.
template <Side A>
bool attackedByPieces(Square t) {
  for (PieceIndex h = pieceOf<A>(piece::RedHorse1); h <= pieceOf<A>(piece::RedHorse2); ++h)
    if (horseCanReach(h, t)) return true;
  for (PieceIndex c = pieceOf<A>(piece::RedCannon1); c <= pieceOf<A>(piece::RedCannon2); ++c)
    if (cannonCanCapture(t, c)) return true;
  for (PieceIndex r = pieceOf<A>(piece::RedChariot1); r <= pieceOf<A>(piece::RedChariot2); ++r)
    if (canSlideTo(r, t)) return true;
  for (PieceIndex a = pieceOf<A>(piece::RedAdvisor1); a <= pieceOf<A>(piece::RedAdvisor2); ++a)
    if (advisorCanReach<A>(a, t)) return true;
  for (PieceIndex e = pieceOf<A>(piece::RedElephant1); e <= pieceOf<A>(piece::RedElephant2); ++e)
    if (elephantCanReach(e, t)) return true;
  return false;
}

// S's chariot far enough up the board, or on its second rank with its king
// at home and the square behind the king free.
template <Side S>
bool chariotOutOfReach() {
  const Square sc = chariotSquare<S>(), sk = kingSquareOf<S>();
  if (rankFor<S>(sc) >= 3) return true;
  if (rankFor<S>(sc) != 2 || !onRanks<S>(sk, 0, 1)) return false;
  return rankFor<S>(sk) == 0 || isEmpty(redFormSquare<S>(fileOf(sk), rankFor<S>(sk) - 1));
}

bool chariotsOnOppositeWings(EndgameResult& result) {
  const Square rc = chariotSquare<Red>(), bc = chariotSquare<Black>();
  if (rc == 0 || bc == 0) return false;
  if (!holdsAt<Red>("e2", kind::RedElephant) && !holdsAt<Black>("e2", kind::RedElephant)) return false;
  if (onFile(rc, kFileE) || onFile(bc, kFileE) || attackedByPieces<Red>(bc) || attackedByPieces<Black>(rc))
    return false;
  if (fileSide[rc] == fileSide[bc] || (chariotOutOfReach<Red>() && chariotOutOfReach<Black>())) {
    evalDefendersOnly(result);
    return true;
  }
  return false;
}

// S's connected elephants shut the central file in front of its king.
template <Side S>
bool elephantsCloseCentre(EndgameResult& result) {
  constexpr Side O = opponent(S);
  const Square oc = chariotSquare<O>();
  if (!onFile(oc, kFileE) || oc == namedSquare<S>("e8") || !holdsAt<S>("e2", kind::RedElephant)) return false;
  if ((isEmpty(namedSquare<S>("d1")) && holdsAt<S>("c0", kind::RedElephant)) ||
      (isEmpty(namedSquare<S>("f1")) && holdsAt<S>("g0", kind::RedElephant))) {
    setDrawFor<O>(result);
    return true;
  }
  return false;
}

// With an advisor of S at home, O's chariot on the central file holds.
template <Side S>
bool chariotOnCentralFile(EndgameResult& result) {
  constexpr Side O = opponent(S);
  const Square oc = chariotSquare<O>();
  if (advisors<S>() > 0 && onFile(oc, kFileE) && onRanks<S>(oc, 3, 7)) {
    setDrawFor<O>(result);
    return true;
  }
  return false;
}

void pawnless(EndgameResult& result) {
  if (chariotGuardsKingFile<Red>(result) || chariotGuardsKingFile<Black>(result)) return;
  if (chariotsOnOppositeWings(result)) return;
  if (onRanks<Red>(kingSquareOf<Red>(), 0, 1) && onRanks<Black>(kingSquareOf<Black>(), 0, 1)) {
    if (elephantsCloseCentre<Red>(result) || elephantsCloseCentre<Black>(result)) return;
  }
  if (chariotOnCentralFile<Red>(result)) return;
  chariotOnCentralFile<Black>(result);
}

// ---- pawns against a side without advisors ---------------------------------

template <Side S>
int palaceWingCode(bool aSide) {
  if constexpr (S == Black) return aSide ? 2 : 1;  // beside black's palace
  else return aSide ? 8 : 4;
}

// S defends without advisors against O's pawns.
template <Side S>
bool pawnsAgainstNoAdvisors(EndgameResult& result) {
  constexpr Side O = opponent(S);
  const Square sc = chariotSquare<S>(), oc = chariotSquare<O>(), sk = kingSquareOf<S>(), ok = kingSquareOf<O>();

  // The enemy chariot on the palace side file in front of its king, with a
  // pawn on the far palace wing.
  if (pawns<S>() == 0 && (elephants<S>() == 0 || rankFor<S>(sk) == 0)) {
    for (bool m : {false, true}) {
      const Square post = namedSquare<S>("d1", m);
      if (oc == post && onFile(ok, m ? kFileF : kFileD) && isFileClear(ok, post) &&
          hasPawnOnPalaceWing<O>(palaceWingCode<S>(m))) {
        setWinFor<O>(result, holds<O>(namedSquare<S>("e1"), kind::RedPawn) ? 198000 : 197500);
        return true;
      }
    }
  }

  if (holdsAt<S>("e2", kind::RedElephant) &&
      findPawn<O>([](Square p) { return onRanks<S>(p, 1, 5); }) == 0 && sc != 0 &&
      ((sc != namedSquare<S>("e1") && !shareRank(sc, sk)) || fileSide[sc] == fileSide[oc])) {
    setDrawFor<S>(result);
    return true;
  }

  if (elephants<S>() == 2 && holdsAt<S>("e2", kind::RedElephant) && onRanks<S>(sc, 1, 1)) {
    const Square p = squareOfPiece(firstPawn<O>());
    const bool chariotBehindPawn =
        p != 0 && oc != 0 && rankFor<S>(oc) > rankFor<S>(p) && canSlideTo(chariotPiece<O>(), p);
    for (bool m : {false, true}) {  // the king on the d side, then on the f side
      if (chariotBehindPawn && (sk == namedSquare<S>("d0", m) || sk == namedSquare<S>("e0")) &&
          (holds<S>(namedSquare<S>("a2", m), kind::RedElephant) ||
           holds<S>(namedSquare<S>("c0", m), kind::RedElephant)) &&
          (holds<O>(namedSquare<S>("g1", m), kind::RedPawn) || holds<O>(namedSquare<S>("h1", m), kind::RedPawn) ||
           holds<O>(namedSquare<S>("i1", m), kind::RedPawn)) &&
          isAny<S>(sc, {"d1", "c1", "b1", "a1"}, m)) {
        setDrawFor<S>(result);
        return true;
      }
    }
  }
  return false;
}

// ---- one pawn against none -------------------------------------------------

// S defends without pawns against O's single pawn.
template <Side S>
void onePawnAgainst(EndgameResult& result) {
  constexpr Side O = opponent(S);
  const Square pawn = squareOfPiece(firstPawn<O>());
  const Square sc = chariotSquare<S>(), oc = chariotSquare<O>(), sk = kingSquareOf<S>(), ok = kingSquareOf<O>();
  const PieceIndex sChariot = chariotPiece<S>();
  if (pawn == 0) return;
  auto elephantOn = [](const char* name, bool m = false) {
    return holds<S>(namedSquare<S>(name, m), kind::RedElephant);
  };
  auto advisorOn = [](const char* name, bool m = false) { return holds<S>(namedSquare<S>(name, m), kind::RedAdvisor); };
  auto draw = [&result] { setDrawFor<S>(result); };

  if (advisors<S>() == 1) {
    const bool notPinnedDown = !(elephantOn("e2") && onRanks<S>(oc, 0, 0));
    for (bool m : {false, true}) {  // the king on the f side, then on the d side
      if (notPinnedDown && (advisorOn("d2") || advisorOn("f2")) && isAny<S>(sk, {"f1", "f0"}, m) &&
          ((onRanks<S>(sc, 2, 2) && advisorOn("d2", m) &&
            isAny<S>(pawn, {"a0", "b0", "c0", "d0", "e0", "a1", "b1", "c1", "d1"}, m)) ||
           (isAny<S>(pawn, {"d0", "e0"}, m) && onFile(sc, kFileE))))
        return draw();
    }
    if (!elephantOn("e2") && advisorOn("e1") && onFile(sc, kFileE) &&
        (rankFor<S>(pawn) == 0 || rankFor<S>(pawn) >= 6))
      return draw();
    for (bool m : {false, true}) {
      if (advisorOn("f0", m) && isAny<S>(sk, {"f1", "f2"}, m) && shareFile(sc, sk) && canSlideTo(sChariot, sk) &&
          isAny<S>(pawn, {"a0", "b0", "c0", "d0", "a1", "b1", "c1", "d1"}, m))
        return draw();
    }
  } else if (advisors<S>() == 2) {
    if (sk == namedSquare<S>("e0") && advisorOn("e1") &&
        ((advisorOn("f0") && canSlideTo(sChariot, namedSquare<S>("d0"))) ||
         (advisorOn("d0") && canSlideTo(sChariot, namedSquare<S>("f0")))))
      return draw();
  } else if (pawnsAgainstNoAdvisors<S>(result)) {
    return;
  }

  if (isFortressIntact<S>()) return draw();
  if (advisors<S>() == 2 && onFile(sc, kFileE) && onRanks<S>(sc, 2, 6)) return draw();

  if constexpr (S == Red) {
    // Only red's defence knows the pawn caught between the chariots on the
    // b or h file beside a corner elephant.
    if (elephants<S>() == 2 && sc != 0 && oc != 0 && shareFile(sc, oc) && rankFor<S>(sc) > rankFor<S>(oc))
      for (bool m : {false, true})
        if (elephantOn("c0", m) && pawn == namedSquare<S>("b2", m) && canSlideTo(sChariot, pawn) &&
            canSlideTo(chariotPiece<O>(), pawn))
          return draw();
  }

  bool skipCentrePawn = false;
  if (elephants<S>() == 2 && elephants<O>() == 2 && isAny<S>(pawn, {"c5", "g5", "c6", "g6"}) && sc != 0 &&
      rankFor<S>(sc) > rankFor<S>(sk) && onRanks<S>(sk, 0, 1) && elephantOn("e2")) {
    const bool chariotFree = onRanks<S>(sc, 4, 4) || onFile(sc, kFileE);
    if (elephantOn("g0") && (!onFiles(oc, kFileA, kFileD) || chariotFree)) return draw();
    if (elephantOn("c0") && (!onFiles(oc, kFileF, kFileI) || chariotFree)) return draw();
    skipCentrePawn = true;
  }
  if (!skipCentrePawn && pawn == namedSquare<S>("e2") && advisors<S>() == 2) return draw();

  if (rankFor<S>(pawn) == 0 || rankFor<S>(pawn) >= 6) return;

  if (elephantOn("e2")) {
    for (bool m : {false, true})
      if (pawn == namedSquare<S>("a3", m) && elephantOn("c0", m) && isAny<S>(sc, {"a1", "a0"}, m) &&
          canSlideTo(sChariot, pawn) && onRanks<S>(sk, 0, 1))
        return draw();
    if (onRanks<S>(sk, 0, 0) && canSlideTo(sChariot, pawn) && elephants<O>() + advisors<O>() > 0)
      for (bool m : {false, true})
        if (elephantOn("c0", m) && ((pawn == namedSquare<S>("b2", m) && isAny<S>(sc, {"b1", "b0"}, m)) ||
                                    (pawn == namedSquare<S>("c2", m) && sc == namedSquare<S>("c1", m)) ||
                                    (pawn == namedSquare<S>("d2", m) && sc == namedSquare<S>("d1", m))))
          return draw();
  }

  if (advisors<S>() > 0) return;
  if (elephants<S>() > 0 && elephants<O>() == 0 && advisors<O>() == 0 && onFile(sc, kFileE) &&
      canSlideTo(sChariot, namedSquare<S>("e8")) && fileSide[ok] == fileSide[pawn])
    return draw();
  if (elephants<S>() <= 1 && onRanks<S>(pawn, 1, 1) && onRanks<S>(sk, 0, 1) && onFile(oc, kFileE))
    return setWinFor<O>(result, elephants<S>() == 1 ? 198500 : 199000);
}

// S defends without pawns against O's two pawns.
template <Side S>
void twoPawnsAgainst(EndgameResult& result) {
  constexpr Side O = opponent(S);
  if (advisors<S>() == 0 && pawnsAgainstNoAdvisors<S>(result)) return;
  // A pawn on the second rank beside the palace needs the advisors on its side.
  for (bool m : {false, true})
    if (holds<O>(namedSquare<S>("d1", m), kind::RedPawn) &&
        !(holdsAt<S>("e1", kind::RedAdvisor) && holds<S>(namedSquare<S>("d0", m), kind::RedAdvisor)))
      return;
  if (isFortressIntact<S>()) setDrawFor<S>(result);
}

void pawnsOnBothSides(EndgameResult& result) {
  if (pawns<Red>() > 0 && advisors<Black>() == 0 && pawnsAgainstNoAdvisors<Black>(result)) return;
  if (pawns<Black>() > 0 && advisors<Red>() == 0) pawnsAgainstNoAdvisors<Red>(result);
}

}  // namespace

void evalChariotVsChariot(EndgameResult& result) {
  result.kind = EG_NO_VERDICT;
  const int redPawns = pawns<Red>(), blackPawns = pawns<Black>();
  if (redPawns + blackPawns == 0) return pawnless(result);
  if (redPawns == 0 && blackPawns == 1) return onePawnAgainst<Red>(result);
  if (blackPawns == 0 && redPawns == 1) return onePawnAgainst<Black>(result);
  if (redPawns == 0 && blackPawns == 2) return twoPawnsAgainst<Red>(result);
  if (blackPawns == 0 && redPawns == 2) return twoPawnsAgainst<Black>(result);
  pawnsOnBothSides(result);
}

}  // namespace cc
