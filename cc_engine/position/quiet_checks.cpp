#include "cc_engine/position/quiet_checks.h"

#include <cassert>

#include "cc_engine/position/tables/route_tables.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/line_tests.h"
#include "cc_engine/position/move_picker.h"
#include "cc_engine/position/pawn_check_zones.h"
#include "cc_engine/position/pieces_between.h"
#include "cc_engine/position/quiet_steps.h"
#include "cc_engine/position/keys/search_state.h"

namespace cc {

// Per family at most: horses 2 x (2 direct + 17 slides of a leg screen),
// pawns 5 x 2, chariots 2 x 8, cannons 2 x (2 direct + 2 screens x 9), so
// about 100 entries; a legal position is known to stay within 145.
static_assert(kCheckListCapacity >= 145);

namespace {

template <Side S>
class QuietCheckWalk {
 public:
  QuietCheckWalk() : list_(movePicker[searchPly].checks), king_(posPiece[pieceBase(E) + piece::RedKing]) {}

  void run() {
    // Screens are looked for only within the iteration's nominal depth.
    const bool screens = searchPly <= iterationDepth;
    if (has(ptype::Horse))
      for (PieceIndex p : {b0 + piece::RedHorse1, b0 + piece::RedHorse2})
        if (const Square h = posPiece[p]) horse(h);
    if (has(ptype::Pawn))
      for (PieceIndex p = b0 + piece::RedPawn1; p <= b0 + piece::RedPawn5; ++p)
        if (const Square sq = posPiece[p]) pawn(sq);
    if (has(ptype::Chariot))
      for (PieceIndex p : {b0 + piece::RedChariot1, b0 + piece::RedChariot2})
        if (const Square r = posPiece[p]) chariot(p, r, screens);
    if (has(ptype::Cannon))
      for (PieceIndex p : {b0 + piece::RedCannon1, b0 + piece::RedCannon2})
        if (const Square q = posPiece[p]) cannon(p, q, screens);
    movePicker[searchPly].checkCount = n_;
  }

 private:
  static constexpr Side E = opponent(S);
  static constexpr PieceIndex b0 = pieceBase(S);

  static bool has(int type) { return pieceCountOfKind[kindBase(S) + type - 1] > 0; }
  static bool isOwn(PieceIndex p) { return p != 0 && pieceSide[p] == S; }

  void add(Square from, Square to) {
    assert(n_ < kCheckListCapacity);
    list_[n_++] = MoveEntry{makeMoveValue(from, to), quietScore(boardPiece[from], from, to)};
  }
  auto adder() {
    return [this](Square from, Square to) { add(from, to); };
  }

  void route(Move r, int leg1, int leg2, Square h) {
    if (r == 0) return;
    const Square m = moveTo(r);
    if (board[m] == 0 && board[leg1] == 0 && board[leg2] == 0) add(h, m);
  }

  void horse(Square h) {
    const int i = pairIndex(h, king_);
    route(horseRoute1[i], horseRoute1Leg1[i], horseRoute1Leg2[i], h);
    route(horseRoute2[i], horseRoute2Leg1[i], horseRoute2Leg2[i], h);
    // An own piece on the leg of this horse's jump onto the king: any move
    // of it uncovers the horse.
    const Square leg = horseLeg[i];
    if (leg == 0 || !isOwn(board[leg])) return;
    switch (pieceType[board[leg]]) {
      case ptype::Pawn:
        steps::pawnSideways<S>(leg, adder());
        steps::pawnForward<S>(leg, adder());
        break;
      case ptype::Horse:
        steps::horseJumpsFrom<S>(leg, adder());
        break;
      case ptype::Cannon:
        for (int d : {+1, -1, +16, -16}) steps::slide(leg, d, adder());
        break;
      case ptype::Chariot:
        for (int d : {+1, -1, -16, +16}) steps::slide(leg, d, adder());
        break;
      default:
        break;
    }
  }

