/*
 * Defines the piece-square table's storage; static storage starts at zero.
 */
#include "cc_engine/evaluation/tables/piece_square_table.h"

namespace cc {

std::int32_t pieceSquareTable[kPieceSlots][kPieceSquareColumns];

}  // namespace cc
