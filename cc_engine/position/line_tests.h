// Is the line between two squares empty, or does it hold exactly one screen?
// One look-up in the occupancy words each. Squares that are not playing
// squares (0 included) make every test false, so no table is read outside.
#pragma once

#include "cc_engine/position/board.h"
#include "cc_engine/position/occupancy.h"

namespace cc {

// The square of a piece, 0 when it is off the board or the index is no piece.
inline Square squareOfPiece(PieceIndex piece) {
  return static_cast<unsigned>(piece) < static_cast<unsigned>(kPieceSlots) ? posPiece[piece] : 0;
}

namespace detail {

inline bool bothPlaying(Square a, Square b) { return isPlayingSquare(a) && isPlayingSquare(b); }

// Pieces strictly between two different squares of one column (or one row).
inline int piecesBetweenOnFile(Square a, Square b) {
  return bitCount[fileOccupancy[columnOf(a)] & fileBetweenMask[pairIndex(a, b)]];
}
inline int piecesBetweenOnRank(Square a, Square b) {
  return bitCount[rankOccupancy[rowOf(a)] & rankBetweenMask[pairIndex(a, b)]];
}

inline bool onOneFile(Square a, Square b) { return a != b && columnOf(a) == columnOf(b); }
inline bool onOneRank(Square a, Square b) { return a != b && rowOf(a) == rowOf(b); }

}  // namespace detail

inline int isFileClear(Square a, Square b) {
  if (!detail::bothPlaying(a, b) || !detail::onOneFile(a, b)) return 0;
  return detail::piecesBetweenOnFile(a, b) == 0;
}

inline int isRankClear(Square a, Square b) {
  if (!detail::bothPlaying(a, b) || !detail::onOneRank(a, b)) return 0;
  return detail::piecesBetweenOnRank(a, b) == 0;
}

// Column first, then row; 0 for squares on neither.
inline int isLineClear(Square a, Square b) {
  if (!detail::bothPlaying(a, b)) return 0;
  if (detail::onOneFile(a, b)) return detail::piecesBetweenOnFile(a, b) == 0;
  if (detail::onOneRank(a, b)) return detail::piecesBetweenOnRank(a, b) == 0;
  return 0;
}

// Exactly one piece strictly between a and b: row first, then column.
inline int hasOneScreenBetween(Square a, Square b) {
  if (!detail::bothPlaying(a, b)) return 0;
  if (detail::onOneRank(a, b)) return detail::piecesBetweenOnRank(a, b) == 1;
  if (detail::onOneFile(a, b)) return detail::piecesBetweenOnFile(a, b) == 1;
  return 0;
}

// Whether a cannon standing where `piece` stands could take on `target`; the
// piece may be of any kind and the target's owner is not looked at.
inline int cannonCanCapture(Square target, PieceIndex piece) {
  return hasOneScreenBetween(target, squareOfPiece(piece));
}

// The same along a common column only.
inline int cannonCanCaptureOnFile(Square target, PieceIndex piece) {
  const Square from = squareOfPiece(piece);
  if (!detail::bothPlaying(target, from) || !detail::onOneFile(target, from)) return 0;
  return detail::piecesBetweenOnFile(target, from) == 1;
}

// The move of a chariot, of a king along a line and of a cannon that takes
// nothing: the piece shares a line with the target and nothing stands between.
inline int canSlideTo(PieceIndex piece, Square target) {
  return isLineClear(squareOfPiece(piece), target);
}

}  // namespace cc
