// The games already used in this build, remembered by the key of their final
// position: a game reached again (the same file in two folders, or other moves
// to the same end) adds nothing the second time.
#pragma once

#include <cstdint>

namespace bb {

struct GameKeyRecord {
  std::uint32_t key0, key1, key2, key3;  // the four words of the position key
  std::int32_t next;                     // next record of the same bucket, 0 = end
};

constexpr std::int32_t kGameKeyCount = 15000;
constexpr std::int32_t kGameKeyBuckets = 3750;
// Overflow records are taken from here; record kGameKeyBuckets stays unused.
constexpr std::int32_t kFirstOverflowGameKey = kGameKeyBuckets + 1;
// A record is stored only below this index.
constexpr std::int32_t kGameKeyLimit = kGameKeyCount - 1;

extern GameKeyRecord gameKeys[kGameKeyCount];
extern std::int32_t nextFreeGameKey;
// Games recorded as new in this build.
extern std::int32_t nbNewGames;

constexpr std::int32_t gameKeyBucket(std::uint32_t key2, std::uint32_t key3) {
  return static_cast<std::int32_t>((std::uint64_t{key3} << 32 | key2) % kGameKeyBuckets);
}

// All records empty, the overflow starting again.
void clearGameKeys();

// 1 when this final position was met before in this build; else 0, and the
// game is remembered when a record is free (a game that finds none is used
// all the same, but a later copy of it is not recognised).
int isGameAlreadyLoaded(std::uint32_t key0, std::uint32_t key1, std::uint32_t key2,
                        std::uint32_t key3);

}  // namespace bb
