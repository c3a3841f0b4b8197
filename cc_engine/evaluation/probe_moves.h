// Trial placements for the probes of the evaluation: a piece lifted or moved
// on the working board for as long as the object lives, and put back exactly
// (board, kind board, piece squares, occupancy words) when it goes, on every
// way out of the probe. Keys, counters and scores are never touched.
#pragma once

#include "cc_engine/position/board.h"
#include "cc_engine/position/make_move.h"

namespace cc {

class LiftedPiece {
 public:
  explicit LiftedPiece(Square square) : square_(square), piece_(board[square]) {
    if (piece_ != 0) removePiece(square_);
  }
  ~LiftedPiece() { putBack(); }
  LiftedPiece(const LiftedPiece&) = delete;
  LiftedPiece& operator=(const LiftedPiece&) = delete;

  // Puts the piece back now rather than at the end of the scope.
  void putBack() {
    if (piece_ != 0) putPiece(square_, piece_);
    piece_ = 0;
  }

 private:
  Square square_;
  PieceIndex piece_;
};

// The piece on `from` moved onto `to`; whatever stood on `to` is lifted.
class TrialMove {
 public:
  TrialMove(Square from, Square to)
      : to_(to), mover_(board[from]), victim_(board[to]), lifted_(from) {
    if (victim_ != 0) removePiece(to_);
    putPiece(to_, mover_);
  }
  ~TrialMove() {
    removePiece(to_);
    if (victim_ != 0) putPiece(to_, victim_);
    // lifted_ puts the mover back on its square.
  }
  TrialMove(const TrialMove&) = delete;
  TrialMove& operator=(const TrialMove&) = delete;

 private:
  Square to_;
  PieceIndex mover_;
  PieceIndex victim_;
  LiftedPiece lifted_;  // declared last: lifts the mover after it was read
};

}  // namespace cc
