// The positions met while the games of a build are replayed, each with the
// moves the category's side played from it: how many games and what weight.
// A position and its left-right mirror share one slot, so a move met in the
// mirrored position is mirrored into the stored frame.
#pragma once

#include <cstdint>

#include "cc_engine/search/book_format.h"

namespace bb {

struct BookSlot {
  std::uint8_t pieceSquares[32];  // square of piece 1..32, 0 when off the board
  std::uint64_t key;              // bookKey of pieceSquares; 0 = slot not in use
  std::int32_t moveCount;         // 0..kMaxBookMoves
  cc::BookMoveEntry moves[cc::kMaxBookMoves];
  std::int32_t next;  // next slot of the same bucket, 0 = end
  std::uint8_t side;  // to move
};

constexpr std::int32_t kBookSlotCount = 400000;
constexpr std::int32_t kBookBuckets = 20000;
// Slots 1..kBookBuckets only head the buckets; positions start after them.
constexpr std::int32_t kFirstDataSlot = kBookBuckets + 1;

extern BookSlot bookSlots[kBookSlotCount];
extern std::int32_t nextFreeBookSlot;

// Positions created in this build, and of them those with red or black to move.
extern std::int32_t nbTomesmithEntries;
extern std::int32_t nbRedPositions;
extern std::int32_t nbBlackPositions;

// Set by Stop and by closing the dialog; the build notices it before its next
// move or file.
extern std::uint32_t stopRequested;

// The head slot of the bucket of `key`.
constexpr std::int32_t bucketHead(std::uint64_t key) {
  return static_cast<std::int32_t>(key % kBookBuckets) + 1;
}

// Empties the position table and the games table for a new build. Only the
// slots in use are cleared (the rest are still zero), so a small build after a
// large one costs little.
void clearBookTables();

// The slot holding the position with these piece squares and side to move,
// else 0. Squares that are neither 0 nor a playing square find nothing.
std::int32_t findBookSlot(const std::uint8_t squares[32], std::uint32_t side);

// Counts the move stored at the game's current ply for the working position,
// with `weight` added to its weight; `side` is the side to move. Returns at
// once when a stop was requested; pumps the program's messages first.
void addBookMove(std::int32_t weight, std::uint32_t side);

}  // namespace bb
