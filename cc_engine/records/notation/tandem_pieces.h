// Pieces of one kind and side that share a file. Players name them by their
// place on the file (front, middle, rear) instead of by the file, and the
// move texts and their parser must agree on that order.
#pragma once

#include <array>

#include "cc_engine/position/types.h"

namespace cc {

struct FileColumn {
  int count = 0;
  Square squares[5] = {};  // front first: nearest the opponent's back rank
};

// The columns of `kind`'s pieces on files a..i (index 0..8), read from
// posPiece. Piece `moved` is taken to stand on `movedFrom` instead: the move
// texts are written once the move is made, but name the pieces as they stood
// before it.
std::array<FileColumn, 9> piecesByFile(PieceKind kind, PieceIndex moved = 0,
                                       Square movedFrom = 0);

// Files holding more than one piece of the column set.
int tandemFileCount(const std::array<FileColumn, 9>& columns);

}  // namespace cc
