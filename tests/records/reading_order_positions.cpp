/*
 * Fills the working position in two passes. The first puts piece indices on random squares their
 * type may stand on; the second hands the indices of each kind out again in reading order and only
 * then sets posPiece, so that it agrees with the final board.
 */
#include "tests/records/reading_order_positions.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "cc_engine/position/board.h"

namespace cc::test {

namespace {

bool allowed(int type, bool black, int file, int rank) {
  const int own = black ? 9 - rank : rank;  // rank counted from the side's own back rank
  switch (type) {
    case ptype::King: return file >= 3 && file <= 5 && own <= 2;
    case ptype::Advisor:
      // By rank from the own side, advisors stand on files 3 and 5 of ranks 0 and 2, and on file 4
      // of rank 1.
      return own <= 2 && ((own != 1 && (file == 3 || file == 5)) || (own == 1 && file == 4));
    case ptype::Elephant:
      return (own == 0 || own == 4) ? (file == 2 || file == 6)
                                    : own == 2 && (file == 0 || file == 4 || file == 8);
    // Before the river (ranks 3 and 4) a pawn is still on its starting file, which is even; from
    // rank 5 on it may be on any file.
    case ptype::Pawn: return own >= 5 || ((own == 3 || own == 4) && file % 2 == 0);
    default: return true;
  }
}

}  // namespace

void placeRandomPieces(std::mt19937& rng) {
  std::memset(board, 0, sizeof board);
  std::memset(posPiece, 0, sizeof posPiece);
  std::uniform_int_distribution<int> coin(0, 99);
  // Squares per piece type and side, filled in reading order afterwards.
  std::vector<Square> chosen[kPieceSlots];
  for (int p = 1; p < kPieceSlots; ++p) {
    const int type = pieceType[p];
    // Kings skip the draw, so both sides keep theirs.
    if (type != ptype::King && coin(rng) < 35) continue;  // this piece is off the board
    std::vector<Square> free;
    for (int f = 0; f < 9; ++f)
      for (int r = 0; r < 10; ++r)
        if (board[squareAt(f, r)] == 0 && allowed(type, p > 16, f, r)) free.push_back(squareAt(f, r));
    if (free.empty()) continue;
    const Square s = free[std::uniform_int_distribution<std::size_t>(0, free.size() - 1)(rng)];
    board[s] = static_cast<std::int8_t>(p);
  }
  // Renumber each kind in reading order: rank 9 first, file a first.
  std::vector<int> indicesOfKind[kind::Count];
  for (int p = 1; p < kPieceSlots; ++p) indicesOfKind[pieceKind[p]].push_back(p);
  int next[kind::Count] = {};
  std::int8_t placed[kSquareTableSize] = {};
  for (int r = 9; r >= 0; --r)
    for (int f = 0; f < 9; ++f) {
      const Square s = squareAt(f, r);
      if (!board[s]) continue;
      const int k = pieceKind[board[s]];
      const int p = indicesOfKind[k][next[k]++];
      placed[s] = static_cast<std::int8_t>(p);
      posPiece[p] = s;
    }
  // The new indices go through a second table because the scan still reads the old ones from
  // board.
  std::memcpy(board, placed, sizeof board);
  sideToMove = coin(rng) < 50 ? Red : Black;
}

}  // namespace cc::test
