/*
 * Pins the generator's first three values for seed 1 and checks that reseeding restarts the
 * sequence.
 */
#include <gtest/gtest.h>

#include "cc_engine/search/engine_random.h"

namespace cc {
namespace {

TEST(EngineRandom, SeedOneGivesTheClassicSequence) {
  seedEngineRandom(1);
  EXPECT_EQ(engineRandom15(), 16838);
  EXPECT_EQ(engineRandom15(), 5758);
  EXPECT_EQ(engineRandom15(), 10113);
  seedEngineRandom(1);
  EXPECT_EQ(engineRandom15(), 16838);
}

}  // namespace
}  // namespace cc
