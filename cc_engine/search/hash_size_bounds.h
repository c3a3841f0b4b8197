// The hash size in megabytes as the settings give it: the automatic size
// and the bounds of a size chosen.
#pragma once

#include <cstdint>

namespace cc {

// Asks for the automatic size.
constexpr std::int32_t kAutomaticHashSize = -1;
constexpr std::int32_t kMaxAutomaticHashSize = 200;
// Sizes beyond this are taken as this: the bucket and entry counts stay well
// inside 32 bits.
constexpr std::int32_t kMaxHashSize = 65536;

}  // namespace cc
