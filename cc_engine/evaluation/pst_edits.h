// Edits of pieceSquareTable by piece type, for the set-up's pattern
// adjustments: a change named for "red horses on a2" is made for every horse
// index of the side, whether or not that horse is still on the board.
#pragma once

#include "cc_engine/position/tables/piece_square_table.h"
#include "cc_engine/position/fixed_tables.h"
#include "cc_engine/position/types.h"

namespace cc {

// Adds `delta` to the entries on `sq` of the pieces of `owner` whose side-free
// type (ptype) is `type`.
inline void addToPst(Side owner, int type, Square sq, int delta) {
  for (PieceIndex p = pieceBase(owner) + 1; p <= pieceBase(owner) + 16; ++p)
    if (pieceType[p] == type) pieceSquareTable[p][sq] += delta;
}

// Sets those entries to `value`.
inline void setPst(Side owner, int type, Square sq, int value) {
  for (PieceIndex p = pieceBase(owner) + 1; p <= pieceBase(owner) + 16; ++p)
    if (pieceType[p] == type) pieceSquareTable[p][sq] = value;
}

}  // namespace cc
