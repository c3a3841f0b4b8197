// The key of the working position, kept by the move functions, and the
// toggle of a piece that reads the Zobrist tables.
#pragma once

#include "cc_engine/position/keys/position_key_type.h"
#include "cc_engine/position/keys/zobrist.h"

namespace cc {

inline void PositionKey::toggle(int kind, Square square) {
  setHash(hash() ^ zobristHash[kind][square]);
  setLock(lock() ^ zobristLock[kind][square]);
}

extern PositionKey positionKey;

}  // namespace cc
