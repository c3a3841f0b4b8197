// Whether a pawn, advisor, elephant or horse can step to a square on the
// working position. None looks at who owns the target: the callers do.
#pragma once

#include "cc_engine/evaluation/tables/route_tables.h"
#include "cc_engine/position/advisor_elephant_squares.h"
#include "cc_engine/position/line_tests.h"

namespace cc {

// Low nibble 2..6 is black's half (ranks 5..9), 7..11 red's.
inline bool onBlackHalf(Square sq) { return (sq & 15) <= 6; }
inline bool onRedHalf(Square sq) { return (sq & 15) >= 7; }

// A pawn of side S steps forward, and sideways once it has crossed the river.
// Gives the piece back when it can.
template <Side S>
int pawnCanReach(PieceIndex piece, Square target) {
  const Square from = squareOfPiece(piece);
  if (from == 0 || !isPlayingSquare(target)) return 0;
  bool acrossRiver;
  Square forward;
  if constexpr (S == Black) {  // black walks toward red's back rank, onto red's half
    forward = from + 1;
    acrossRiver = onRedHalf(target);
  } else {
    forward = from - 1;
    acrossRiver = onBlackHalf(target);
  }
  if (target == forward) return piece;
  if (acrossRiver && (target == from + 16 || target == from - 16)) return piece;
  return 0;
}

// Palace centres: e1 for red, e8 for black.
template <Side S>
constexpr Square palaceCentre() {
  if constexpr (S == Black) return 0x63;  // black's palace lies at rank 8
  else return 0x6A;
}

// An advisor moves between the centre of its palace and the four corners.
// Gives the piece back when it can.
template <Side S>
int advisorCanReach(PieceIndex piece, Square target) {
  const Square from = squareOfPiece(piece);
  if (from == 0 || !isPlayingSquare(target) || !advisorSquares<S>()[target]) return 0;
  if (from == palaceCentre<S>()) return target != palaceCentre<S>() ? piece : 0;
  return target == palaceCentre<S>() ? piece : 0;
}

inline int redPawnCanReach(PieceIndex piece, Square target) { return pawnCanReach<Red>(piece, target); }
inline int blackPawnCanReach(PieceIndex piece, Square target) { return pawnCanReach<Black>(piece, target); }
inline int redAdvisorCanReach(PieceIndex piece, Square target) { return advisorCanReach<Red>(piece, target); }
inline int blackAdvisorCanReach(PieceIndex piece, Square target) { return advisorCanReach<Black>(piece, target); }

// One elephant step with an empty eye. Neither the side nor the river is
// tested: a bank elephant gets 1 for the step across, and callers that need
// the real rule test the target against the side's elephant squares.
inline int elephantCanReach(PieceIndex piece, Square target) {
  const Square from = squareOfPiece(piece);
  if (from == 0 || !isPlayingSquare(target)) return 0;
  const int eye = elephantEye[pairIndex(from, target)];
  return eye != 0 && board[eye] == 0;
}
// A second entry point to the same test, kept for the evaluation's callers.
inline int elephantCanReachCopy(PieceIndex piece, Square target) { return elephantCanReach(piece, target); }

// One horse jump with an empty leg.
inline int horseCanReach(PieceIndex piece, Square target) {
  const Square from = squareOfPiece(piece);
  if (from == 0 || !isPlayingSquare(target)) return 0;
  const int leg = horseLeg[pairIndex(from, target)];
  return leg != 0 && board[leg] == 0;
}

}  // namespace cc
