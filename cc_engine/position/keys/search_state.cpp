/*
 * Defines the shared search globals, zero until something sets them.
 */
#include "cc_engine/position/keys/search_state.h"

namespace cc {

std::int32_t iterationDepth;
std::uint32_t followPv;
std::uint16_t hashAge;
Move ponderMove;

}  // namespace cc
