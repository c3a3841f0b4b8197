#include "cc_engine/search/repetition.h"

#include <algorithm>
#include <cassert>

#include "cc_engine/evaluation/contempt.h"
#include "cc_engine/position/attack_detectors.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/can_type_reach.h"
#include "cc_engine/position/capturers.h"
#include "cc_engine/position/fixed_tables.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/king_neighbours.h"
#include "cc_engine/position/make_move.h"
#include "cc_engine/position/pinner.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/position/keys/position_key.h"

namespace cc {

namespace {

constexpr std::int32_t kWinBase = 3199999;

bool inCheckAt(int k) { return k >= 0 && gameRecord[k].checker != 0; }

bool isChariot(PieceIndex p) { return pieceType[p] == ptype::Chariot; }
bool isHorseOrCannon(PieceIndex p) { return pieceType[p] == ptype::Horse || pieceType[p] == ptype::Cannon; }
bool isKingOrPawn(PieceIndex p) { return pieceType[p] == ptype::King || pieceType[p] == ptype::Pawn; }
// The chariot's answer to a horse or a cannon: it may not hide behind its
// protection, since the exchange would lose it.
bool chariotAgainstMinor(PieceIndex chariot, PieceIndex minor) { return isChariot(chariot) && isHorseOrCannon(minor); }

enum class Verdict { Decided, Undecided, PartTwo };

// We: the side to move now. The opponent's last move m1 (record i) brought
// its piece P to p; our move before it, m0 (record i - 1), brought X to x.
template <Side We>
class Judge {
  static constexpr Side They = opponent(We);

 public:
  Judge(int n, int i, PieceIndex checker)
      : n_(n), i_(i), checker_(checker), ply_(searchPly),
        m1_(gameRecord[i].move), m0_(gameRecord[i - 1].move),
        check1_(gameRecord[i].checker), check0_(gameRecord[i - 1].checker),
        pFrom_(moveFrom(m1_)), p_(moveTo(m1_)), xFrom_(moveFrom(m0_)), x_(moveTo(m0_)),
        P_(board[p_]), X_(board[x_]) {}

  // False when the two last moves are no pair of quiet moves of the two
  // sides, which no repetition can follow.
  bool valid() const {
    return m1_ != 0 && m0_ != 0 && gameRecord[i_].captured == 0 && gameRecord[i_ - 1].captured == 0 &&
           P_ != 0 && X_ != 0 && pieceSide[P_] == They && pieceSide[X_] == We;
  }

  int run(std::int32_t& out) {
    if (checker_ != 0) {
      if (inCheckAt(i_)) return decide(draw(), out);  // we gave check too
      if (inCheckAt(i_ - 1) && i_ > 4)
        return decide(n_ - ply_ + (inCheckAt(i_ - 3) && inCheckAt(i_ - 5) ? 3199996 : 3199992), out);
      // A check is excused only when the checking piece fled from an attack.
      if (ply_ >= 1) {
        unmakeOpponents();
        const bool attacked = attackedBy<We>(pFrom_) != 0;
        const bool fled = attacked && !isProtected<They>(pFrom_, P_);
        remakeOpponents();
        if (!fled) return decide(draw(), out);
      }
    } else if (i_ >= 2 && inCheckAt(i_)) {
      if (inCheckAt(i_ - 1)) return decide(draw(), out);
      if (inCheckAt(i_ - 2)) {
        const bool fourChecks = n_ == 3 && i_ >= 6 && inCheckAt(i_ - 4) && inCheckAt(i_ - 6);
        return decide(ply_ - (fourChecks ? 3199999 : 3199995), out);
      }
    }
    if (inCheckAt(i_)) return 0;  // after our own check no chase is judged
    switch (theyChase(out)) {
      case Verdict::Decided: return 1;
      case Verdict::Undecided: return 0;
      case Verdict::PartTwo: break;
    }
    return weChase(out) == Verdict::Decided ? 1 : 0;
  }

 private:
  // Does the opponent chase X?
  Verdict theyChase(std::int32_t& out) {
    if (!canTypeReach(P_, p_, x_)) return Verdict::PartTwo;
    if (isKingOrPawn(P_)) return decided(draw(), out);
    if (canTypeReach(X_, x_, p_)) return decided(draw(), out);  // mutual attack
    const bool followed = (i_ >= 2 && moveTo(gameRecord[i_ - 2].move) == pFrom_) ||
                          (i_ >= 7 && positionKey == gameRecord[i_ - 7].key);
    if (!followed) return Verdict::PartTwo;

    removePiece(p_);
    const bool xProtected = isProtected<We>(x_, X_);
    putPiece(p_, P_);
    if (xProtected && !isChariot(X_)) return decided(draw(), out);

    unmakeBoth();
    removePiece(pFrom_);
    const bool protectedBefore = isProtected<We>(xFrom_, X_);
    putPiece(pFrom_, P_);
    if (!protectedBefore) {
      const bool fled = findDefenderOf<They>(xFrom_) != 0;
      remakeBoth();
      if (fled) return decided(win(), out);
      return canTypeReach(X_, x_, pFrom_) ? Verdict::PartTwo : decided(draw(), out);
    }
    remakeBoth();
    return decided(chariotAgainstMinor(X_, P_) ? win() : draw(), out);
  }

