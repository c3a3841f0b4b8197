// Draw scores of the two sides, in centipawns. The settings ("Options",
// contemptRed and contemptBlack) write them; the evaluation only reads them.
#pragma once

#include <cstdint>

namespace cc {

extern std::int32_t contemptRed;
extern std::int32_t contemptBlack;

}  // namespace cc
