// Mirrors of test positions. The colour twin: every piece changes side (index
// ± 16) and moves to the mirrored rank of its file, so that a red case checks
// the black member of a twin with the same geometry. The file mirror: every
// piece moves to the mirrored file of its rank, which changes no answer but
// the order of equal choices.
#pragma once

#include <string>

#include "cc_engine/position/fixed_tables.h"
#include "tests/support/positions.h"

namespace cc::test {

// The same piece of the other side; 0 stays 0.
inline PieceIndex colourTwin(PieceIndex p) { return p <= 0 ? p : p <= 16 ? p + 16 : p - 16; }
// Rank r becomes 9 - r on the same file; 0 (no square) stays 0.
inline Square rankMirror(Square s) { return s == 0 ? 0 : squareAt(fileOf(s), 9 - rankOf(s)); }

inline Placement colourMirrored(const Placement& pieces) {
  Placement out;
  for (const auto& [p, s] : pieces) out.emplace_back(colourTwin(p), rankMirror(s));
  return out;
}

inline Placement fileMirrored(const Placement& pieces) {
  Placement out;
  for (const auto& [p, s] : pieces) out.emplace_back(p, mirrorSquare[s]);
  return out;
}

// A case written for red, as `side` plays it: unchanged for red, its colour
// twin for black.
inline PieceIndex pieceFor(Side side, PieceIndex redPiece) {
  return side == Red ? redPiece : colourTwin(redPiece);
}
inline Square squareFor(Side side, Square redSquare) {
  return side == Red ? redSquare : rankMirror(redSquare);
}
inline Placement placementFor(Side side, const Placement& red) {
  return side == Red ? red : colourMirrored(red);
}
// Sets up red's case, or its colour twin with black to move.
inline void setPositionFor(Side side, const Placement& red) { setPosition(placementFor(side, red), side); }

// A move of `side` written as in red's case: black's ranks mirrored back, so
// that both sides share one expectation.
inline std::string moveTextInRedTerms(Move m, Side side) {
  std::string t = moveText(m);
  if (side == Black)
    for (int i : {1, 3}) t[i] = static_cast<char>('9' - (t[i] - '0'));
  return t;
}

}  // namespace cc::test
