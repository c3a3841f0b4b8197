// Random positions for property tests: kings in their palaces and the other
// pieces, any subset of them, on squares their kind may stand on.
#pragma once

#include <cstdint>
#include <random>

namespace cc::test {

// Sets the working position (board, posPiece, sideToMove; nothing else) to a
// random placement. Piece indices of a kind are given in reading order
// (a9 .. i9 .. i0), the order in which a FEN text names them.
void placeRandomPieces(std::mt19937& rng);

}  // namespace cc::test
