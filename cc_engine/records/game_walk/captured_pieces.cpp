#include "cc_engine/position/board.h"
#include "cc_engine/records/game_walk/game_walk.h"

namespace cc {

void findCapturedPieces(std::int32_t (&out)[14]) {
  for (std::int32_t& slot : out) slot = 0;
  // Increasing index order: a later missing piece of a kind overwrites an
  // earlier one. Kings never leave the board and have no slot.
  for (PieceIndex p = 1; p < kPieceSlots; ++p)
    if (pieceType[p] != ptype::King && posPiece[p] == 0) out[pieceKind[p]] = p;
}

}  // namespace cc
