// What a pin of a horse, cannon or chariot against its own king is worth to
// the side that pins.
#pragma once

#include <cstdint>

#include "cc_engine/position/pinner.h"
#include "cc_engine/position/types.h"

namespace cc {

// Piece p of side S (a horse, cannon or chariot) on a square where it can be
// pinned; the score goes to the opponent's sum. 0 when p is not pinned.
template <Side S>
std::int32_t evalPinnedPiece(PieceIndex p);

// The same, with the pins of S found beforehand (findPins(S) on this board).
template <Side S>
std::int32_t evalPinnedPiece(PieceIndex p, const PinList& pins);

// Black's pins on red pieces (added to blackSum), red's on black ones.
inline std::int32_t evalPinnedRedPiece(PieceIndex p) { return evalPinnedPiece<Red>(p); }
inline std::int32_t evalPinnedBlackPiece(PieceIndex p) { return evalPinnedPiece<Black>(p); }

}  // namespace cc
