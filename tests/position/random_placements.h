// Random piece placements and their colour and file mirrors, for the
// property tests of the rules and detectors.
#pragma once

#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "cc_engine/position/advisor_elephant_squares.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/fixed_tables.h"

namespace cc::test {

using Placement = std::vector<std::pair<PieceIndex, Square>>;

// Both kings in their palaces, advisors and elephants on their own squares,
// every other piece anywhere; each piece but the kings present by chance.
inline Placement randomPlacement(std::mt19937& rng) {
  bool taken[kSquareTableSize] = {};
  Placement out;
  const double density = std::uniform_real_distribution<double>(0.2, 0.9)(rng);
  auto pick = [&](PieceIndex p, auto allowed) {
    std::vector<Square> free;
    for (Square s = kFirstPlayingSquare; s <= kLastPlayingSquare; ++s)
      if (onBoard[s] && !taken[s] && allowed(s)) free.push_back(s);
    if (free.empty()) return;
    const Square s = free[std::uniform_int_distribution<std::size_t>(0, free.size() - 1)(rng)];
    taken[s] = true;
    out.emplace_back(p, s);
  };
  pick(piece::RedKing, [](Square s) { return redPalace[s] != 0; });
  pick(piece::BlackKing, [](Square s) { return blackPalace[s] != 0; });
  std::bernoulli_distribution present(density);
  for (PieceIndex p = 2; p <= 32; ++p) {
    if (p == piece::BlackKing || !present(rng)) continue;
    const bool black = p > 16;
    switch (pieceType[p]) {
      case ptype::Advisor:
        pick(p, [black](Square s) { return (black ? blackAdvisorSquares : redAdvisorSquares)[s] != 0; });
        break;
      case ptype::Elephant:
        pick(p, [black](Square s) { return (black ? blackElephantSquares : redElephantSquares)[s] != 0; });
        break;
      default:
        pick(p, [](Square) { return true; });
    }
  }
  return out;
}

// Rank r becomes 9 - r, the file is kept.
inline Square colourMirror(Square s) { return squareAt(fileOf(s), 9 - rankOf(s)); }
// The same piece of the other side; 0 stays 0.
inline PieceIndex colourTwin(PieceIndex p) { return p <= 0 ? p : p <= 16 ? p + 16 : p - 16; }

// Every piece changes side and moves to the mirrored rank of its file.
inline Placement colourMirrored(const Placement& pieces) {
  Placement out;
  for (auto [p, s] : pieces) out.emplace_back(colourTwin(p), colourMirror(s));
  return out;
}

// Every piece moves to the mirrored file of its rank.
inline Placement fileMirrored(const Placement& pieces) {
  Placement out;
  for (auto [p, s] : pieces) out.emplace_back(p, mirrorSquare[s]);
  return out;
}

// Puts the pieces on an empty board and recounts; unlike the set-up helpers
// of tests/support it leaves the game record and the tables alone, so the
// board tables must have been built before (by any of those helpers).
inline void placePieces(const Placement& pieces, Side toMove) {
  std::memset(board, 0, sizeof board);
  std::memset(posPiece, 0, sizeof posPiece);
  for (auto [p, s] : pieces) {
    board[s] = static_cast<std::int8_t>(p);
    posPiece[p] = s;
  }
  recountPieces();
  sideToMove = toMove;
}

}  // namespace cc::test
