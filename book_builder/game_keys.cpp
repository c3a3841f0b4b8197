/*
 * A fixed-size hash table whose first kGameKeyBuckets records are the bucket heads; colliding keys
 * take overflow records in order and are linked by index. The lookup also inserts, so
 * clearGameKeys must run between builds, or games of the last one count as met.
 */
#include "book_builder/game_keys.h"

#include <algorithm>
#include <iterator>

namespace bb {

GameKeyRecord gameKeys[kGameKeyCount];
std::int32_t nextFreeGameKey = kFirstOverflowGameKey;
std::int32_t nbNewGames = 0;

namespace {

bool holds(const GameKeyRecord& r, std::uint32_t k0, std::uint32_t k1, std::uint32_t k2,
           std::uint32_t k3) {
  return r.key0 == k0 && r.key1 == k1 && r.key2 == k2 && r.key3 == k3;
}

}  // namespace

void clearGameKeys() {
  std::fill(std::begin(gameKeys), std::end(gameKeys), GameKeyRecord{});
  nextFreeGameKey = kFirstOverflowGameKey;
}

int isGameAlreadyLoaded(std::uint32_t key0, std::uint32_t key1, std::uint32_t key2,
                        std::uint32_t key3) {
  GameKeyRecord& head = gameKeys[gameKeyBucket(key2, key3)];
  if (holds(head, key0, key1, key2, key3)) return 1;
  std::int32_t last = -1;
  // Index 0 can end a chain because it is a bucket head, never an overflow record.
  for (std::int32_t r = head.next; r != 0; r = gameKeys[r].next) {
    if (holds(gameKeys[r], key0, key1, key2, key3)) return 1;
    last = r;
  }

  // An empty head has its hash half zero.
  if (head.key0 == 0 && head.key1 == 0) {
    head = {key0, key1, key2, key3, 0};
    ++nbNewGames;
    return 0;
  }
  if (nextFreeGameKey < kGameKeyLimit) {
    const std::int32_t r = nextFreeGameKey++;
    // Linked behind the head when last is still -1.
    gameKeys[r] = {key0, key1, key2, key3, 0};
    (last < 0 ? head : gameKeys[last]).next = r;
    ++nbNewGames;
  }
  return 0;
}

}  // namespace bb
