#include <algorithm>
#include <cstring>

#include "cc_engine/position/board.h"
#include "cc_engine/position/occupancy.h"

namespace cc {

std::uint16_t rankOccupancy[10];
std::uint16_t fileOccupancy[9];
std::uint16_t rankBitOfSquare[kSquareTableSize];
std::uint16_t fileBitOfSquare[kSquareTableSize];
std::uint16_t rankBeyondMask[kSquareTableSize];
std::uint16_t fileBeyondMask[kSquareTableSize];
std::uint16_t rankBetweenMask[kPairTableSize];
std::uint16_t fileBetweenMask[kPairTableSize];
std::uint8_t bitCount[512];
std::uint16_t cannonAttackMask[kLineTableSize];
std::uint16_t cannonReachPlus[kLineTableSize];
std::uint16_t cannonReachMinus[kLineTableSize];
std::uint16_t fileMobility[kLineTableSize];
std::uint16_t rankMobility[kLineTableSize];
CaptureTargets fileCaptureTable[kCaptureTableSize];
CaptureTargets rankCaptureTable[kCaptureTableSize];

namespace {

constexpr int kPositions = 10;  // the longest line: a file

bool occupied(int w, int p) { return (w >> p) & 1; }

// Distance from p to the n-th occupied position (n = 1 or 2) in direction dir
// (+1 or -1) within a line of `length` positions; 0 when there is none.
int distanceToOccupied(int w, int p, int dir, int n, int length) {
  for (int q = p + dir, found = 0; q >= 0 && q < length; q += dir)
    if (occupied(w, q) && ++found == n) return (q - p) * dir;
  return 0;
}

// Empty positions from p in direction dir before the first occupied one.
int emptyRun(int w, int p, int dir, int length) {
  int run = 0;
  for (int q = p + dir; q >= 0 && q < length && !occupied(w, q); q += dir) ++run;
  return run;
}

std::uint16_t cannonTargets(int w, int p, int dir) {
  std::uint16_t mask = 0;
  int q = p + dir;
  while (q >= 0 && q < kPositions && !occupied(w, q)) q += dir;  // to the screen
  for (q += dir; q >= 0 && q < kPositions; q += dir) {
    mask |= static_cast<std::uint16_t>(1u << q);
    if (occupied(w, q)) break;
  }
  return mask;
}

void forEachPlayingSquare(auto&& f) {
  for (Square sq = kFirstPlayingSquare; sq <= kLastPlayingSquare; ++sq)
    if (onBoard[sq]) f(sq);
}

// The two nearest occupied squares around sq along one line: `step` is the
// square offset of one position, `length` the line's positions, and the
// direction whose target comes first is `firstDir`.
CaptureTargets captureTargets(Square sq, int w, int p, int step, int length, int firstDir) {
  CaptureTargets t{};
  std::uint8_t* slot[2] = {&t.first, &t.second};
  for (int dir : {firstDir, -firstDir}) {
    const int d = distanceToOccupied(w, p, dir, 1, length);
    if (d != 0) *slot[t.count++] = static_cast<std::uint8_t>(sq + dir * d * step);
  }
  return t;
}

}  // namespace

void rebuildOccupancy() {
  std::memset(rankOccupancy, 0, sizeof rankOccupancy);
  std::memset(fileOccupancy, 0, sizeof fileOccupancy);
  for (int p = 1; p < kPieceSlots; ++p) {
    const Square sq = posPiece[p];
    if (sq == 0) continue;
    rankOccupancy[rowOf(sq)] |= rankBitOfSquare[sq];
    fileOccupancy[columnOf(sq)] |= fileBitOfSquare[sq];
  }
}

void initMobilityTables() {
  for (int w = 0; w < 1024; ++w) {
    for (int p = 0; p < kPositions; ++p) {
      const int i = w * kPositions + p;
      fileMobility[i] = static_cast<std::uint16_t>(
          std::min(emptyRun(w, p, +1, 10), 8) + std::min(emptyRun(w, p, -1, 10), 8));
      rankMobility[i] =
          p < 9 ? static_cast<std::uint16_t>(emptyRun(w, p, +1, 9) + emptyRun(w, p, -1, 9)) : 0;
    }
  }
  for (int v = 0; v < 512; ++v) bitCount[v] = static_cast<std::uint8_t>(__builtin_popcount(v));
}

void initBoardTables() {
  initMobilityTables();

  std::memset(rankBitOfSquare, 0, sizeof rankBitOfSquare);
  std::memset(fileBitOfSquare, 0, sizeof fileBitOfSquare);
  forEachPlayingSquare([](Square sq) {
    rankBitOfSquare[sq] = static_cast<std::uint16_t>(1u << columnOf(sq));
    fileBitOfSquare[sq] = static_cast<std::uint16_t>(1u << rowOf(sq));
  });

  rebuildOccupancy();

  for (int w = 0; w < 1024; ++w) {
    for (int p = 0; p < kPositions; ++p) {
      const int i = w * kPositions + p;
      cannonAttackMask[i] = cannonTargets(w, p, +1) | cannonTargets(w, p, -1);
      cannonReachPlus[i] = static_cast<std::uint16_t>(distanceToOccupied(w, p, +1, 2, kPositions));
      cannonReachMinus[i] = static_cast<std::uint16_t>(distanceToOccupied(w, p, -1, 2, kPositions));
    }
  }

  // Only the nine bits of a rank word are ever set, so rank targets are looked
  // for within nine positions: no entry can name a square beyond file a.
  std::memset(fileCaptureTable, 0, sizeof fileCaptureTable);
  std::memset(rankCaptureTable, 0, sizeof rankCaptureTable);
  forEachPlayingSquare([](Square sq) {
    for (int w = 0; w < 1024; ++w) {
      fileCaptureTable[(sq << 10) | w] = captureTargets(sq, w, rowOf(sq), 1, 10, +1);
      rankCaptureTable[(sq << 10) | w] = captureTargets(sq, w, columnOf(sq), 16, 9, -1);
    }
  });

  std::memset(rankBetweenMask, 0, sizeof rankBetweenMask);
  std::memset(fileBetweenMask, 0, sizeof fileBetweenMask);
  forEachPlayingSquare([](Square a) {
    forEachPlayingSquare([a](Square b) {
      if (a == b) return;
      auto between = [](int x, int y) {
        const int lo = std::min(x, y), hi = std::max(x, y);
        return static_cast<std::uint16_t>(((1u << hi) - 1) & ~((1u << (lo + 1)) - 1));
      };
      if (rowOf(a) == rowOf(b)) rankBetweenMask[pairIndex(a, b)] = between(columnOf(a), columnOf(b));
      if (columnOf(a) == columnOf(b)) fileBetweenMask[pairIndex(a, b)] = between(rowOf(a), rowOf(b));
    });
  });

  std::memset(rankBeyondMask, 0, sizeof rankBeyondMask);
  std::memset(fileBeyondMask, 0, sizeof fileBeyondMask);
  forEachPlayingSquare([](Square sq) {
    rankBeyondMask[sq] = static_cast<std::uint16_t>((1u << columnOf(sq)) - 1);
    fileBeyondMask[sq] = static_cast<std::uint16_t>((1u << rowOf(sq)) - 1);
  });
}

}  // namespace cc
