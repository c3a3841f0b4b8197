/*
 * Defines the shared piece-square values, zero until the evaluation set-up fills them.
 */
#include "cc_engine/position/tables/piece_square_table.h"

namespace cc {

std::int32_t pieceSquareTable[kPieceSlots][kPieceSquareColumns];

}  // namespace cc
