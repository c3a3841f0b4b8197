// The Zobrist tables of the process's first fill, for the life of a scope:
// the book builder draws new tables at every build, and the next test of its
// program must find the keys that every other test sees.
#pragma once

#include <cstring>

#include "cc_engine/position/keys/zobrist.h"
#include "tests/support/positions.h"

namespace cc::test {

class ZobristTablesGuard {
 public:
  ZobristTablesGuard() {
    ensureZobristTables();
    std::memcpy(hash_, zobristHash, sizeof hash_);
    std::memcpy(lock_, zobristLock, sizeof lock_);
  }
  ~ZobristTablesGuard() {
    std::memcpy(zobristHash, hash_, sizeof hash_);
    std::memcpy(zobristLock, lock_, sizeof lock_);
  }
  ZobristTablesGuard(const ZobristTablesGuard&) = delete;
  ZobristTablesGuard& operator=(const ZobristTablesGuard&) = delete;

 private:
  std::uint64_t hash_[kind::Count][kSquareTableSize];
  std::uint64_t lock_[kind::Count][kSquareTableSize];
};

}  // namespace cc::test
