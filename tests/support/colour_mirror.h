// The colour twin of a test position: every piece changes side (index ± 16)
// and moves to the mirrored rank of its file, so that a red case checks the
// black member of a twin with the same geometry.
#pragma once

#include <utility>
#include <vector>

#include "cc_engine/position/types.h"

namespace cc::test {

using Placement = std::vector<std::pair<PieceIndex, Square>>;

inline PieceIndex colourTwin(PieceIndex p) { return p == 0 ? 0 : p > 16 ? p - 16 : p + 16; }
inline Square rankMirror(Square sq) { return sq == 0 ? 0 : squareAt(fileOf(sq), 9 - rankOf(sq)); }

inline Placement colourMirror(const Placement& pieces) {
  Placement out;
  for (const auto& [p, sq] : pieces) out.emplace_back(colourTwin(p), rankMirror(sq));
  return out;
}

}  // namespace cc::test
