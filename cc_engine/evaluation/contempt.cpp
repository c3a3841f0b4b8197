#include "cc_engine/evaluation/contempt.h"

namespace cc {

// Set by the settings at start-up and by the engine settings page.
std::int32_t contemptRed = 0;
std::int32_t contemptBlack = 0;

}  // namespace cc
