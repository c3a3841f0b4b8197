// Pawn endings where only one side has pawns across the river: R defends with
// its king, advisors and elephants and B's pawns attack. The rules are those
// of black's pawns against red; red's pawns against black read them with the
// colours exchanged, except where a branch below says otherwise.
#include "cc_engine/evaluation/endgames/pawn_ending_rules.h"
#include "cc_engine/evaluation/endgames/pawns_vs_defenders.h"
#include "cc_engine/position/attack_detectors.h"
#include "cc_engine/position/pinner.h"

namespace cc::pawn_ending {
namespace {

// Wins graded by how near the pawns of a wing have come: a pawn on the
// river's edge of the wing is worth least, one beside the palace most.
struct GradedRow {
  const char* squares[6];
  std::int32_t value;
};
constexpr GradedRow kGradedLeft[] = {
    {{"a6", "a5", "a4", "b4", "c4", nullptr}, 195000},
    {{"a3", "b3", "c3", nullptr}, 195500},
    {{"a2", "b2", "c2", nullptr}, 196000},
    {{"a1", "b1", "c1", nullptr}, 196500},
};
constexpr GradedRow kGradedRight[] = {
    {{"i6", "i5", "i4", "h4", "g4", nullptr}, 195000},
    {{"g3", "h3", "i3", nullptr}, 195500},
    {{"g2", "h2", "i2", nullptr}, 196000},
    {{"g1", "h1", "i1", nullptr}, 196500},
};

template <Side R, std::size_t N>
std::int32_t gradedWin(const GradedRow (&rows)[N]) {
  for (const GradedRow& row : rows)
    for (const char* const* s = row.squares; *s != nullptr; ++s)
      if (Rules<R>::blackPawn({*s})) return row.value;
  return 0;
}

// Closer to 199500 the less room the black king's palace leaves him.
template <Side R>
std::int32_t countGradedWin(const Rules<R>& x) {
  int k = 4;
  if (x.empty({"e7"})) --k;
  if (x.empty({"e8"})) --k;
  if (x.bkOnFile('e')) --k;
  return winValue(400, k);
}

template <Side R>
bool win(EndgameResult& result, std::int32_t value) {
  if (value == 0) return false;
  setWinFor<Rules<R>::B>(result, value);
  return true;
}

template <Side R>
bool draw(EndgameResult& result) {
  setDrawFor<R>(result);
  return true;
}

// ---- one red advisor -------------------------------------------------------

// The only advisor, attacked and pinned to its king, falls.
template <Side R>
bool pinnedAdvisor(const Rules<R>& x, EndgameResult& result) {
  if (x.red.elephants != 0) return false;
  PieceIndex advisor = pieceOf<R>(piece::RedAdvisor1);
  if (posPiece[advisor] == 0) advisor = pieceOf<R>(piece::RedAdvisor2);
  if (attackerIgnoring<Rules<R>::B>(posPiece[advisor], -1) == 0 || findPinner(advisor) == 0) return false;
  return win<R>(result, 192000);
}

// ---- no red advisor --------------------------------------------------------

// The elephants' centre on e2 with the king beside it holds two pawns.
template <Side R>
bool elephantCentreHolds(const Rules<R>& x) {
  if (!x.redElephant({"e2"})) return false;
  const bool lowPawns = x.blackPawnsFrom(2) == 0;
  if (x.redElephant({"c0", "a2", "c4"}) &&
      ((x.rkOn({"f1"}) && x.blackPawn({"d1", "c1", "b1", "a1", "d0"}) && x.blackPawn({"g2", "h2", "i2"})) ||
       (x.rkOn({"f2"}) && lowPawns)))
    return true;
  return x.redElephant({"g0", "i2", "g4"}) &&
         ((x.rkOn({"d1"}) && x.blackPawn({"f1", "g1", "h1", "i1"}) && x.blackPawn({"c2", "b2", "a2"})) ||
          (x.rkOn({"d2"}) && lowPawns));
}

// The king in its back corner with a black pawn beside it on the back rank.
template <Side R>
bool kingCornered(const Rules<R>& x, EndgameResult& result) {
  if (x.rkOn({"d0"}) && x.blackPawn({"f0"})) {
    if (x.blackPawn({"d2"})) return win<R>(result, byBlackKingFile(x, 199500, 199000, 198500));
    if (x.blackPawn({"c1"}) && x.red.elephants <= 1) return win<R>(result, countGradedWin(x));
  }
  if (x.rkOn({"f0"}) && x.blackPawn({"d0"})) {
    if (x.blackPawn({"f2"})) return win<R>(result, byBlackKingFile(x, 198500, 199000, 199500));
    if (x.blackPawn({"g1"}) && x.red.elephants <= 1) return win<R>(result, countGradedWin(x));
  }
  return false;
}

// Two black pawns against a king without advisors.
template <Side R>
bool twoPawnsWithoutAdvisors(const Rules<R>& x, EndgameResult& result) {
  if (x.red.elephants == 2 && x.blackPawnsFrom(3) == 0 && x.blackPawnsFrom(2) == 1) {
    const bool elephantHome = x.redElephant({"c4", "g4", "c0", "g0"});
    if (x.rkOn({"d2"})) {
      if ((!x.blackPawn({"f2"}) || elephantHome) && !x.blackPawn({"a2", "b2", "c2"})) return draw<R>(result);
    } else if (x.rkOn({"f2"})) {
      if ((!x.blackPawn({"d2"}) || elephantHome) && !x.blackPawn({"i2", "h2", "g2"})) return draw<R>(result);
    } else if (!x.rkOn({"d0", "f0"}) || !x.blackPawn({"e1"}) || x.blackPawnsFrom(0) < 2) {
      return draw<R>(result);
    }
  }
  if (x.blackPawnsFrom(0) >= 2 && x.blackPawn({"e1"}) && !x.blackPawn({"a0", "b0", "h0", "i0"})) {
    std::int32_t value = 192000;
    if (x.rkOn({"d0"})) {
      if (x.blackPawn({"f0", "d2", "c1"})) value = 193000;
      else if (x.blackPawn({"f1", "c2", "d3"})) value = 192500;
    } else if (x.rkOn({"f0"})) {
      if (x.blackPawn({"d0", "f2", "g1"})) value = 193000;
      else if (x.blackPawn({"d1", "g2", "f3"})) value = 192500;
    }
    return win<R>(result, value);
  }
  return false;
}

// True when a verdict was written; otherwise the common rules follow.
template <Side R>
bool withoutAdvisors(const Rules<R>& x, EndgameResult& result) {
  bool pawnsAgainstKing = true;  // go on to the cornered-king rules first
  bool noElephantCover = x.red.elephants == 0;
  // Against red's pawns black's elephants cover nothing while the square in
  // front of its palace centre and the one beside that centre are both empty.
  if constexpr (R == Black) noElephantCover = noElephantCover || x.empty({"e2", "d1"});
  if (noElephantCover) {
    if (x.red.pawns == 0) return win<R>(result, 192000);
    pawnsAgainstKing = false;
  } else if (x.red.elephants == 2 && x.nb == 2 && x.black.pawns == 2) {
    if (elephantCentreHolds(x)) {
      evalDefendersOnly(result);
      return true;
    }
  } else if (x.black.pawns == 1) {
    if (!x.redElephant({"c0"}) || !x.redElephant({"g0"})) {
      evalDefendersOnly(result);
      return true;
    }
    pawnsAgainstKing = false;
  }
  if (pawnsAgainstKing) {
    if (kingCornered(x, result)) return true;
    if (x.red.elephants == 2 && x.nb == 1) {
      if (x.black.pawns != 2) return false;
      if (!x.blackPawn({"e1"}) && x.blackPawnsFrom(2) == 0) return draw<R>(result);
    }
  }
  if (x.black.pawns == 2 && twoPawnsWithoutAdvisors(x, result)) return true;
  if (x.nb == 2) return win<R>(result, 191500);
  return false;
}

// ---- common rules ----------------------------------------------------------

// Two black pawns against one advisor and the elephants, the king at home.
template <Side R>
bool pawnPairAgainstAdvisor(const Rules<R>& x, EndgameResult& result) {
  const bool f1 = x.blackPawn({"f1"}), d1 = x.blackPawn({"d1"});
  const bool supported = x.black.guards() > 0 || x.red.elephants == 0;
  if (f1 && !d1 && supported && x.bkSeesDown('d')) {
    if (win<R>(result, gradedWin<R>(kGradedLeft))) return true;
  }
  if (f1 && d1) {
    if ((x.redAdvisor({"d0", "f2"}) && x.bkSeesDown('d')) || (x.redAdvisor({"d2", "f0"}) && x.bkSeesDown('f')))
      return win<R>(result, 199000);
    if (supported) return win<R>(result, 198500);
  }
  bool d1RuleRuns = !f1, d1Supported = supported;
  if constexpr (R == Black) {
    // Red's pawn on d8 needs no guard behind it, and still plays when the
    // pair on d8 and f8 found no win.
    d1RuleRuns = true;
    d1Supported = true;
  }
  if (d1RuleRuns && d1 && d1Supported && x.bkSeesDown('f')) return win<R>(result, gradedWin<R>(kGradedRight));
  return false;
}

// RK on e0 with one black pawn and one advisor a side.
template <Side R>
bool kingHome(const Rules<R>& x, EndgameResult& result) {
  if (x.bkOnFile('e') && ((x.blackPawn({"f1"}) && !x.redAdvisor({"f2"})) ||
                          (x.blackPawn({"d1"}) && !x.redAdvisor({"d2"}))))
    return win<R>(result, 198000);
  const bool advisorE8 = x.blackAdvisor({"e8"});
  if (x.bkOn({"e9"}) && advisorE8) {
    if (x.blackPawn({"e2"})) return !x.redAdvisor({"d0", "f0"}) && win<R>(result, 197500);
    if (x.blackPawn({"d1"})) {
      if (!x.redAdvisor({"d2"}) || x.blackToMove()) return win<R>(result, 199000);
      return draw<R>(result);
    }
    if (x.blackPawn({"f1"})) {
      if (!x.redAdvisor({"f2"}) || x.blackToMove()) return win<R>(result, 199000);
      return draw<R>(result);
    }
    return x.blackPawn({"f2", "d2"}) && win<R>(result, 198000);
  }
  if (!x.blackAdvisor({"e8", "d9", "f9"})) return false;
  if (x.bkOn({"d9", "d8"})) {
    if (x.blackPawn({"f1", "d2"})) return win<R>(result, 198500);
    if (x.blackPawn({"d1"})) return x.redAdvisor({"d2"}) ? draw<R>(result) : win<R>(result, 199000);
  } else if (x.bkOn({"f9", "f8"})) {
    if (x.blackPawn({"d1", "f2"})) return win<R>(result, 198500);
    if (x.blackPawn({"f1"})) return x.redAdvisor({"f2"}) ? draw<R>(result) : win<R>(result, 199000);
  }
  return false;
}

// One black pawn and advisor against one red advisor, by the red king's square.
template <Side R>
bool byKingSquare(const Rules<R>& x, EndgameResult& result) {
  const bool advisorE8 = x.blackAdvisor({"e8"});
  if (x.rkOn({"f1"}))
    return (x.bkOnFile('e') || (x.bkOnFile('f') && advisorE8)) && x.redAdvisor({"f2"}) && x.blackPawn({"d1"}) &&
           win<R>(result, 199500);
  if (x.rkOn({"d1"}))
    return (x.bkOnFile('e') || (x.bkOnFile('d') && advisorE8)) && x.redAdvisor({"d2"}) && x.blackPawn({"f1"}) &&
           win<R>(result, 199500);
  if (x.rkOn({"f0"})) {
    if (!advisorE8 || !(x.bkOnFile('e') || x.bkOnFile('f'))) return false;
    return (x.blackPawn({"f2"}) || (x.blackPawn({"d1"}) && !x.redAdvisor({"d2"}))) && win<R>(result, 199000);
  }
  if (x.rkOn({"d0"})) {
    if (!advisorE8 || !(x.bkOnFile('e') || x.bkOnFile('d'))) return false;
    bool advisorBlocksFile = x.bkOnFile('e') && x.redAdvisor({"e1"});
    if constexpr (R == Black) advisorBlocksFile = false;  // red's pawn gets no such draw
    if (advisorBlocksFile) return draw<R>(result);
    return (x.blackPawn({"d2"}) || (x.blackPawn({"f1"}) && !x.redAdvisor({"f2"}))) && win<R>(result, 199000);
  }
  if (x.rkOn({"e1"})) {
    if (!advisorE8) return false;
    if (x.redAdvisor({"d0"}) && x.blackPawn({"f2"})) return win<R>(result, x.bkOnFile('d') ? 199000 : 198500);
    if (x.redAdvisor({"f0"}) && x.blackPawn({"d2"})) return win<R>(result, x.bkOnFile('f') ? 199000 : 198500);
    return false;
  }
  if (x.rkOn({"e0"})) return kingHome(x, result);
  return false;
}

template <Side R>
bool oneRedAdvisor(const Rules<R>& x, EndgameResult& result) {
  if (x.red.elephants == 0 && x.red.pawns == 0 && x.rkOn({"e0"})) {
    if ((x.blackPawn({"e3"}) && x.black.advisors == 1 && x.blackAdvisor({"e8"}) && x.bkOn({"e9"})) ||
        x.blackPawn({"c1", "g1"}) || (x.blackPawn({"f1"}) && x.bkOnFile('d') && x.bkBehind("d0")) ||
        (x.blackPawn({"d1"}) && x.bkOnFile('f') && x.bkBehind("f0")))
      return win<R>(result, 197000);
    if (x.black.advisors > 0 && x.blackToMove() &&
        ((x.redAdvisor({"f0"}) && x.empty({"d9", "d8", "d7"})) || (x.redAdvisor({"d0"}) && x.empty({"f9", "f8", "f7"}))))
      return win<R>(result, 196500);
  }
  if (x.black.pawns == 1 && x.black.advisors == 1) {
    if ((x.blackPawn({"f1"}) && x.redAdvisor({"f0"}) && (x.redAdvisor({"d2"}) || !x.bkOnFile('d'))) ||
        (x.blackPawn({"d1"}) && x.redAdvisor({"d0"}) && (x.redAdvisor({"f2"}) || !x.bkOnFile('f'))))
      return draw<R>(result);
    return byKingSquare(x, result) || draw<R>(result);
  }
  if (x.black.pawns != 2) return false;
  if (x.black.guards() == 0) {
    if (x.rkOn({"e0"}) && x.empty({"e1", "e2"}) && x.red.elephants > 0 &&
        ((x.redAdvisor({"d2"}) && x.bkOnFile('d')) || (x.redAdvisor({"f2"}) && x.bkOnFile('f'))) &&
        x.blackPawnsFrom(2) == 0)
      return draw<R>(result);
  } else if (x.rkOn({"e0"}) && x.blackPawn({"d1"}) && x.blackPawn({"f1"})) {
    if (x.empty({"d2"})) return win<R>(result, byBlackKingFile(x, 199500, 199000, 198500));
    if (x.empty({"f2"})) return win<R>(result, byBlackKingFile(x, 198500, 199000, 199500));
  }
  return false;
}

template <Side R>
bool commonRules(const Rules<R>& x, EndgameResult& result) {
  constexpr Side B = Rules<R>::B;
  if (x.black.pawns < x.red.guards() && x.black.pawns <= 2) {
    if (x.black.pawns == 2 && x.red.advisors == 1 && x.rkOn({"e0"})) {
      if (pawnPairAgainstAdvisor(x, result)) return true;
    } else if (x.rkOn({"f0", "d0"})) {
      return draw<R>(result);
    }
    if (x.black.pawns == 1 && x.red.pawns <= 1) return draw<R>(result);
  }
  if (x.red.advisors == 1 && oneRedAdvisor(x, result)) return true;
  if (x.red.guards() < 5 && x.black.pawns >= 3 && x.black.horses == 0 && x.black.cannons == 0) {
    evalPawnsVsDefenders<B>(result);
    if (result.kind != EG_NO_VERDICT) return true;
  }
  if (x.red.guards() == 0 && x.red.pawns == 0) return win<R>(result, 192000);
  return false;
}

}  // namespace

template <Side R>
bool evalOneSidedAdvance(EndgameResult& result) {
  const Rules<R> x;
  if (x.red.advisors == 1) {
    if (pinnedAdvisor(x, result)) return true;
  } else if (x.red.advisors == 0) {
    if (withoutAdvisors(x, result)) return true;
  }
  return commonRules(x, result);
}

template bool evalOneSidedAdvance<Red>(EndgameResult&);
template bool evalOneSidedAdvance<Black>(EndgameResult&);

}  // namespace cc::pawn_ending
