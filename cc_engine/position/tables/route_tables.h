// Which square blocks a horse or elephant step, and the two-step horse routes
// between two squares (how a horse could check a king in one move). Built once
// per process; every later question is one read plus a look at the board.
#pragma once

#include <array>
#include <cstdint>

#include "cc_engine/position/types.h"

namespace cc {

// Square-pair tables, [from*172 + to]; 0 where nothing applies.
extern std::uint8_t horseLeg[kPairTableSize];     // leg of the horse step from -> to
extern std::uint8_t elephantEye[kPairTableSize];  // eye of the elephant step from -> to
// The first move S -> M of a two-step horse route S -> M -> T, as a Move.
extern Move horseRoute1[kPairTableSize];
extern Move horseRoute2[kPairTableSize];  // the second route, when there are two
extern std::uint8_t horseRoute1Leg1[kPairTableSize];  // leg of S -> M
extern std::uint8_t horseRoute1Leg2[kPairTableSize];  // leg of M -> T
extern std::uint8_t horseRoute2Leg1[kPairTableSize];
extern std::uint8_t horseRoute2Leg2[kPairTableSize];

// The eight horse steps: (file, rank) = (+1,+2), (-1,+2), (-2,+1), (-2,-1),
// (-1,-2), (+1,-2), (+2,-1), (+2,+1).
inline constexpr std::array<int, 8> horseSteps = {-18, 14, 31, 33, 18, -14, -31, -33};
// For a step X -> Y with X = Y + horseSteps[k], the leg is Y + horseRouteLegSteps[k].
inline constexpr std::array<int, 8> horseRouteLegSteps = {-17, 15, 15, 17, 17, -15, -15, -17};
// The leg of horseSteps[2j] and [2j+1] from their start square.
inline constexpr std::array<int, 4> horseLegSteps = {-1, 16, 1, -16};
// The four elephant steps, then their four eyes in the same order.
inline constexpr std::array<int, 8> elephantSteps = {30, 34, -34, -30, 15, 17, -17, -15};

// Builds all the tables above; calls after the first return at once.
void initHorseRouteTables();

}  // namespace cc
