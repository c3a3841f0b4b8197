// The piece-by-piece walk shared by the all-moves and quiet-move generators.
// Both visit the same pieces in the same order and write the same quiet
// entries; the all-moves walk also writes captures. Internal to the
// generators: the search calls generateAllMoves / generateQuietMoves.
#pragma once

#include <array>

#include "cc_engine/position/board.h"
#include "cc_engine/position/advisor_elephant_squares.h"
#include "cc_engine/position/fixed_tables.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/move_picker.h"
#include "cc_engine/position/piece_reach.h"

namespace cc::movegen {

// Captures in the all-moves list rank above every quiet move.
constexpr std::int32_t kAllMovesCaptureBonus = 10000;

enum class Walk { AllMoves, QuietMoves };

template <Side S>
constexpr bool isEnemy(int p) {
  if constexpr (S == Black) return static_cast<unsigned>(p - 1) < 16u;  // red: 1..16
  return p > 16;
}

// Whether square t is still on the board after stepping along direction D.
template <int D>
constexpr bool onLine(Square t) {
  if constexpr (D == 1) return (t & 15) <= 11;
  else if constexpr (D == -1) return (t & 15) >= 2;
  else if constexpr (D == -16) return (t >> 4) >= 2;
  else return (t >> 4) <= 10;
}

template <Side S, Walk W>
class MoveWalk {
 public:
  MoveWalk() : list_(movePicker[searchPly].moves) {}

  void run() {
    constexpr PieceIndex b0 = pieceBase(S);
    for (PieceIndex p : {b0 + 8, b0 + 9})
      if (const Square f = posPiece[p]) chariot(p, f);
    for (PieceIndex p : {b0 + 6, b0 + 7})
      if (const Square f = posPiece[p]) horse(p, f);
    for (PieceIndex p : {b0 + 10, b0 + 11})
      if (const Square f = posPiece[p]) cannon(p, f);
    for (PieceIndex p = b0 + 12; p <= b0 + 16; ++p)
      if (const Square f = posPiece[p]) pawn(p, f);
    for (PieceIndex p : {b0 + 4, b0 + 5})
      if (const Square f = posPiece[p]) elephant(p, f);
    for (PieceIndex p : {b0 + 2, b0 + 3})
      if (const Square f = posPiece[p]) advisor(p, f);
    king(b0 + 1, posPiece[b0 + 1]);
    movePicker[searchPly].moveCount = n_;
  }

 private:
  static constexpr PieceKind kindOf(int type) { return type + kindBase(S); }

  void quiet(PieceKind k, Square f, Square t) { addEntry(list_, n_, f, t, quietScore(k, f, t)); }

  // A target that may hold anything: empty gives a quiet entry, an enemy a
  // capture (all-moves walk only), an own piece nothing.
  void target(PieceIndex p, PieceKind k, Square f, Square t) {
    const int v = board[t];
    if (v == 0) {
      quiet(k, f, t);
    } else if constexpr (W == Walk::AllMoves) {
      if (isEnemy<S>(v)) addEntry(list_, n_, f, t, captureScore(v, p) + kAllMovesCaptureBonus);
    }
  }

  template <int D>
  void chariotRay(PieceIndex p, Square f) {
    constexpr PieceKind k = kindOf(ptype::Chariot);
    for (Square t = f + D; onLine<D>(t); t += D) {
      const int v = board[t];
      if (v == 0) {
        quiet(k, f, t);
        continue;
      }
      if constexpr (W == Walk::AllMoves)
        if (isEnemy<S>(v)) addEntry(list_, n_, f, t, captureScore(v, p) + kAllMovesCaptureBonus);
      return;
    }
  }

  void chariot(PieceIndex p, Square f) {
    chariotRay<+1>(p, f);
    chariotRay<-1>(p, f);
    chariotRay<-16>(p, f);
    chariotRay<+16>(p, f);
  }

