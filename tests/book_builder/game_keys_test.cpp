#include <gtest/gtest.h>

#include "book_builder/game_keys.h"

namespace bb {
namespace {

class GameKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    clearGameKeys();
    nbNewGames = 0;
  }
  void TearDown() override { clearGameKeys(); }
};

// Keys whose (key3, key2) fall in bucket `bucket`, told apart by key0.
int seen(std::uint32_t id, std::uint32_t bucket = 7) {
  return isGameAlreadyLoaded(id, 0x1234, bucket, 0);
}

TEST_F(GameKeys, GamesOfOneBucketAreToldApartByAllFourWords) {
  EXPECT_EQ(seen(1), 0);
  EXPECT_EQ(seen(2), 0);
  EXPECT_EQ(seen(3), 0);
  EXPECT_EQ(seen(1), 1);  // the head
  EXPECT_EQ(seen(3), 1);  // the end of the chain
  EXPECT_EQ(isGameAlreadyLoaded(2, 0x1234, 7, 1), 0);  // another bucket: 2^32 + 7
  EXPECT_EQ(isGameAlreadyLoaded(2, 0x1235, 7, 0), 0);  // same bucket, one word differs
  EXPECT_EQ(nbNewGames, 5);
  EXPECT_EQ(nextFreeGameKey, kFirstOverflowGameKey + 3);
  EXPECT_EQ(gameKeyBucket(7, 1), static_cast<std::int32_t>(((1ull << 32) + 7) % 3750));
}

// A game met again is found wherever it sits in its bucket's chain, the
// records between the head and the end included, and is not counted again.
TEST_F(GameKeys, AGameInTheMiddleOfTheChainIsFoundAndCountedOnce) {
  for (std::uint32_t id = 1; id <= 5; ++id) EXPECT_EQ(seen(id), 0) << id;
  const std::int32_t next = nextFreeGameKey;
  for (std::uint32_t id = 1; id <= 5; ++id) EXPECT_EQ(seen(id), 1) << id;
  EXPECT_EQ(nbNewGames, 5);
  EXPECT_EQ(nextFreeGameKey, next);
}

TEST_F(GameKeys, WithNoRecordLeftNewGamesAreUsedButNotRemembered) {
  nextFreeGameKey = kGameKeyLimit - 1;
  EXPECT_EQ(seen(1), 0);  // head
  EXPECT_EQ(seen(2), 0);  // the last record
  EXPECT_EQ(seen(3), 0);  // no room
  EXPECT_EQ(seen(3), 0);  // so not recognised later
  EXPECT_EQ(seen(2), 1);
  EXPECT_EQ(nbNewGames, 2);
  EXPECT_EQ(seen(4, 8), 0);  // a free head still takes a game
  EXPECT_EQ(seen(4, 8), 1);

  clearGameKeys();
  EXPECT_EQ(nextFreeGameKey, kFirstOverflowGameKey);
  EXPECT_EQ(seen(2), 0);
}

}  // namespace
}  // namespace bb