  // A pawn beside or in front of the squares around the king steps onto one
  // from which it attacks the king. Offsets are from the king's square.
  void pawn(Square p) {
    const std::uint8_t* zone = redPawnCheckZone.data();
    if constexpr (S == Black) zone = blackPawnCheckZone.data();  // black: ranks 0 to 3
    if (!zone[p]) return;
    constexpr int fwd = steps::forward<S>();
    // One file toward a and one rank toward the pawn's own side, and the same
    // toward file i; two ranks in front on the king's file; two files aside.
    const int d = p - king_;
    if (d == 16 - fwd) {
      addIfEmpty(p, p - 16);
      addIfEmpty(p, p + fwd);
    } else if (d == -16 - fwd) {
      addIfEmpty(p, p + 16);
      addIfEmpty(p, p + fwd);
    } else if (d == -2 * fwd) {
      addIfEmpty(p, p + fwd);
    } else if (d == -32) {
      addIfEmpty(p, p + 16);
    } else if (d == 32) {
      addIfEmpty(p, p - 16);
    }
  }
  void addIfEmpty(Square from, Square to) {
    if (board[to] == 0) add(from, to);
  }

  // The squares on the mover's file and the king's rank, then on the king's
  // file and the mover's rank.
  std::array<Square, 2> crossings(Square sq) const {
    return {(sq & 0xF0) | (king_ & 0x0F), (king_ & 0xF0) | (sq & 0x0F)};
  }

  void chariot(PieceIndex r, Square sq, bool screens) {
    const bool onFile = shareFile(sq, king_);
    if (onFile || shareRank(sq, king_)) {
      if (!screens || !cannonCanCapture(king_, r)) return;
      const PieceIndex screen = firstPieceBetween(king_, sq);
      if (!isOwn(screen)) return;
      const Square at = posPiece[screen];
      switch (pieceType[screen]) {
        case ptype::Horse:
          steps::horseJumpsFrom<S>(at, adder());
          break;
        case ptype::Pawn:
          if (onFile) steps::pawnSideways<S>(at, adder());
          break;
        case ptype::Cannon:
          if (onFile)
            for (int d : {+16, -16}) steps::slide(at, d, adder());
          break;
        default:
          break;
      }
      return;
    }
    constexpr PieceIndex enemyKing = pieceBase(E) + piece::RedKing;
    for (Square t : crossings(sq))
      if (board[t] == 0 && canSlideTo(r, t) && canSlideTo(enemyKing, t)) add(sq, t);
  }

  void cannon(PieceIndex c, Square q, bool screens) {
    const bool onFile = shareFile(q, king_), onRank = shareRank(q, king_);
    if (!onFile && !onRank) {
      constexpr PieceIndex enemyKing = pieceBase(E) + piece::RedKing;
      for (Square t : crossings(q))
        if (board[t] == 0 && canSlideTo(c, t) && cannonCanCapture(t, enemyKing)) add(q, t);
      return;
    }
    if (!screens) return;
    const int between = onFile ? bitCount[fileOccupancy[columnOf(q)] & fileBetweenMask[pairIndex(q, king_)]]
                               : bitCount[rankOccupancy[rowOf(q)] & rankBetweenMask[pairIndex(q, king_)]];
    if (between != 2) return;
    PieceIndex first = 0, second = 0;
    twoPiecesBetween(king_, q, first, second);
    for (PieceIndex screen : {first, second}) {
      if (!isOwn(screen)) continue;
      const Square at = posPiece[screen];
      switch (pieceType[screen]) {
        case ptype::Pawn:
          if (onFile) steps::pawnSideways<S>(at, adder());
          else steps::pawnForward<S>(at, adder());
          break;
        case ptype::Horse:
          steps::horseJumpsFrom<S>(at, adder());
          break;
        case ptype::Cannon:
          for (int d : onFile ? std::array{+16, -16} : std::array{+1, -1}) steps::slide(at, d, adder());
          break;
        case ptype::Chariot:
          for (int d : onFile ? std::array{-16, +16} : std::array{+1, -1}) steps::slide(at, d, adder());
          break;
        default:
          break;
      }
    }
  }

  MoveEntry* list_;
  Square king_;
  int n_ = 0;
};

}  // namespace

void generateQuietChecks() {
  if (sideToMove == Black) QuietCheckWalk<Black>().run();
  else QuietCheckWalk<Red>().run();
}

}  // namespace cc
