// Whether a pawn, advisor, elephant or horse can step to a square on the
// working position. None looks at who owns the target: the callers do.
#pragma once

#include "cc_engine/position/tables/route_tables.h"
#include "cc_engine/position/advisor_elephant_squares.h"
#include "cc_engine/position/line_tests.h"

namespace cc {

// The steps of the rules below between two playing squares, for callers that
// hold squares rather than pieces.

// A pawn of side S steps forward, and sideways once it has crossed the river.
template <Side S>
bool pawnStepsTo(Square from, Square to) {
  Square forward;
  if constexpr (S == Black) forward = from + 1;  // black walks toward red's back rank
  else forward = from - 1;
  if (to == forward) return true;
  return acrossRiver<S>(to) && (to == from + 16 || to == from - 16);
}

// Palace centres: e1 for red, e8 for black.
template <Side S>
constexpr Square palaceCentre() {
  if constexpr (S == Black) return 0x63;  // black's palace lies at rank 8
  else return 0x6A;
}

// From the palace centre of S to the four corners, from anywhere else to the
// centre only.
template <Side S>
bool advisorStepsTo(Square from, Square to) {
  constexpr Square centre = palaceCentre<S>();
  if (from == centre) return to != centre && advisorSquares<S>()[to];
  return to == centre;
}

// Over an empty eye or leg; the eye table lets a bank elephant step across
// the river.
inline bool elephantStepsTo(Square from, Square to) {
  const int eye = elephantEye[pairIndex(from, to)];
  return eye != 0 && board[eye] == 0;
}
inline bool horseJumpsTo(Square from, Square to) {
  const int leg = horseLeg[pairIndex(from, to)];
  return leg != 0 && board[leg] == 0;
}

// Gives the piece back when it can.
template <Side S>
int pawnCanReach(PieceIndex piece, Square target) {
  const Square from = squareOfPiece(piece);
  if (from == 0 || !isPlayingSquare(target)) return 0;
  return pawnStepsTo<S>(from, target) ? piece : 0;
}

// An advisor moves between the centre of its palace and the four corners.
// Gives the piece back when it can.
template <Side S>
int advisorCanReach(PieceIndex piece, Square target) {
  const Square from = squareOfPiece(piece);
  if (from == 0 || !isPlayingSquare(target) || !advisorSquares<S>()[target]) return 0;
  return advisorStepsTo<S>(from, target) ? piece : 0;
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
  return elephantStepsTo(from, target);
}
// A second entry point to the same test, kept for the evaluation's callers.
inline int elephantCanReachCopy(PieceIndex piece, Square target) { return elephantCanReach(piece, target); }

// One horse jump with an empty leg.
inline int horseCanReach(PieceIndex piece, Square target) {
  const Square from = squareOfPiece(piece);
  if (from == 0 || !isPlayingSquare(target)) return 0;
  return horseJumpsTo(from, target);
}

}  // namespace cc
