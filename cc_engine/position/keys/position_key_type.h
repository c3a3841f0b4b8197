// The key of a position as a value: two independent 64-bit Zobrist halves,
// with no side-to-move term (every consumer keeps the side apart).
#pragma once

#include <cstdint>

#include "cc_engine/position/types.h"

namespace cc {

struct PositionKey {
  std::uint32_t hashLo, hashHi;  // XOR of the zobristHash entries
  std::uint32_t lockLo, lockHi;  // XOR of the zobristLock entries

  constexpr std::uint64_t hash() const { return std::uint64_t{hashHi} << 32 | hashLo; }
  constexpr std::uint64_t lock() const { return std::uint64_t{lockHi} << 32 | lockLo; }
  constexpr void setHash(std::uint64_t h) {
    hashLo = static_cast<std::uint32_t>(h);
    hashHi = static_cast<std::uint32_t>(h >> 32);
  }
  constexpr void setLock(std::uint64_t l) {
    lockLo = static_cast<std::uint32_t>(l);
    lockHi = static_cast<std::uint32_t>(l >> 32);
  }
  // Adds or takes away a piece of `kind` on `square` (XOR does both); it
  // reads the Zobrist tables, so it is defined beside them in position_key.h.
  inline void toggle(int kind, Square square);
  friend constexpr bool operator==(const PositionKey&, const PositionKey&) = default;
};

}  // namespace cc
