/*
 * Fills the two Zobrist tables from a fixed-seed generator. initZobrist takes four 32-bit draws
 * per kind and playing square, two for each 64-bit entry. The generator's state persists between
 * calls, so any draw taken before or between changes all later keys.
 */
#include "cc_engine/position/keys/zobrist.h"

#include <cstring>

namespace cc {

std::uint64_t zobristHash[kind::Count][kSquareTableSize];
std::uint64_t zobristLock[kind::Count][kSquareTableSize];

namespace {

constexpr int kLagTableSize = 55;

// Every stored key depends on these words: never change them.
constexpr std::uint32_t kSeed[kLagTableSize] = {
    0x5414D5F4, 0xB3935330, 0xD0773E27, 0xAC62A182, 0x5DB20C92, 0xC1E618AC, 0xD003926A,
    0x171FA3B3, 0x9AD12101, 0x762172C1, 0xBC5D9DC3, 0x07B72A70, 0x6E5AC890, 0xF7BE54D1,
    0x0D6332FA, 0x56BA8FBE, 0xEBA585EC, 0x571421C5, 0x96B3C079, 0x12EB9B92, 0xC07C0978,
    0x0700C5BD, 0x31A43513, 0x74EBA4AA, 0x4EC55DB5, 0x2C91C2E9, 0x208771F6, 0x304EE204,
    0x1E004673, 0xF3AC22F9, 0xA8561FEB, 0xDED13435, 0xD03E7513, 0xDAE66BC2, 0x01C20BE1,
    0x46638997, 0xFB26CE62, 0x01F87FC3, 0xC0016099, 0x44429270, 0xB04F4481, 0xF31B8AD7,
    0x86DD7A46, 0x03E72091, 0x96A22589, 0x74DCB7D4, 0x12D0FC03, 0x474A16E8, 0x2FF5717C,
    0x54BDED92, 0x783A9487, 0xE767978C, 0x3052D5CD, 0x16ECA191, 0x8EAF6D15};

struct LaggedFibonacci {
  std::uint32_t state[kLagTableSize];
  int j, k;
  bool unseeded = true;
};
LaggedFibonacci generator;

}  // namespace

std::uint32_t nextRandom() {
  LaggedFibonacci& g = generator;
  if (g.unseeded) {
    std::memcpy(g.state, kSeed, sizeof g.state);
    g.j = 23;
    g.k = 54;
    g.unseeded = false;
  }
  // The sum wraps modulo 2^32 and replaces the older term. The first call adds slot 23 to slot 54;
  // both indices then step down and wrap from 0 to 54, so call 25 reads the slot that call 1
  // wrote.
  g.state[g.k] += g.state[g.j];
  const std::uint32_t result = g.state[g.k];
  g.j = g.j == 0 ? kLagTableSize - 1 : g.j - 1;
  g.k = g.k == 0 ? kLagTableSize - 1 : g.k - 1;
  return result;
}

void initZobrist() {
  // Entries the loop does not reach stay 0, so toggling one leaves a key unchanged.
  std::memset(zobristHash, 0, sizeof zobristHash);
  std::memset(zobristLock, 0, sizeof zobristLock);
  // The draw order (kind, then file a..i, then rank 0..9) fixes every key.
  for (int k = kind::RedPawn; k <= kind::BlackKing; ++k)
    for (int file = 0; file < 9; ++file)
      for (int rank = 0; rank < 10; ++rank) {
        const Square s = squareAt(file, rank);
        // Separate declarators are evaluated left to right. Calls joined in one expression would
        // have no fixed order, and the keys could differ between compilers.
        const std::uint64_t r1 = nextRandom(), r2 = nextRandom();
        const std::uint64_t r3 = nextRandom(), r4 = nextRandom();
        zobristHash[k][s] = r1 << 32 | r2;
        zobristLock[k][s] = r3 << 32 | r4;
      }
}

}  // namespace cc