  template <int D>
  void cannonRay(PieceIndex p, Square f) {
    constexpr PieceKind k = kindOf(ptype::Cannon);
    Square t = f + D;
    for (; onLine<D>(t) && board[t] == 0; t += D) quiet(k, f, t);
    if constexpr (W == Walk::AllMoves) {
      if (!onLine<D>(t)) return;  // no screen on this ray
      for (t += D; onLine<D>(t); t += D) {
        const int v = board[t];
        if (v == 0) continue;
        if (isEnemy<S>(v)) addEntry(list_, n_, f, t, captureScore(v, p) + kAllMovesCaptureBonus);
        return;
      }
    }
  }

  void cannon(PieceIndex p, Square f) {
    cannonRay<+1>(p, f);
    cannonRay<-1>(p, f);
    cannonRay<+16>(p, f);
    cannonRay<-16>(p, f);
  }

  struct HorseLeg {
    int leg, first, second;
  };
  static constexpr std::array<HorseLeg, 4> horseLegs() {
    // Each side starts with the leg toward the opponent and ends with the leg
    // toward its own back rank: black swaps the first and last legs.
    if constexpr (S == Black)
      return {{{+1, +18, -14}, {-16, -31, -33}, {+16, +31, +33}, {-1, -18, +14}}};
    return {{{-1, -18, +14}, {-16, -31, -33}, {+16, +31, +33}, {+1, +18, -14}}};
  }

  void horse(PieceIndex p, Square f) {
    constexpr PieceKind k = kindOf(ptype::Horse);
    for (const HorseLeg& h : horseLegs()) {
      if (board[f + h.leg] != 0) continue;
      if (onBoard[f + h.first]) target(p, k, f, f + h.first);
      if (onBoard[f + h.second]) target(p, k, f, f + h.second);
    }
  }

  void pawn(PieceIndex p, Square f) {
    constexpr PieceKind k = kindOf(ptype::Pawn);
    // Black's pawns cross the river toward red's half and step toward rank 0.
    constexpr bool black = S == Black;
    if (acrossRiver<S>(f)) {
      if ((f >> 4) != 0xA) target(p, k, f, f + 16);  // not on file a
      if ((f >> 4) != 0x2) target(p, k, f, f - 16);  // not on file i
    }
    if constexpr (black) {
      if ((f & 15) != 11) target(p, k, f, f + 1);  // not on rank 0
    } else {
      if ((f & 15) != 2) target(p, k, f, f - 1);  // not on rank 9
    }
  }

  void elephant(PieceIndex p, Square f) {
    constexpr PieceKind k = kindOf(ptype::Elephant);
    constexpr const auto& ownHalf = elephantSquares<S>();
    constexpr int steps[4][2] = {{-34, -17}, {-30, -15}, {+34, +17}, {+30, +15}};  // target, eye
    for (const auto& s : steps)
      if (ownHalf[f + s[0]] && board[f + s[1]] == 0) target(p, k, f, f + s[0]);
  }

  static constexpr std::array<Square, 4> advisorCorners() {
    // Black's corners: d9, f9, d7, f7 in both walks.
    if constexpr (S == Black)
      return {squareAt(3, 9), squareAt(5, 9), squareAt(3, 7), squareAt(5, 7)};
    // Red's: f0, d0, d2, f2 among all moves; d0, f0, f2, d2 among quiet moves.
    if constexpr (W == Walk::AllMoves)
      return {squareAt(5, 0), squareAt(3, 0), squareAt(3, 2), squareAt(5, 2)};
    return {squareAt(3, 0), squareAt(5, 0), squareAt(5, 2), squareAt(3, 2)};
  }

  void advisor(PieceIndex p, Square f) {
    constexpr PieceKind k = kindOf(ptype::Advisor);
    constexpr Square centre = palaceCentre<S>();
    if (f == centre) {
      for (Square t : advisorCorners()) target(p, k, f, t);
    } else {
      target(p, k, f, centre);
    }
  }

  void king(PieceIndex p, Square f) {
    constexpr PieceKind k = kindOf(ptype::King);
    const std::uint8_t* palace = redPalace.data();
    if constexpr (S == Black) palace = blackPalace.data();  // each king keeps to its own
    for (int d : {-16, +16, -1, +1})
      if (palace[f + d]) target(p, k, f, f + d);
  }

  MoveEntry* list_;
  int n_ = 0;
};

}  // namespace cc::movegen
