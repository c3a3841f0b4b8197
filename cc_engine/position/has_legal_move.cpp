/*
 * Finds out whether the side to move has any legal move, stopping at the first one. hasLegalMove
 * goes through that side's pieces by index, and the Finder method for each kind produces the
 * targets its movement rule allows. Every target then passes through tryMove, whose legality test
 * does not know the movement rule, so the geometry, legs and screens must be settled before that
 * call.
 */
#include "cc_engine/position/advisor_elephant_squares.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/legality.h"

namespace cc {

namespace {

// A step of 1 changes the row and a step of 16 the column, so -17 below is one of each.
constexpr int kOrthogonal[4] = {-1, 1, -16, 16};
constexpr int kDiagonal[4] = {-17, -15, 15, 17};
// Each horse jump with the leg square it passes, both from the start square.
constexpr int kHorseJump[8][2] = {{-18, -1}, {14, -1}, {31, 16}, {33, 16},
                                  {18, 1},   {-14, 1}, {-31, -16}, {-33, -16}};

// `black` must agree with sideToMove, because the legality test in tryMove judges the side to move
// whatever this flag says.
struct Finder {
  bool black;

  bool ownPiece(Square to) const {
    const PieceIndex t = board[to];
    // Indices 1..16 are red and 17..32 black: 20 is an own piece for black only, and 0 is an empty
    // square.
    return t != 0 && (t > 16) == black;
  }
  // A target the movement rules allow: the full legality decides.
  bool tryMove(Square from, Square to) const {
    return onBoard[to] && !ownPiece(to) && isLegalMoveOfSideToMove(from, to);
  }

  bool king(Square from) const {
    const auto& palace = black ? blackPalace : redPalace;
    for (int d : kOrthogonal)
      if (palace[from + d] && tryMove(from, from + d)) return true;
    return false;
  }
  bool advisor(Square from) const {
    const auto& palace = black ? blackPalace : redPalace;
    for (int d : kDiagonal)
      if (palace[from + d] && tryMove(from, from + d)) return true;
    return false;
  }
  bool elephant(Square from) const {
    const auto& squares = black ? blackElephantSquares : redElephantSquares;
    for (int d : kDiagonal) {
      const Square to = from + 2 * d;
      // The range is tested first because it guards the index into `squares`; the square jumped
      // over must be empty.
      if (to >= 0 && to < kSquareTableSize && squares[to] && board[from + d] == 0 &&
          tryMove(from, to))
        return true;
    }
    return false;
  }
  bool chariot(Square from) const {
    for (int d : kOrthogonal)
      for (Square to = from + d; onBoard[to]; to += d) {
        // Each square of the ray needs its own test, since a check may be parried on one of them
        // only. The first piece met may be taken but not passed.
        if (tryMove(from, to)) return true;
        if (board[to] != 0) break;
      }
    return false;
  }
  bool cannon(Square from) const {
    for (int d : kOrthogonal) {
      Square to = from + d;
      for (; onBoard[to] && board[to] == 0; to += d)
        if (tryMove(from, to)) return true;
      if (!onBoard[to]) continue;
      // `to` is the screen here. With the screen 2 steps away and pieces at steps 5 and 7, the
      // loop passes 3 and 4, tries 5 and stops.
      for (to += d; onBoard[to]; to += d)
        if (board[to] != 0) {
          if (tryMove(from, to)) return true;
          break;
        }
    }
    return false;
  }
  bool horse(Square from) const {
    for (const auto& [jump, leg] : kHorseJump)
      if (board[from + leg] == 0 && tryMove(from, from + jump)) return true;
    return false;
  }
  bool pawn(Square from) const {
    const int forward = black ? 1 : -1;
    if (tryMove(from, from + forward)) return true;
    const bool crossed = black ? acrossRiver<Black>(from) : acrossRiver<Red>(from);
    return crossed && (tryMove(from, from + 16) || tryMove(from, from - 16));
  }
};

}  // namespace

int hasLegalMove() {
  const Finder f{sideToMove != Red};
  // The Red piece names serve both sides: adding 16 turns a red index into the matching black one.
  const PieceIndex base = f.black ? 16 : 0;
  // A piece off the board, or on no playing square in a broken set-up, has no move.
  auto at = [&](PieceIndex p) { return isPlayingSquare(posPiece[base + p]) ? posPiece[base + p] : 0; };
  if (at(piece::RedKing) != 0 && f.king(at(piece::RedKing))) return 1;
  for (PieceIndex p : {piece::RedAdvisor1, piece::RedAdvisor2})
    if (at(p) != 0 && f.advisor(at(p))) return 1;
  for (PieceIndex p : {piece::RedElephant1, piece::RedElephant2})
    if (at(p) != 0 && f.elephant(at(p))) return 1;
  for (PieceIndex p : {piece::RedChariot1, piece::RedChariot2})
    if (at(p) != 0 && f.chariot(at(p))) return 1;
  for (PieceIndex p : {piece::RedCannon1, piece::RedCannon2})
    if (at(p) != 0 && f.cannon(at(p))) return 1;
  for (PieceIndex p : {piece::RedHorse1, piece::RedHorse2})
    if (at(p) != 0 && f.horse(at(p))) return 1;
  for (PieceIndex p = piece::RedPawn1; p <= piece::RedPawn5; ++p)
    if (at(p) != 0 && f.pawn(at(p))) return 1;
  return 0;
}

}  // namespace cc
