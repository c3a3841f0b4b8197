#include <array>

#include "cc_engine/position/move_generation.h"
#include "cc_engine/position/move_walk.h"
#include "cc_engine/position/occupancy.h"

namespace cc {
namespace {

using movegen::isEnemy;

// Chariots and cannons find their victims through the line tables instead of
// walking the rays; the other pieces test their few target squares.
template <Side S>
class CaptureWalk {
 public:
  CaptureWalk() : list_(movePicker[searchPly].moves) {}

  void run() {
    constexpr PieceIndex b0 = pieceBase(S);
    for (PieceIndex p : {b0 + 8, b0 + 9})
      if (const Square f = posPiece[p]) chariot(f);
    for (PieceIndex p : {b0 + 6, b0 + 7})
      if (const Square f = posPiece[p]) horse(f);
    for (PieceIndex p : {b0 + 10, b0 + 11})
      if (const Square f = posPiece[p]) cannon(f);
    for (PieceIndex p = b0 + 12; p <= b0 + 16; ++p)
      if (const Square f = posPiece[p]) pawn(f);
    for (PieceIndex p : {b0 + 2, b0 + 3})
      if (const Square f = posPiece[p]) advisor(f);
    for (PieceIndex p : {b0 + 4, b0 + 5})
      if (const Square f = posPiece[p]) elephant(f);
    king(posPiece[b0 + 1]);
    movePicker[searchPly].moveCount = n_;
  }

 private:
  void take(Square f, Square t) {
    const int v = board[t];
    if (isEnemy<S>(v)) addEntry(list_, n_, f, t, captureScore(v, board[f]));
  }

  // The nearest pieces along the file (toward rank 0 first) and along the
  // rank (toward file i first): the chariot's ray order +1, -1, -16, +16.
  void chariot(Square f) {
    for (const CaptureTargets& c : {fileCaptureTable[(f << 10) | fileOccupancy[columnOf(f)]],
                                    rankCaptureTable[(f << 10) | rankOccupancy[rowOf(f)]]}) {
      if (c.count >= 1) take(f, c.first);
      if (c.count == 2) take(f, c.second);
    }
  }

  // The first piece behind the screen, in the ray order +1, -1, +16, -16.
  void cannon(Square f) {
    const int onFile = rowOf(f) + 10 * fileOccupancy[columnOf(f)];
    const int onRank = columnOf(f) + 10 * rankOccupancy[rowOf(f)];
    if (const int d = cannonReachPlus[onFile]) take(f, f + d);
    if (const int d = cannonReachMinus[onFile]) take(f, f - d);
    if (const int d = cannonReachPlus[onRank]) take(f, f + 16 * d);
    if (const int d = cannonReachMinus[onRank]) take(f, f - 16 * d);
  }

  // Unlike the all-moves walk, both sides try the legs in one order.
  void horse(Square f) {
    constexpr int legs[4][3] = {{+1, +18, -14}, {-1, -18, +14}, {-16, -31, -33}, {+16, +31, +33}};
    for (const auto& h : legs) {
      if (board[f + h[0]] != 0) continue;
      if (onBoard[f + h[1]]) take(f, f + h[1]);
      if (onBoard[f + h[2]]) take(f, f + h[2]);
    }
  }

  void pawn(Square f) {
    // Black's pawns cross the river toward red's half and step toward rank 0.
    constexpr bool black = S == Black;
    if (acrossRiver<S>(f)) {
      if ((f >> 4) != 0xA) take(f, f + 16);  // not on file a
      if ((f >> 4) != 0x2) take(f, f - 16);  // not on file i
    }
    if constexpr (black) {
      if ((f & 15) != 11) take(f, f + 1);  // not on rank 0
    } else {
      if ((f & 15) != 2) take(f, f - 1);  // not on rank 9
    }
  }

  static constexpr std::array<Square, 4> advisorCorners() {
    // Black: d9, d7, f9, f7.
    if constexpr (S == Black)
      return {squareAt(3, 9), squareAt(3, 7), squareAt(5, 9), squareAt(5, 7)};
    // Red: d2, d0, f2, f0.
    return {squareAt(3, 2), squareAt(3, 0), squareAt(5, 2), squareAt(5, 0)};
  }

  void advisor(Square f) {
    constexpr Square centre = palaceCentre<S>();
    if (f == centre) {
      for (Square t : advisorCorners()) take(f, t);
    } else {
      take(f, centre);
    }
  }

  void elephant(Square f) {
    constexpr const auto& ownHalf = elephantSquares<S>();
    constexpr int steps[4][2] = {{-34, -17}, {-30, -15}, {+34, +17}, {+30, +15}};  // target, eye
    for (const auto& s : steps)
      if (ownHalf[f + s[0]] && board[f + s[1]] == 0) take(f, f + s[0]);
  }

  void king(Square f) {
    const std::uint8_t* palace = redPalace.data();
    if constexpr (S == Black) palace = blackPalace.data();  // each king keeps to its own
    for (int d : {-16, +16, -1, +1})
      if (palace[f + d]) take(f, f + d);
  }

  MoveEntry* list_;
  int n_ = 0;
};

}  // namespace

void generateCaptures() {
  if (sideToMove == Red)
    CaptureWalk<Red>().run();
  else
    CaptureWalk<Black>().run();
}

}  // namespace cc
