/*
 * Sorts the pieces of one kind into a column per file, front piece first, in one pass over the
 * piece indexes, and counts the files where such pieces are doubled.
 */
#include "cc_engine/records/notation/tandem_pieces.h"

#include "cc_engine/position/board.h"
#include "cc_engine/position/fixed_tables.h"

namespace cc {

std::array<FileColumn, 9> piecesByFile(PieceKind kind, PieceIndex moved, Square movedFrom) {
  std::array<FileColumn, 9> columns{};
  const bool black = kind > kind::RedKing;
  for (PieceIndex p = 1; p < kPieceSlots; ++p) {
    if (pieceKind[p] != kind) continue;
    const Square s = p == moved ? movedFrom : posPiece[p];
    if (s == 0 || !isPlayingSquare(s)) continue;
    FileColumn& column = columns[fileOf(s)];
    // A column has room for five squares; a further piece is dropped, not written past the end.
    if (column.count == 5) continue;
    // Insertion by rank, front first: higher ranks for red, lower for black.
    int i = column.count++;
    // Red pieces met on ranks 5 and then 7 end up as 7, 5.
    while (i > 0 && (black ? rankOf(column.squares[i - 1]) > rankOf(s)
                           : rankOf(column.squares[i - 1]) < rankOf(s))) {
      column.squares[i] = column.squares[i - 1];
      --i;
    }
    column.squares[i] = s;
  }
  return columns;
}

int tandemFileCount(const std::array<FileColumn, 9>& columns) {
  int n = 0;
  for (const FileColumn& c : columns) n += c.count > 1;
  return n;
}

}  // namespace cc
