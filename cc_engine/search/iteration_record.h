// One record of the iteration log the thinking window shows, as a value.
#pragma once

#include <cstdint>

#include "cc_engine/position/types.h"

namespace cc {

// Kinds of iteration record besides a new best line (whose kind is its score).
constexpr std::int32_t kLogFailHigh = 9999997;
constexpr std::int32_t kLogFailLow = 9999998;
constexpr std::int32_t kLogIterationEnd = 9999999;
constexpr int kMaxIterationRecords = 512;
constexpr int kIterationLineLength = 128;

struct IterationRecord {
  std::int32_t kind;
  std::uint32_t nodes;
  std::uint32_t libraryProbes;
  std::uint32_t nodeWraps;
  std::int32_t value;  // depth of a line, score of a fail, depth of an end
  float seconds;
  std::int16_t pvLength;
  Move pv[kIterationLineLength];
};

}  // namespace cc
