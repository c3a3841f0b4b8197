// A second, deliberately plain statement of the rules of xiangqi, used as an
// oracle by property tests. It works on a copy of the working board with
// files and ranks and shares no code with the engine's generators, detectors
// or line tables.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "cc_engine/position/types.h"

namespace cc::test::ref {

// Piece index on every square, as in the engine's `board`.
struct Board {
  std::array<std::int8_t, kSquareTableSize> at{};

  PieceIndex operator[](Square sq) const { return at[sq]; }
  Square squareOf(PieceIndex p) const;  // 0 when off the board
};

// The working position's board.
Board snapshot();

Side sideOf(PieceIndex p);
int typeOf(PieceIndex p);  // ptype::...

// Pieces strictly between two squares of one file or rank; -1 when they share
// neither line or are equal.
int piecesBetween(const Board& b, Square x, Square y);

// Whether the piece standing on `from` could capture on `to` by its own rule
// (whatever stands on `to`); kings by their palace step only.
bool attacks(const Board& b, Square from, Square to);

// The pieces of `side` that could capture on `to`, in no particular order.
std::vector<PieceIndex> attackersOf(const Board& b, Side side, Square to);

bool kingsFace(const Board& b);

// The king of `side` is attacked, or the two kings face each other.
bool kingInCheck(const Board& b, Side side);

// Every move of `side` by the movement rules; targets empty or enemy. Own king
// safety is not looked at.
std::vector<Move> pseudoLegalMoves(const Board& b, Side side);

// The same restricted to empty targets, or to enemy targets.
std::vector<Move> quietMoves(const Board& b, Side side);
std::vector<Move> captures(const Board& b, Side side);

// The board after a move (captures included).
Board after(const Board& b, Move m);

// Pseudo-legal moves after which the mover's king is neither attacked nor
// facing the other king.
std::vector<Move> legalMoves(const Board& b, Side side);

}  // namespace cc::test::ref
