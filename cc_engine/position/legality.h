// Tests that judge a move without making it for good, the check of a move
// that comes from outside, and the consistency check of the position arrays.
#pragma once

#include <cstdint>

#include "cc_engine/position/types.h"

namespace cc {

// 1 when the move leaves the own king safe: not attacked, and the kings not
// facing. The king judged is the moving piece's (isMoveSafe), that of `side`
// (0 red, any other value black), or the side to move's, which
// isLegalMoveOfSideToMove also requires to own the piece and not the target.
// None tests the movement rule. A move that takes a king, or whose squares
// are no playing squares, is never safe.
int isMoveSafe(Square from, Square to);
int isMoveSafeForSide(Square from, Square to, std::uint32_t side);
int isLegalMoveOfSideToMove(Square from, Square to);

// For moves from the search's tables: the movement rule on the working
// position for the side to move; the own king is left to makeMove.
int isMovePseudoLegal(Move move);

// For the user's moves and those of game files: the movement rule for `side`
// on the given 208-square board, and at most kMaxUserGamePly moves played.
// Facing kings and the own king are left to makeMove.
int validateUserMove(Move move, std::uint32_t side, const std::int8_t* board);

// 1 when the side to move has at least one legal move.
int hasLegalMove();

// 1 when the position arrays agree; else logs what is wrong and gives 0.
int checkBoard();

}  // namespace cc
