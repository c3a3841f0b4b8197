// The opening book file's form (its magic, a position's record and its move
// entries), the two book slots with their default names, and the modes by
// which a book's move is chosen.
#pragma once

#include <cstddef>
#include <cstdint>

#include "cc_engine/position/types.h"

namespace cc {

inline constexpr char kBookMagic[8] = {'Z', 'V', 'B', 'O', 'O', 'K', '0', '1'};
constexpr int kBookSlots = 2;
constexpr int kMaxBookMoves = 20;
constexpr std::size_t kMaxBookPositions = 150000;
// Side, 32 piece squares and the move count; then 16 bytes a move.
constexpr std::size_t kBookRecordHeadBytes = 37;
constexpr std::size_t kBookMoveEntryBytes = 16;
// Used when a slot's name is empty, and the names a new installation starts with.
inline constexpr const char* kDefaultBookNames[kBookSlots] = {"USERZVBOOK", "ZVBOOK"};

enum BookMode : int { BookUnused = 0, BookNormal = 1, BookTournament = 2, BookBlitz = 3 };

struct BookMoveEntry {
  Move move;
  std::int32_t games;   // games of the collection that played it here
  std::int32_t weight;  // their category weights summed
  std::uint32_t reserved;
};

struct BookFileRecord {
  std::uint8_t side;
  std::uint8_t pieceSquares[32];  // piece index 1..32, 0 = not on the board
  std::int32_t moveCount;         // 1..kMaxBookMoves
  BookMoveEntry moves[kMaxBookMoves];
};

}  // namespace cc
