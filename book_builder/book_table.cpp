#include "book_builder/book_table.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "book_builder/game_keys.h"
#include "cc_engine/engine_host.h"
#include "cc_engine/game/game_view.h"
#include "cc_engine/position/book_key.h"
#include "cc_engine/position/fixed_tables.h"
#include "cc_engine/position/ply_record.h"

namespace bb {

BookSlot bookSlots[kBookSlotCount];
std::int32_t nextFreeBookSlot = kFirstDataSlot;
std::int32_t nbTomesmithEntries = 0;
std::int32_t nbRedPositions = 0;
std::int32_t nbBlackPositions = 0;
std::uint32_t stopRequested = 0;

namespace {

// A collection of many tournament games would pass 2^31 in the weight sum; the
// count stays at the largest value instead of turning negative.
std::int32_t saturatingAdd(std::int32_t a, std::int32_t b) {
  const std::int64_t sum = std::int64_t{a} + b;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

bool squaresAreSound(const std::uint8_t squares[32]) {
  for (int i = 0; i < 32; ++i)
    if (squares[i] != 0 && !cc::isPlayingSquare(squares[i])) return false;
  return true;
}

void countMove(BookSlot& slot, cc::Move move, std::int32_t weight) {
  for (int i = 0; i < slot.moveCount; ++i) {
    cc::BookMoveEntry& e = slot.moves[i];
    if (e.move != move) continue;
    e.games = saturatingAdd(e.games, 1);
    e.weight = saturatingAdd(e.weight, weight);
    return;
  }
  // The reader takes at most this many moves a position: further ones are dropped.
  if (slot.moveCount >= cc::kMaxBookMoves) return;
  slot.moves[slot.moveCount++] = {move, 1, weight, 0};
}

std::int32_t lastSlotOfChain(std::int32_t head) {
  std::int32_t s = head;
  while (bookSlots[s].next != 0) s = bookSlots[s].next;
  return s;
}

}  // namespace

void clearBookTables() {
  clearGameKeys();
  // Every slot in use hangs in the chain of its bucket: walking the chains
  // clears exactly those, however large the table.
  for (std::int32_t head = 1; head <= kBookBuckets; ++head) {
    std::int32_t s = bookSlots[head].next;
    bookSlots[head].next = 0;
    while (s > 0 && s < kBookSlotCount) {
      BookSlot& slot = bookSlots[s];
      s = slot.next;
      slot.key = 0;
      slot.moveCount = 0;
      std::memset(slot.moves, 0, sizeof slot.moves);
      slot.next = 0;
    }
  }
  nbTomesmithEntries = nbRedPositions = nbBlackPositions = 0;
  nextFreeBookSlot = kFirstDataSlot;
}

std::int32_t findBookSlot(const std::uint8_t squares[32], std::uint32_t side) {
  if (!squaresAreSound(squares)) return 0;
  const std::uint64_t key = cc::bookKey(squares);
  for (std::int32_t s = bookSlots[bucketHead(key)].next; s != 0; s = bookSlots[s].next) {
    const BookSlot& slot = bookSlots[s];
    if (slot.key == key && slot.side == side) return s;
  }
  return 0;
}

void addBookMove(std::int32_t weight, std::uint32_t side) {
  if (stopRequested) return;
  // A Stop or Close that the pump runs ends the build before the next move;
  // this one is counted.
  cc::pumpMessages();
  if (cc::gameView().ply < 0 || cc::gameView().ply >= cc::kPlyRecordCapacity) return;
  cc::Move move = cc::gameView().record[cc::gameView().ply].move;
  // Moves come from game files: a square off the board must not reach the
  // mirror tables nor the book.
  if (!cc::isPlayingMove(move)) return;

  std::uint8_t squares[32];
  const auto& pieceSquares = cc::gameView().position.pieceSquares;
  for (cc::PieceIndex p = 1; p < cc::kPieceSlots; ++p)
    squares[p - 1] = static_cast<std::uint8_t>(cc::isPlayingSquare(pieceSquares[p]) ? pieceSquares[p] : 0);

  std::int32_t found = findBookSlot(squares, side);
  if (found == 0) {
    std::uint8_t mirrored[32];
    cc::mirrorPieceSquares(mirrored);
    found = findBookSlot(mirrored, side);
    if (found != 0) move = cc::mirrorMove(move);
  }
  if (found != 0) {
    countMove(bookSlots[found], move, weight);
    return;
  }

  if (nextFreeBookSlot >= kBookSlotCount) return;  // table full: new positions are dropped
  const std::uint64_t key = cc::bookKey(squares);
  const std::int32_t tail = lastSlotOfChain(bucketHead(key));
  const std::int32_t s = nextFreeBookSlot++;
  BookSlot& slot = bookSlots[s];
  std::memcpy(slot.pieceSquares, squares, sizeof slot.pieceSquares);
  slot.moves[0] = {move, 1, weight, 0};
  slot.moveCount = 1;
  slot.side = static_cast<std::uint8_t>(side);
  slot.key = key;
  slot.next = 0;
  bookSlots[tail].next = s;
  ++nbTomesmithEntries;
  if (side == cc::Red)
    ++nbRedPositions;
  else
    ++nbBlackPositions;
}

}  // namespace bb
