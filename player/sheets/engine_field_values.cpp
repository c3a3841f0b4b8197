/*
 * Converts between the numbers the options sheet shows or reads and those the engine stores. Typed
 * sizes are in megabytes, while the physical memory is passed in bytes.
 */
#include "player/sheets/engine_field_values.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "cc_engine/search/hash_size_bounds.h"
#include "player/frame/frame_settings.h"

namespace zm {

// A horse stored as 300 shows as 250; an adviser stored as 100 shows as 115, its offset being
// negative.
std::int32_t shownPieceValue(std::int32_t stored, cc::PieceValueSlot slot) {
  return stored - kPieceValueOffsets[static_cast<std::size_t>(slot)];
}

// The sum is made in 64 bits so that a huge typed number cannot overflow before the clamp. A
// chariot typed as -300 comes to -50 and is stored as 0.
std::int32_t storedPieceValue(std::int32_t shown, cc::PieceValueSlot slot) {
  const std::int64_t stored = std::int64_t{shown} + kPieceValueOffsets[static_cast<std::size_t>(slot)];
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(stored, 0, kPieceValueLimit));
}

std::int32_t typedContempt(std::int32_t typed) { return std::clamp(typed, -kContemptLimit, kContemptLimit); }

SizeCheck checkHashSize(std::int32_t typed, std::uint64_t physicalBytes) {
  if (typed <= 0) return {SizeVerdict::Refused};
  // The shift turns bytes into whole megabytes: with 1024 MB, 1024 passes and 1025 is too big.
  if (static_cast<std::uint64_t>(typed) > physicalBytes >> 20) return {SizeVerdict::TooBig};
  return {SizeVerdict::Accepted, std::min(typed, memoryLimitMegabytes(physicalBytes, cc::kMaxHashSize))};
}

SizeCheck checkLearningSize(std::int32_t typed, std::uint64_t physicalBytes) {
  if (typed <= 0) return {SizeVerdict::Refused};
  return {SizeVerdict::Accepted,
          std::min(typed, memoryLimitMegabytes(physicalBytes, cc::kMaxLearningTableSize))};
}

std::int32_t defaultHashSize(std::uint64_t physicalBytes) {
  return memoryLimitMegabytes(physicalBytes, cc::kMaxHashSize);
}

// A record counts once either hash half is nonzero: 3 of 8 give 37.5.
double learningTableShare(const cc::LearningRecord* table, std::uint64_t size) {
  if (table == nullptr || size == 0) return 0.0;
  std::uint64_t used = 0;
  for (std::uint64_t i = 0; i < size; ++i) used += (table[i].hashLo != 0 || table[i].hashHi != 0) ? 1 : 0;
  return static_cast<double>(used) * 100.0 / static_cast<double>(size);
}

std::string shareText(double percent) {
  char text[32];
  std::snprintf(text, sizeof text, "%0.2f", percent);
  return text;
}

bool validLibraryDepth(std::int32_t depth) { return depth >= 1 && depth <= kHighestLibraryDepth; }

}  // namespace zm
