#include "cc_engine/evaluation/endgames/pawn_endings.h"

#include <cstdlib>

#include "cc_engine/evaluation/endgames/pawn_ending_rules.h"
#include "cc_engine/evaluation/pawn_finders.h"
#include "cc_engine/evaluation/side_pieces.h"
#include "cc_engine/position/piece_reach.h"

namespace cc {

using namespace pawn_ending;

template <Side S>
bool arePawnsPastKing() {
  const Square king = kingSquareOf<opponent(S)>();
  const int kingRank = king != 0 ? rankFor<S>(king) : -1;
  return findPawn<S>([kingRank](Square sq) { return rankFor<S>(sq) <= kingRank; }) == 0;
}

template bool arePawnsPastKing<Red>();
template bool arePawnsPastKing<Black>();

namespace {

template <Side R>
bool elephantCanStepTo(const char* name) {
  const Square target = namedSquare<R>(name);
  return elephantCanReach(pieceOf<R>(piece::RedElephant1), target) ||
         elephantCanReach(pieceOf<R>(piece::RedElephant2), target);
}

// ---- opening rules ---------------------------------------------------------

// Two black pawns break through while the red king has stepped off its file
// to the palace's front corner.
template <Side R>
bool kingLeftHome(const Rules<R>& x, EndgameResult& result) {
  if (x.black.pawns < 2 || !x.rkOn({"d2", "f2"}) || !x.bkOnFile('e') || !x.bkBehind("e2")) return false;
  if (x.blackPawnsFrom(3) == 0 && !(x.rkOn({"d2"}) && x.blackPawn({"a2", "b2", "c2"})) &&
      !(x.rkOn({"f2"}) && x.blackPawn({"g2", "h2", "i2"})))
    return false;
  setWinFor<Rules<R>::B>(result, 199000);
  return true;
}

// An elephant with an advisor or two stops one or two pawns.
template <Side R>
bool guardsStopFewPawns(const Rules<R>& x, EndgameResult& result) {
  if (x.red.pawns > 1 || x.red.elephants == 0) return false;
  const bool holds = (x.black.pawns == 2 && x.red.advisors == 2) || (x.nb == 1 && x.red.advisors == 1) ||
                     (x.black.pawns <= 2 && x.red.advisors == 1 && x.empty({"d2", "f2"}) && x.rkOn({"d0", "f0"}));
  if (holds) setDrawFor<R>(result);
  return holds;
}

// Both elephants hold the palace front, or the pawns are stuck on one wing of
// the back ranks.
template <Side R>
bool elephantsHold(const Rules<R>& x, EndgameResult& result) {
  if (x.red.elephants != 2 || x.red.pawns != 0) return false;
  if (!(x.red.advisors > 0 ? x.black.pawns >= 2 : x.black.pawns <= 3)) return false;
  const bool kingCovers = (x.rkOn({"d2"}) && !x.blackPawn({"a2", "b2", "c2"})) ||
                          (x.rkOn({"f2"}) && !x.blackPawn({"g2", "h2", "i2"}));
  bool holds = kingCovers && elephantCanStepTo<R>("e2") && x.blackPawnsFrom(3) == 0;
  if (!holds) {
    int leftWing = 4, rightWing = 6;
    if constexpr (R == Black) leftWing = 1, rightWing = 3;  // black's back ranks
    constexpr Square centre = namedSquare<R>("e0");  // on both wings at once
    auto allOn = [](int wing) {
      return findPawn<Rules<R>::B>([&](Square sq) { return sq != centre && homeWingZone[sq] != wing; }) == 0;
    };
    holds = allOn(rightWing) || allOn(leftWing);
  }
  if (holds) setDrawFor<R>(result);
  return holds;
}

// Two advanced black pawns on two columns against a single advisor.
template <Side R>
bool pawnPairBreaksLoneAdvisor(const Rules<R>& x, EndgameResult& result) {
  constexpr Side B = Rules<R>::B;
  if (x.nb != 2 || x.red.advisors != 1) return false;
  std::int32_t wingA, centre, wingI;
  classifyPawns<B>(wingA, centre, wingI);
  if ((wingA > 0) + (centre > 0) + (wingI > 0) < 2) return false;
  const bool noPawnD = !x.redPawn({"d7", "d6", "d5"}), noPawnF = !x.redPawn({"f7", "f6", "f5"});
  const bool wins =
      (x.rkOn({"d0"}) && x.redAdvisor({"d2"}) && x.bkOnFile('d') && x.blackPawn({"e1", "f1", "g1"}) && noPawnD) ||
      (x.rkOn({"f0"}) && x.redAdvisor({"f2"}) && x.bkOnFile('f') && x.blackPawn({"e1", "d1", "c1"}) && noPawnF) ||
      (x.rkOn({"d1"}) && x.redAdvisor({"d2"}) && x.bkOnFile('d') && x.blackPawn({"f1"}) && noPawnD &&
       x.red.elephants <= 1) ||
      (x.rkOn({"f1"}) && x.redAdvisor({"f2"}) && x.bkOnFile('f') && x.blackPawn({"d1"}) && noPawnF &&
       x.red.elephants <= 1);
  if (wins) {
    setWinFor<B>(result, 199000);
    return true;
  }
  if (!x.rkOn({"e0"}) || !x.blackPawn({"d1"}) || !x.blackPawn({"f1"})) return false;
  if ((x.bkOnFile('d') && x.bkBehind("d1")) || (x.bkOnFile('f') && x.bkBehind("f1"))) {
    setWinFor<B>(result, 199000);
    return true;
  }
  if (x.red.pawns == 0 && x.black.guards() > 0) {
    setWinFor<B>(result, 198500);
    return true;
  }
  return false;
}

// One red pawn across the river.
template <Side R>
bool singleAdvancedPawn(const Rules<R>& x, EndgameResult& result) {
  constexpr Side B = Rules<R>::B;
  if (x.nr != 1) return false;
  if (x.black.pawns == 1 && x.black.elephants > 0 && x.red.pawns == 1) {
    setDrawFor<B>(result);
    return true;
  }
  if (x.black.pawns == 2 && (x.red.pawns > 0 || x.red.elephants > 0) && x.red.advisors == 2 &&
      x.blackPawn({"e2"}) && x.redAdvisor({"e1"})) {
    setDrawFor<B>(result);
    return true;
  }
  if (x.red.pawns > 0 && x.red.advisors > 0 && x.red.elephants > 0 && x.black.pawns == 2 &&
      x.blackPawnsOnRank(1) == 2 &&
      ((x.redAdvisor({"d2"}) && x.redPawn({"f5", "f6"})) || (x.redAdvisor({"f2"}) && x.redPawn({"d6", "d5"})))) {
    setDrawFor<R>(result);
    return true;
  }
  if (x.black.pawns == 0 && x.black.guards() == 0) {
    setWinFor<R>(result, 192000);
    return true;
  }
  constexpr Square e2 = namedSquare<R>("e2");
  const bool blackPawnOffE2 = countPawns<B>([](Square sq) { return pawnRankOf<B>(sq) > 0 && sq != e2; }) > 0;
  if (x.red.pawns == 2 && x.redPawnsFrom(2) == 0 && x.blackElephant({"e7"}) && x.black.pawns <= 1 &&
      ((x.redPawn({"h9", "i9"}) && x.bkOn({"f9"})) || (x.redPawn({"b9", "a9"}) && x.bkOn({"d9"}))) &&
      (x.black.elephants == 2 || blackPawnOffE2)) {
    setDrawFor<B>(result);
    return true;
  }
  return false;
}

// Each rule, then its twin with the colours exchanged.
bool openingRules(const Rules<Red>& red, const Rules<Black>& black, EndgameResult& result) {
  return kingLeftHome(red, result) || kingLeftHome(black, result) ||  //
         guardsStopFewPawns(red, result) || guardsStopFewPawns(black, result) ||
         elephantsHold(red, result) || elephantsHold(black, result) ||
         pawnPairBreaksLoneAdvisor(red, result) || pawnPairBreaksLoneAdvisor(black, result) ||
         singleAdvancedPawn(red, result) || singleAdvancedPawn(black, result);
}

// ---- quiet endings ---------------------------------------------------------

// Only black pawns are left to play and all of them have passed the red king:
// an elephant is enough, unless the elephants are shut in on the back rank.
template <Side R>
bool pawnsPastTheKing(const Rules<R>& x, EndgameResult& result) {
  if (x.nr != 0 || x.red.elephants == 0 || !arePawnsPastKing<Rules<R>::B>()) return false;
  if (x.redElephant({"c0"}) && x.redElephant({"g0"}) && !x.empty({"b1"}) && !x.empty({"d1"}) &&
      !x.empty({"f1"}) && !x.empty({"h1"}))
    return false;
  setDrawishResultSixth(result);
  return true;
}

// ---- defenders without guards ------------------------------------------------

// Red without guards: black's elephants stop red's home pawns while black's
// advanced pawn plays.
template <Side R>
bool elephantsStopHomePawns(const Rules<R>& x, EndgameResult& result) {
  constexpr Side B = Rules<R>::B;
  if (x.red.guards() != 0 || x.nb < 1) return false;
  if (x.red.pawns == 1 && x.black.elephants > 0 &&
      ((x.redPawn({"c3", "c4"}) && x.blackElephant({"e7", "a7"})) ||
       (x.redPawn({"g3", "g4"}) && x.blackElephant({"e7", "i7"})))) {
    setWinFor<B>(result, 192500);
    return true;
  }
  if (x.red.pawns == 2 && x.black.elephants == 2 && x.redPawn({"c3", "c4"}) && x.redPawn({"g3", "g4"}) &&
      x.blackElephant({"e7"}) && x.blackElephant({"a7", "i7"})) {
    setWinFor<B>(result, 192000);
    return true;
  }
  return false;
}

// ---- two advanced red pawns ------------------------------------------------

template <Side R>
bool twoAdvancedPawns(const Rules<R>& x, EndgameResult& result) {
  if (x.nr != 2) return false;
  if (x.black.pawns <= 1 && x.black.advisors == 0) {
    if (x.black.pawns == 0 && x.black.elephants == 0) {
      setWinFor<R>(result, 198000);
      return true;
    }
    if (x.redPawn({"e8"}) && x.bkOn({"d9", "f9"})) {
      const bool defended = x.black.elephants == 2 || (x.black.elephants == 1 && x.black.pawns == 1);
      setWinFor<R>(result, defended ? 197000 : 197500);
      return true;
    }
  }
  if (x.black.pawns != 0 || x.black.elephants != 0 || x.redPawnsFrom(2) == 0) return false;
  std::int32_t wingA, centre, wingI;
  classifyPawns<R>(wingA, centre, wingI);
  if ((wingA > 0 && wingI > 0) || (x.redPawn({"e5", "e6", "e7"}) && wingA + wingI > 0)) {
    setWinFor<R>(result, 196500);
    return true;
  }
  if (x.redPawnsFrom(3) > 0) {
    setWinFor<R>(result, 196000);
    return true;
  }
  return false;
}

// ---- closing rules ---------------------------------------------------------

struct BlockedPair {
  const char* blackPawn;
  const char* redPawn;
  bool freePawnOnRank6;     // the free pawn may stand on rank 6 as well as rank 5
  const char* helpers[5];   // red pawns that carry the win past an elephant
};

// A red pawn stuck behind a black one on file a, e or i, while another red
// pawn is free on rank 5 (or 6): the win is surer the nearer the free pawn.
template <Side R>
bool blockedPawnPair(const Rules<R>& x, EndgameResult& result) {
  constexpr Side B = Rules<R>::B;
  if (x.red.pawns < 2 || x.nr != 1 || x.nb != 0) return false;
  if (!(x.black.advisors == 0 || (x.black.advisors == 1 && x.black.elephants == 0))) return false;
  static const BlockedPair kPairs[] = {
      {"i6", "i4", true, {nullptr}},
      {"e6", "e4", true, {nullptr}},
      {"a6", "a4", true, {nullptr}},
      {"i5", "i3", false, {"g5", "h5"}},
      {"e5", "e3", false, {"c5", "d5", "f5", "g5"}},
      {"a5", "a3", false, {"b5", "c5"}},
  };
  for (const BlockedPair& pair : kPairs) {
    if (!x.blackPawn({pair.blackPawn}) || !x.redPawn({pair.redPawn})) continue;
    const PieceIndex free = findPawn<R>([&pair](Square sq) {
      const int rank = rankFor<R>(sq);
      return rank == 5 || (pair.freePawnOnRank6 && rank == 6);
    });
    if (free != 0) {
      bool helped = pair.helpers[0] == nullptr || x.black.elephants == 0;
      for (const char* const* h = pair.helpers; *h != nullptr && !helped; ++h) helped = x.redPawn({*h});
      if (helped) {
        const int d = std::abs(fileOf(posPiece[free]) - (pair.blackPawn[0] - 'a'));
        setWinFor<R>(result, 191500 - 500 * d);
        return true;
      }
    } else if (x.black.guards() > 0) {
      setDrawFor<B>(result);
      return true;
    }
  }
  return false;
}

// The last black pawn mates a king that an elephant or advisor of its own
// shuts in.
template <Side R>
bool lastPawnMates(const Rules<R>& x, EndgameResult& result) {
  if (x.black.guards() != 0 || x.nr < 1) return false;
  if ((x.blackPawn({"d0", "e0", "f0"}) && x.rkOn({"e1"}) && x.redElephant({"e2"}) && !x.bkOnFile('e')) ||
      (x.blackPawn({"e0"}) && x.redAdvisor({"e1"}))) {
    setWinFor<R>(result, 199500);
    return true;
  }
  return false;
}

// A lone advisor in front of its king on the palace's side file: the black
// pawn beside it and the black king on file e mate.
template <Side R>
bool loneAdvisorMated(const Rules<R>& x, EndgameResult& result) {
  if (x.red.advisors != 1 || x.red.elephants != 0 || x.red.pawns != 0 || x.nb < 1) return false;
  const bool kingOnE = x.bkOnFile('e') && x.bkBehind("e1");
  if (kingOnE && ((x.blackPawn({"f1"}) && x.redAdvisor({"d2"}) && x.rkOn({"d0", "d1"})) ||
                  (x.blackPawn({"d1"}) && x.redAdvisor({"f2"}) && x.rkOn({"f1", "f0"})))) {
    setWinFor<Rules<R>::B>(result, 199500);
    return true;
  }
  return false;
}

// Two red pawns both past the black king, who has left his back rank.
template <Side R>
bool twoPawnsPastKing(const Rules<R>& x, EndgameResult& result) {
  if (x.red.pawns != 2 || x.bk == 0) return false;
  const int kingRank = rankFor<R>(x.bk);
  if (kingRank == 9 || findPawn<R>([kingRank](Square sq) { return rankFor<R>(sq) <= kingRank; }) != 0)
    return false;
  if (!((x.black.elephants > 0 && x.black.advisors > 0) || x.nb >= 1)) return false;
  setDrawishResult(result, 8);
  return true;
}

bool closingRules(const Rules<Red>& red, const Rules<Black>& black, EndgameResult& result) {
  if (blockedPawnPair(red, result) || blockedPawnPair(black, result)) return true;
  if (black.nr == 2 && twoAdvancedPawns(black, result)) return true;
  const bool lonePawns = (red.black.pawns == 1 && red.nr <= 1) || (red.red.pawns == 1 && red.nb <= 1);
  if (lonePawns) {
    if (lastPawnMates(red, result) || lastPawnMates(black, result) || loneAdvisorMated(red, result) ||
        loneAdvisorMated(black, result))
      return true;
    if (red.red.pawns == 1 && red.black.pawns == 1) {
      setDrawishResult(result, 4);
      return true;
    }
  }
  return twoPawnsPastKing(red, result) || twoPawnsPastKing(black, result);
}

}  // namespace

void evalPawnEnding(EndgameResult& result) {
  result.kind = EG_NO_VERDICT;
  const Rules<Red> red;
  const Rules<Black> black;  // the same board with the colours exchanged
  if (openingRules(red, black, result)) return;

  if (red.nr == 0 && red.nb == 0) {
    evalDefendersOnly(result);
    return;
  }
  if (pawnsPastTheKing(red, result) || pawnsPastTheKing(black, result)) return;

  if (red.red.guards() == 0 && red.black.guards() == 0 && red.red.pawns == 1 && red.black.pawns == 1) {
    evalDefendersOnly(result);
    return;
  }
  if (elephantsStopHomePawns(red, result) || elephantsStopHomePawns(black, result)) return;

  if (red.nb >= 1 && red.nr == 0) {
    if (evalOneSidedAdvance<Red>(result)) return;
  } else {
    if (red.nb == 0 && evalOneSidedAdvance<Black>(result)) return;
    if (twoAdvancedPawns(red, result)) return;
  }
  closingRules(red, black, result);
}

}  // namespace cc