  // Do we chase P?
  Verdict weChase(std::int32_t& out) {
    unmakeOpponents();
    const bool attackedAfterOurMove = attackedBy<We>(pFrom_) != 0;
    unmakeOurs();
    const bool attackedBefore = attackedBy<We>(pFrom_) != 0;
    remakeBoth();
    if (!attackedAfterOurMove || attackedBefore)
      return canTypeReach(P_, p_, x_) ? Verdict::Undecided : decided(draw(), out);

    // Our move m0 started the attack on P, which then fled.
    if (isKingOrPawn(X_)) return decided(draw(), out);
    if (isProtected<They>(p_, P_) && !chariotAgainstMinor(P_, X_)) return decided(draw(), out);

    unmakeOpponents();
    const int t = pieceType[P_];
    const bool sameType = t == pieceType[X_] && (t == ptype::Chariot || t == ptype::Horse || t == ptype::Cannon);
    const bool canAnswer = t != ptype::Horse || canTypeReach(P_, pFrom_, x_);
    if (sameType && canAnswer && findPinner(P_) == 0) {
      remakeOpponents();
      return decided(draw(), out);
    }
    const bool protectedBefore = isProtected<They>(pFrom_, P_);
    unmakeOurs();
    const bool weCouldTake = findDefenderOf<We>(p_) != 0;
    remakeBoth();
    if (!weCouldTake) return decided(draw(), out);
    if (protectedBefore) return decided(chariotAgainstMinor(P_, X_) ? loss() : draw(), out);
    if constexpr (We == Black) {
      // Black, chasing one chariot with another, is let off with a draw.
      if (isChariot(X_) && isChariot(P_)) return decided(draw(), out);
    }
    if (inCheckAt(i_ - 1)) return Verdict::Undecided;
    return decided(loss(), out);
  }

  // A piece of side S on `sq` is protected when another piece of its side
  // attacks the square or the square is next to its king in the palace.
  template <Side S>
  static bool isProtected(Square sq, PieceIndex piece) {
    return attackerIgnoring<S>(sq, piece) != 0 || isNextToKing<S>(sq) != 0;
  }

  // Each remake passes the checker the record held, so that the records come
  // out exactly as they were. Below ply 1 the unmakes reach into the game's
  // own records: searchPly is signed and goes negative meanwhile.
  void unmakeOpponents() { unmakeMove(); }
  void remakeOpponents() { remake(m1_, check1_); }
  void unmakeOurs() { unmakeMove(); }
  void unmakeBoth() {
    unmakeOpponents();
    unmakeOurs();
  }
  void remakeBoth() {
    remake(m0_, check0_);
    remakeOpponents();
  }
  static void remake(Move m, std::uint8_t checker) {
    [[maybe_unused]] const int made = makeMove(m, checker);
    assert(made);
  }

  std::int32_t draw() const { return -(We == Red ? contemptBlack : contemptRed); }
  std::int32_t win() const { return kWinBase - ply_; }
  std::int32_t loss() const { return ply_ - kWinBase; }
  static int decide(std::int32_t s, std::int32_t& out) {
    out = s;
    return 1;
  }
  static Verdict decided(std::int32_t s, std::int32_t& out) {
    out = s;
    return Verdict::Decided;
  }

  const int n_, i_;
  const PieceIndex checker_;
  const std::int32_t ply_;
  const Move m1_, m0_;
  const std::uint8_t check1_, check0_;
  const Square pFrom_, p_, xFrom_, x_;
  const PieceIndex P_, X_;
};

template <Side We>
int judge(int n, int i, PieceIndex checker, std::int32_t& score) {
  Judge<We> j(n, i, checker);
  if (!j.valid()) return 0;
  return j.run(score);
}

}  // namespace

int repetitionRuleScore(int n, int i, PieceIndex checker, std::int32_t& score) {
  // The rules unmake the two last moves through the search's records.
  if (i < 1 || i != gamePly + searchPly - 1 || plyRecordBase != gameRecord + gamePly) return 0;
  return sideToMove == Red ? judge<Red>(n, i, checker, score) : judge<Black>(n, i, checker, score);
}

int judgeRepetition(int n, int i, PieceIndex checker, std::int32_t& score) {
  std::int32_t s = 0;
  if (!repetitionRuleScore(n, i, checker, s)) return 0;
  score = std::clamp(s, -kMateBound, kMateBound);
  return 1;
}

}  // namespace cc
