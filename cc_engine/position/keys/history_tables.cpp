#include "cc_engine/position/keys/history_tables.h"

#include <algorithm>
#include <cstring>

namespace cc {

std::uint32_t historyGood[kind::Count][kPairTableSize];
std::uint32_t historyTried[kind::Count][kPairTableSize] = {};

namespace {

// The divisor must never be 0, even before the first search clears the
// tables; static initialisation sets every entry to 1.
const bool triedStartsAtOne = [] {
  std::fill(&historyTried[0][0], &historyTried[0][0] + kind::Count * kPairTableSize, 1u);
  return true;
}();

}  // namespace

void clearHistoryTables() {
  std::memset(historyGood, 0, sizeof historyGood);
  std::fill(&historyTried[0][0], &historyTried[0][0] + kind::Count * kPairTableSize, 1u);
}

}  // namespace cc
