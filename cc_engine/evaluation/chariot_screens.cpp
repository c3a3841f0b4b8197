#include "cc_engine/evaluation/material_patterns.h"
#include "cc_engine/evaluation/side_pieces.h"
#include "cc_engine/evaluation/static_exchange.h"
#include "cc_engine/position/attack_detectors.h"
#include "cc_engine/position/line_tests.h"
#include "cc_engine/position/pieces_between.h"

namespace cc {

namespace {

// What the side that does not own the screen gains from an exchange on it.
template <Side S>
void exchangeAdd(FullEvalState& e, Square screen, std::int32_t threshold) {
  const std::int32_t see = seeSquare(screen, S);
  if (see > threshold) e.sum<S>() += sideToMove == S ? see / 4 : see / 8;
}

// The screen s belongs to side S; `own` is S's chariot, `enemy` the other.
// Written for a red screen between a red chariot below and a black one.
template <Side S>
void fileScreen(FullEvalState& e, PieceIndex own, PieceIndex enemy, Square s) {
  constexpr Side O = opponent(S);
  const Square enemySq = posPiece[enemy];
  // "Beyond" is above for red's screen (the enemy chariot past it, toward
  // black's side), below for black's.
  const bool enemyBeyond = ownRank<S>(enemySq) > ownRank<S>(s);
  const int rs = ownRank<S>(s);
  const int type = pieceType[board[s]];
  if (type == ptype::Pawn) {
    if (enemyBeyond) e.sum<S>() += rs * 100 / 7;
    else e.sum<O>() += 20;
    return;
  }
  if (type != ptype::Horse && type != ptype::Cannon) return;
  e.sum<O>() += 50;
  if (attackerIgnoring<S>(posPiece[own], own) == 0) {
    e.sum<O>() += 75;
    if (type == ptype::Cannon && enemyBeyond) {
      if (rs <= 4) e.sum<O>() += (9 - ownRank<S>(enemySq)) * 100 / 8;
      if (rs >= 6) e.sum<S>() += (rs - 1) * 100 / 12;
    }
  }
  exchangeAdd<O>(e, s, 50);
}

template <Side S>
void rankScreen(FullEvalState& e, PieceIndex own, Square s) {
  constexpr Side O = opponent(S);
  const int type = pieceType[board[s]];
  if (type != ptype::Horse && type != ptype::Cannon) return;
  e.sum<O>() += 50;
  if (attackerIgnoring<S>(posPiece[own], own) == 0) e.sum<O>() += 50;
  exchangeAdd<O>(e, s, 0);
}

}  // namespace

void evalChariotScreens(FullEvalState& e) {
  if (e.side[Red].chariots == 0 || e.side[Black].chariots == 0) return;
  for (PieceIndex r : {piece::RedChariot1, piece::RedChariot2}) {
    for (PieceIndex b : {piece::BlackChariot1, piece::BlackChariot2}) {
      const Square rs = posPiece[r], bs = posPiece[b];
      if (rs == 0 || bs == 0) continue;
      if (cannonCanCaptureOnFile(bs, r)) {
        const Square s = posPiece[firstPieceBetween(rs, bs)];
        if (belongsTo(board[s], Red)) fileScreen<Red>(e, r, b, s);
        else fileScreen<Black>(e, b, r, s);
      }
      if (shareRank(rs, bs) && hasOneScreenBetween(rs, bs)) {
        const Square s = posPiece[firstPieceBetween(rs, bs)];
        if (belongsTo(board[s], Red)) rankScreen<Red>(e, r, s);
        else rankScreen<Black>(e, b, s);
      }
    }
  }
}

}  // namespace cc
