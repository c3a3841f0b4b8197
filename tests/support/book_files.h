// Opening book files written by tests: records of piece squares, side and
// move entries in the book file's own layout.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "cc_engine/position/board.h"
#include "cc_engine/position/book_key.h"
#include "cc_engine/little_endian.h"
#include "cc_engine/search/opening_book.h"
#include "tests/support/positions.h"

namespace cc::test {

using BookSquares = std::array<std::uint8_t, 32>;

struct BookRecord {
  std::uint8_t side;
  BookSquares squares;
  std::vector<BookMoveEntry> moves;
  std::int32_t count = -1;  // -1: the number of moves
};

// The piece squares of the working position, and of its left-right mirror.
inline BookSquares currentSquares() {
  BookSquares s{};
  for (int p = 1; p < kPieceSlots; ++p) s[p - 1] = static_cast<std::uint8_t>(posPiece[p]);
  return s;
}
inline BookSquares mirroredSquares() {
  BookSquares s{};
  mirrorPieceSquares(s.data());
  return s;
}

inline BookMoveEntry bookEntry(const char* move, int games, int weight = 10) {
  return {mv(move), games, weight, 0};
}

inline std::vector<std::uint8_t> bookBytes(const std::vector<BookRecord>& records) {
  std::vector<std::uint8_t> out(kBookMagic, kBookMagic + sizeof kBookMagic);
  for (const BookRecord& r : records) {
    putU8(out, r.side);
    for (std::uint8_t s : r.squares) putU8(out, s);
    putU32(out, static_cast<std::uint32_t>(r.count >= 0 ? r.count : static_cast<int>(r.moves.size())));
    for (const BookMoveEntry& e : r.moves) {
      putU32(out, e.move);
      putU32(out, static_cast<std::uint32_t>(e.games));
      putU32(out, static_cast<std::uint32_t>(e.weight));
      putU32(out, e.reserved);
    }
  }
  return out;
}

}  // namespace cc::test
